// Test doubles for the listing engine: a sink that keeps every entry, beside the source over
// bytes in memory (memory_source.h).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <cstring>
#include <string>
#include <vector>

#include "browser/listing.h"
#include "tests/browser/memory_source.h"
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
