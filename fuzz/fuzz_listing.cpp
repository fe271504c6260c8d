// Fuzzes the listing engine against the plain model of the listing rules: the first two
// bytes pick the mode, the hex column, how the source cuts its reads and whether the engine
// hands out views or writes into rooms.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "browser/listing.h"
#include "fuzz/listing_model.h"

namespace {

// Delivers the data in reads of varying sizes, so block boundaries land everywhere.
class ChoppedSource final : public ByteSource {
 public:
  ChoppedSource(std::string_view data, unsigned seed) : data_(data), seed_(seed | 1u) {}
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
  std::string_view data_;
  unsigned seed_;  // State of the read-size sequence.
  size_t pos_ = 0;  // Next byte to deliver.
};

// Lends the engine one room for every group and hands the entries written there to a plain
// sink, one by one, as the engine hands out its views.
class RoomsToViews final : public EntryRoomSink {
 public:
  explicit RoomsToViews(ListingSink& sink) : sink_(sink) {}
  char* BeginGroup() override { return room_; }
  bool EndGroup(const WrittenGroup& group) override {
    if (!sink_.Entry({room_, group.cchLine}, group.fRows)) return false;
    if (!group.fRows) return true;
    const char* const pZone = room_ + group.cchLine + 1;
    return sink_.Entry({pZone, group.cchRow}, false) && sink_.Entry({pZone + group.cchRow + 1, group.cchRow}, false);
  }

 private:
  ListingSink& sink_;
  char room_[kCbGroupRoom];  // The one room, lent again for every group.
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const bool fCrLf = data[0] & 1;
  const bool fHex = data[0] & 2;
  const ULONG ulHexColumn = (data[0] >> 2) % 20;  // 0..19: around the usual 12, both edges.
  const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
  // The model's entries and the read block are kept for every input, as a caller listing
  // many files keeps its block: a fresh quarter megabyte per input cost more under the
  // sanitizer than the listing, and bytes an earlier input left in the block must never
  // show in this one's entries.
  static listing_fuzz::ExpectedEntries expected;
  static ListingBlock block;
  expected.List(bytes, fCrLf, fHex, ulHexColumn);
  // The read sizes ignore the low bit of the second byte: it picks the views or the rooms.
  ChoppedSource source(bytes, data[1]);
  listing_fuzz::CompareWithModel sink(expected);
  RoomsToViews rooms(sink);
  const ListingResult result = (data[1] & 1) != 0 ? BuildListing(source, fCrLf, fHex, ulHexColumn, rooms, block)
                                                  : BuildListing(source, fCrLf, fHex, ulHexColumn, sink, block);
  if (result.status != ListingStatus::Complete) std::abort();
  sink.ExpectAllSeen();
  return 0;
}
