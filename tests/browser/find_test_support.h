// A listing held in memory for the search tests: the listing engine's entries for some
// bytes, walked like the list box walks its items, counting the entries it hands out.
#pragma once

#include <string>
#include <vector>

#include "browser/listing.h"
#include "browser/listing_items.h"
#include "tests/browser/memory_source.h"

namespace find_test {

class EntryStore final : public ListingEntries, private ListingSink {
 public:
  EntryStore(const std::string& bytes, const ListingForm& form) {
    MemorySource source(bytes);
    BuildListing(source, !form.fRecord, form.fHex, form.ulHexColumn, *this);
  }

  size_t Count() override { return entries.size(); }
  size_t Walk(size_t iStart, long step, size_t cMax, EntryVisitor& visitor) override {
    size_t n = 0;
    for (size_t i = iStart; i < entries.size() && n < cMax; i += static_cast<size_t>(step)) {
      ++n;
      ++cVisited;
      if (!visitor.Entry(i, entries[i])) break;
    }
    return n;
  }

  std::vector<std::string> entries;
  size_t cVisited = 0;  // Entries handed to visitors, the hex row reads included.

 private:
  bool Entry(std::string_view text, bool) override {
    entries.emplace_back(text);
    return true;
  }
};

}  // namespace find_test
