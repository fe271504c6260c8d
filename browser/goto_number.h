// The Go to dialog's number: read from the typed text (decimal, or hex with 0x where
// offsets are asked for) and turned into the listed line to go to, with no scan.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "browser/listing_items.h"

struct GoToNumber {
  bool ok = false;
  uint64_t value = 0;
  std::string message;  // Why the text was refused; empty when ok.
};

// Reads a number: decimal digits, or with fAllowHex also "0x" and hex digits; blanks
// around it are ignored. Empty text, other characters and numbers past 2^64 - 1 are refused.
GoToNumber ParseGoToNumber(std::string_view text, bool fAllowHex);

struct GoToTarget {
  bool ok = false;
  size_t line = 0;      // Index of the listed line to go to.
  size_t entry = 0;     // Index of its entry in the list.
  std::string message;  // Why the number is out of range; empty when ok.
};

// The line that value names: in text mode the line number as listed (1 to cLines), in
// record mode a byte offset below the listing's size, which lies in row value / 68.
// cbLastRow is the length of the last row's text (record mode), 1 to 68.
GoToTarget ResolveGoTo(const ListingForm& form, size_t cLines, size_t cbLastRow, uint64_t value);
