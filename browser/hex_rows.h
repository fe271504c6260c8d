// The pair of hex rows the listing shows under a listed line: the zone row with the
// first hex digit of every byte and the numeric row with the second.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "browser/listing.h"

// Upper-case hex digit tables indexed by byte value: the first digit (zone) when
// fZone, else the second (numeric).
constexpr std::array<char, 256> MakeHexDigitTable(bool fZone) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::array<char, 256> table{};
  for (int b = 0; b < 256; ++b) {
    table[b] = kDigits[fZone ? (b >> 4) : (b & 0x0F)];
  }
  return table;
}
inline constexpr std::array<char, 256> kZoneDigit = MakeHexDigitTable(true);
inline constexpr std::array<char, 256> kNumericDigit = MakeHexDigitTable(false);

// Both hex rows of one listing run. Every character beyond the rows' length is kept a
// space, so lengthening a row needs no gap filling. The rows behave exactly like the
// zero-terminated rows FormatHexRows rewrites, with the same column limits.
class HexRowPair {
 public:
  explicit HexRowPair(ULONG ulHexColumn);

  // Sets every character of both rows to a space; the length stays.
  void Blank();
  // Writes the digit pairs of characters iFirst .. iFirst + cb - 1, given their bytes.
  void PutDigits(size_t iFirst, const unsigned char* pb, size_t cb);
  // Writes "z" and "n" into the marker column, when that column exists.
  void PutMarkers();
  // Moves both columns right by the digits a line number has beyond the five the hex
  // column is made for, so that the digits stay under their characters and the markers
  // under the number's last digit at any line number. Takes effect for the next digits
  // and markers written; nothing already in the rows moves.
  void SetNumberWidth(size_t cDigits);

  std::string_view Zone() const { return {zone_, cch_}; }
  std::string_view Numeric() const { return {numeric_, cch_}; }

 private:
  char zone_[CCH_HEX_ROW];     // zone row; only the first CCH_HEX_ROW - 1 are ever used
  char numeric_[CCH_HEX_ROW];  // numeric row, same layout
  size_t cch_;                 // length of both rows, CCH_HEX_ROW_START at the start
  uint64_t colHex_;            // ulHexColumn, plus the number's digits beyond five
  uint64_t colFirstDigit_;     // column of character 0's digits: colHex_ + 1
  uint64_t colMarker_;         // colHex_ - 1, valid only when fMarker_
  bool fMarker_;               // false when the marker column would be negative
  ULONG ulHexColumn_;          // the hex column as given, for a five-digit number
};
