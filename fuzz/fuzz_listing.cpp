// Fuzzes the listing engine in all four modes against the plain model of the listing rules:
// the first two bytes pick the mode, the hex column and how the source cuts its reads.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "browser/listing.h"
#include "tests/browser/reference_listing.h"

namespace {

// Delivers the data in reads of varying sizes, so block boundaries land everywhere.
class ChoppedSource final : public ByteSource {
 public:
  ChoppedSource(const std::string& data, unsigned seed) : data_(data), seed_(seed | 1u) {}
  ByteRead Read(unsigned char* pBuffer, size_t cb) override {
    if (pos_ >= data_.size()) return {0, 0};
    seed_ = seed_ * 1103515245u + 12345u;
    size_t n = 1 + (seed_ >> 16) % 700;
    if (n > cb) n = cb;
    if (n > data_.size() - pos_) n = data_.size() - pos_;
    for (size_t i = 0; i < n; ++i) pBuffer[i] = static_cast<unsigned char>(data_[pos_ + i]);
    pos_ += n;
    return {n, 0};
  }

 private:
  const std::string& data_;
  unsigned seed_;  // State of the read-size sequence.
  size_t pos_ = 0;  // Next byte to deliver.
};

class Collect final : public ListingSink {
 public:
  bool Entry(std::string_view text, bool fSelected) override {
    entries.push_back({std::string(text), fSelected});
    return true;
  }
  std::vector<reference::Entry> entries;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const bool fCrLf = data[0] & 1;
  const bool fHex = data[0] & 2;
  const ULONG ulHexColumn = (data[0] >> 2) % 20;  // 0..19: around the usual 12, both edges.
  const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);
  ChoppedSource source(bytes, data[1]);
  Collect sink;
  // One read block for every input, as a caller listing many files keeps one: a fresh
  // quarter megabyte per input cost more under the sanitizer than the listing, and bytes
  // an earlier input left in the block must never show in this one's entries.
  static ListingBlock block;
  const ListingResult result = BuildListing(source, fCrLf, fHex, ulHexColumn, sink, block);
  if (result.status != ListingStatus::Complete) std::abort();
  if (sink.entries != reference::Listing(bytes, fCrLf, fHex, ulHexColumn)) std::abort();
  return 0;
}
