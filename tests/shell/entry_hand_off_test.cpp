// The worker side of a Browse against the plain engine: blocks of every size, a queue of one
// block or several, every form give exactly the engine's entries, blocks never split a line
// from its hex rows, a stop ends a waiting worker, and read errors come through.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "browser/listing.h"
#include "browser/window/entry_hand_off.h"

namespace {

struct Entry {
  std::string text;
  bool selected;
  bool operator==(const Entry&) const = default;
};

class VectorSink final : public ListingSink {
 public:
  bool Entry(std::string_view text, bool fSelected) override {
    entries.push_back({std::string(text), fSelected});
    return true;
  }
  std::vector<::Entry> entries;
};

// A stream over bytes, at its start; closed when it goes.
class TempStream {
 public:
  explicit TempStream(const std::string& bytes) : file_(std::tmpfile()) {
    EXPECT_NE(file_, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    std::rewind(file_);
  }
  ~TempStream() { std::fclose(file_); }
  TempStream(const TempStream&) = delete;
  TempStream& operator=(const TempStream&) = delete;
  FILE* get() const { return file_; }

 private:
  FILE* file_;
};

std::vector<Entry> EngineListing(const std::string& bytes, const HandOffForm& form) {
  TempStream stream(bytes);
  StdioByteSource source(stream.get());
  VectorSink sink;
  BuildListing(source, form.fCrLf, form.fHex, form.ulHexColumn, sink);
  for (Entry& e : sink.entries) {
    if (e.text.size() > form.cchMaxEntry) e.text.resize(form.cchMaxEntry);
  }
  return sink.entries;
}

// Lines of many lengths with CR LF, lone CR, NUL and a line longer than a text-mode piece.
std::string Sample() {
  std::string text;
  for (int i = 0; i < 300; ++i) {
    text += std::string(static_cast<size_t>(i * 13) % (i % 40 == 0 ? 1100 : 150), static_cast<char>('A' + i % 26));
    text += i % 5 == 0 ? "\r\n" : i % 9 == 0 ? "\r" : "\n";
    if (i % 17 == 0) text += '\0';
  }
  return text;
}

TEST(EntryHandOff, BlocksOfEverySizeGiveTheEnginesEntriesInWholeGroups) {
  const std::string bytes = Sample();
  struct Limits {
    size_t entries, text, ahead;
  };
  const Limits limits[] = {{1, 1 << 20, 1}, {2, 1 << 20, 1}, {5, 1 << 20, 2}, {1000, 1 << 20, 4}, {1 << 20, 200, 1}};
  for (const bool fCrLf : {false, true}) {
    for (const bool fHex : {false, true}) {
      for (const size_t cchMax : {size_t{532}, size_t{10}}) {
        const HandOffForm form{fCrLf, fHex, 5, cchMax};
        const std::vector<Entry> expected = EngineListing(bytes, form);
        for (const Limits& l : limits) {
          SCOPED_TRACE(testing::Message() << "CR/LF " << fCrLf << " Hex " << fHex << " cut " << cchMax << " block "
                                          << l.entries << "/" << l.text << " ahead " << l.ahead);
          TempStream stream(bytes);
          EntryHandOff handOff(stream.get(), form, HandOffLimits{l.entries, l.text, l.ahead});
          std::vector<Entry> got;
          std::unique_ptr<EntryBlock> block;
          std::uint64_t cbLast = 0;
          while (handOff.Next(block, nullptr) == EntryHandOff::Take::Block) {
            ASSERT_FALSE(block->entries.empty());
            if (fHex) {
              EXPECT_TRUE(block->entries[0].fSelected) << "a block starts with a line";
              EXPECT_EQ(block->entries.size() % 3, 0u) << "a line with its two hex rows";
            }
            EXPECT_GE(block->cbRead, cbLast);
            cbLast = block->cbRead;
            for (size_t i = 0; i < block->entries.size(); ++i) {
              got.push_back({block->Text(i), block->entries[i].fSelected});
            }
          }
          EXPECT_TRUE(handOff.Drained());
          EXPECT_EQ(handOff.Result().status, ListingStatus::Complete);
          EXPECT_EQ(cbLast, bytes.size());
          EXPECT_EQ(got, expected);
        }
      }
    }
  }
}

// A worker waiting for room in a full queue ends at Stop; a deadline that passes without a
// block answers TimedOut only while the worker still runs.
TEST(EntryHandOff, StopEndsAWaitingWorkerAndKeepsNothingQueued) {
  const std::string bytes(68 * 10000, 'x');
  TempStream stream(bytes);
  EntryHandOff handOff(stream.get(), HandOffForm{false, false, 5, 532}, HandOffLimits{10, 1 << 20, 1});
  std::unique_ptr<EntryBlock> block;
  ASSERT_EQ(handOff.Next(block, nullptr), EntryHandOff::Take::Block);
  ASSERT_EQ(handOff.Next(block, nullptr), EntryHandOff::Take::Block);
  EXPECT_LT(handOff.BytesRead(), bytes.size()) << "the worker runs at most a block or two ahead";
  handOff.Stop();
  EXPECT_EQ(handOff.Next(block, nullptr), EntryHandOff::Take::Finished);
  EXPECT_EQ(handOff.Result().status, ListingStatus::Stopped);
  const auto past = std::chrono::steady_clock::now() - std::chrono::seconds(1);
  EXPECT_EQ(handOff.Next(block, &past), EntryHandOff::Take::Finished);
}

// A stream that fails at once: no block, and the engine's read error.
TEST(EntryHandOff, ReadErrorComesThrough) {
  FILE* file = std::fopen("/proc/self/mem", "rb");
  if (file == nullptr) GTEST_SKIP() << "no memory file";
  {
    EntryHandOff handOff(file, HandOffForm{true, true, 5, 532}, HandOffLimits{4, 1 << 20, 2});
    std::unique_ptr<EntryBlock> block;
    EXPECT_EQ(handOff.Next(block, nullptr), EntryHandOff::Take::Finished);
    EXPECT_EQ(handOff.Result().status, ListingStatus::ReadError);
    EXPECT_NE(handOff.Result().error, 0);
  }
  std::fclose(file);
}

}  // namespace
