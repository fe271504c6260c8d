// The listing as the search and Go to see it: its form (text or record mode, with or
// without hex rows) and read-only access to its entries in runs, with no window ties.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "browser/listing.h"

// The form of the listing Browse made; it decides how entries map to lines and bytes.
struct ListingForm {
  bool fRecord = false;   // Record mode: rows of CB_LISTING_RECORD bytes; else text lines.
  bool fHex = false;      // Every listed line is followed by its zone row and numeric row.
  ULONG ulHexColumn = 5;  // The hex rows' marker column plus one (as BuildListing takes it).
};

// Entries per listed line: the line, then with Hex its two hex rows.
inline size_t EntriesPerLine(const ListingForm& form) { return form.fHex ? 3 : 1; }

// The text of a listed line without its number: the entry is "%05lu %s", and the digits
// hold no blank, so the text starts after the first blank.
inline std::string_view LineTextOf(std::string_view entry) {
  const size_t blank = entry.find(' ');
  return blank == std::string_view::npos ? std::string_view{} : entry.substr(blank + 1);
}

// Takes entries one by one during a walk.
class EntryVisitor {
 public:
  virtual ~EntryVisitor() = default;
  // Entry `index` with its text, valid only during the call. Returns false to stop.
  virtual bool Entry(size_t index, std::string_view text) = 0;
};

// Read-only access to the entries of a listing.
class ListingEntries {
 public:
  virtual ~ListingEntries() = default;
  virtual size_t Count() = 0;
  // Visits entries iStart, iStart + step, ... (step not 0, may be negative) while they
  // exist, at most cMax of them, until the visitor returns false. Returns how many
  // entries the visitor was given (the one it stopped at included).
  virtual size_t Walk(size_t iStart, long step, size_t cMax, EntryVisitor& visitor) = 0;
};
