// Test doubles for the listing engine: a source over bytes in memory that hands them
// out in reads of a chosen size and can fail at a chosen offset, and a sink that keeps
// every entry.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <cstring>
#include <string>
#include <vector>

#include "browser/listing.h"
#include "tests/browser/reference_listing.h"

namespace reference {
// Shows an entry readably in failure messages, control bytes escaped.
inline void PrintTo(const Entry& entry, std::ostream* pOut) {
  *pOut << (entry.fSelected ? "[sel] \"" : "\"");
  for (const unsigned char c : entry.text) {
    if (c < 0x20 || c >= 0x7F) {
      char sz[8];
      std::snprintf(sz, sizeof sz, "\\x%02X", c);
      *pOut << sz;
    } else {
      *pOut << c;
    }
  }
  *pOut << '"';
}
}  // namespace reference

class MemorySource final : public ByteSource {
 public:
  // Delivers at most cbChunk bytes per read; fails with errno errorAt once cbFailAt
  // bytes are delivered (when errorAt is nonzero).
  explicit MemorySource(std::string bytes, size_t cbChunk = SIZE_MAX, size_t cbFailAt = SIZE_MAX,
                        int errorAt = 0)
      : bytes_(std::move(bytes)), cbChunk_(cbChunk), cbFailAt_(cbFailAt), errorAt_(errorAt) {}

  ByteRead Read(unsigned char* pBuffer, size_t cb) override {
    if (errorAt_ != 0 && pos_ >= cbFailAt_) return {0, errorAt_};
    size_t n = std::min({cb, cbChunk_, bytes_.size() - pos_});
    if (errorAt_ != 0) n = std::min(n, cbFailAt_ - pos_);
    std::memcpy(pBuffer, bytes_.data() + pos_, n);
    pos_ += n;
    ++cReads_;
    return {n, 0};
  }
  size_t Reads() const { return cReads_; }

 private:
  std::string bytes_;
  size_t cbChunk_;
  size_t cbFailAt_;
  int errorAt_;
  size_t pos_ = 0;
  size_t cReads_ = 0;
};

class CollectingSink final : public ListingSink {
 public:
  // Stops the listing after cStopAfter entries.
  explicit CollectingSink(size_t cStopAfter = SIZE_MAX) : cStopAfter_(cStopAfter) {}
  bool Entry(std::string_view text, bool fSelected) override {
    entries.push_back({std::string(text), fSelected});
    return entries.size() < cStopAfter_;
  }
  std::vector<reference::Entry> entries;

 private:
  size_t cStopAfter_;
};

inline std::vector<reference::Entry> ListBytes(const std::string& bytes, bool fCrLf, bool fHex,
                                               unsigned long ulHexColumn = 5,
                                               size_t cbChunk = SIZE_MAX) {
  MemorySource source(bytes, cbChunk);
  CollectingSink sink;
  const ListingResult result = BuildListing(source, fCrLf, fHex, ulHexColumn, sink);
  EXPECT_EQ(result.status, ListingStatus::Complete);
  return sink.entries;
}
