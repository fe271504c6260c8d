// Throughput of the listing engine in its four mode combinations, on random bytes and
// on text, from memory into a sink that only looks at every entry, and written in place into
// the rooms of a sink that fills them the way the Browse worker does.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "browser/listing.h"
#include "tests/browser/memory_source.h"

namespace {

constexpr size_t kCbInput = 16 * 1024 * 1024;

// Touches every entry the way a consumer that copies it would, without the copy.
class CountingSink final : public ListingSink {
 public:
  bool Entry(std::string_view text, bool fSelected) override {
    cb_ += text.size() + (fSelected ? 1 : 0);
    benchmark::DoNotOptimize(text.data());
    return true;
  }
  size_t Bytes() const { return cb_; }

 private:
  size_t cb_ = 0;
};

// Lends rooms one after another in a buffer of a block's size, the way the Browse worker
// fills its blocks, starting over at the front when the buffer is full.
class RoomCountingSink final : public EntryRoomSink {
 public:
  RoomCountingSink() : buffer_(kCbBlockText + kCbGroupRoom) {}
  char* BeginGroup() override {
    if (cbUsed_ > kCbBlockText) cbUsed_ = 0;
    return buffer_.data() + cbUsed_;
  }
  bool EndGroup(const WrittenGroup& group) override {
    const size_t cbRows = group.fRows ? 2 * group.cchRow : 0;
    cbUsed_ += group.cchLine + 1 + (group.fRows ? cbRows + 2 : 0);
    cb_ += group.cchLine + (group.fRows ? 1 : 0) + cbRows;
    benchmark::DoNotOptimize(buffer_.data());
    return true;
  }
  size_t Bytes() const { return cb_; }

 private:
  static constexpr size_t kCbBlockText = 256 * 1024;
  std::vector<char> buffer_;  // The rooms, one after another.
  size_t cbUsed_ = 0;         // Bytes of the buffer the groups so far took.
  size_t cb_ = 0;             // As CountingSink counts.
};

const std::string& RandomInput() {
  static const std::string bytes = [] {
    std::mt19937_64 rng(1);
    std::string s(kCbInput, '\0');
    for (size_t i = 0; i < s.size(); i += 8) {
      const uint64_t v = rng();
      std::memcpy(s.data() + i, &v, 8);
    }
    return s;
  }();
  return bytes;
}

// Lines of 0 to 120 printable characters, a third of them ending in CR LF.
const std::string& TextInput() {
  static const std::string bytes = [] {
    std::mt19937 rng(2);
    std::string s;
    s.reserve(kCbInput + 256);
    while (s.size() < kCbInput) {
      const size_t n = rng() % 121;
      for (size_t i = 0; i < n; ++i) s += static_cast<char>(' ' + rng() % 95);
      s += rng() % 3 == 0 ? "\r\n" : "\n";
    }
    return s;
  }();
  return bytes;
}

// Lists the input into a fresh Sink per iteration and reports the bytes out per byte in.
template <class Sink>
void ListInto(benchmark::State& state, const std::string& bytes, bool fCrLf, bool fHex) {
  size_t cbOut = 0;
  for (auto _ : state) {
    MemorySource source(bytes);
    Sink sink;
    BuildListing(source, fCrLf, fHex, 5, sink);
    cbOut = sink.Bytes();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.counters["out_per_in"] = static_cast<double>(cbOut) / static_cast<double>(bytes.size());
}

void BM_Listing(benchmark::State& state, const std::string& (*input)(), bool fCrLf, bool fHex) {
  ListInto<CountingSink>(state, input(), fCrLf, fHex);
}

// The same listing written in place into the rooms a sink lends, as the Browse worker takes it.
void BM_ListingInPlace(benchmark::State& state, const std::string& (*input)(), bool fCrLf, bool fHex) {
  ListInto<RoomCountingSink>(state, input(), fCrLf, fHex);
}

BENCHMARK_CAPTURE(BM_Listing, record_random, RandomInput, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Listing, record_hex_random, RandomInput, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Listing, text_random, RandomInput, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Listing, text_hex_random, RandomInput, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Listing, record_text, TextInput, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Listing, record_hex_text, TextInput, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Listing, text_text, TextInput, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Listing, text_hex_text, TextInput, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListingInPlace, record_hex_random, RandomInput, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListingInPlace, record_random, RandomInput, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListingInPlace, text_hex_text, TextInput, true, true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
