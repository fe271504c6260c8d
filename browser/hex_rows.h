// The pair of hex rows the listing shows under a listed line: the zone row with the
// first hex digit of every byte and the numeric row with the second.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "browser/byte_lanes.h"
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

// Writes the zone and numeric digits of the n bytes at pb to pZone and pNumeric: sixteen at
// a time where n allows (the last sixteen overlapping those before), then eight, then one.
inline void PutHexDigits(char* pZone, char* pNumeric, const unsigned char* pb, size_t n) {
  size_t i = 0;
#pragma GCC unroll 4
  for (; i + 16 <= n; i += 16) {
    const byte_lanes::Lanes16 v = byte_lanes::Load16(pb + i);
    byte_lanes::Store16(pZone + i, byte_lanes::ZoneDigits16(v));
    byte_lanes::Store16(pNumeric + i, byte_lanes::NumericDigits16(v));
  }
  if (i < n && n >= 16) {
    const byte_lanes::Lanes16 v = byte_lanes::Load16(pb + n - 16);
    byte_lanes::Store16(pZone + n - 16, byte_lanes::ZoneDigits16(v));
    byte_lanes::Store16(pNumeric + n - 16, byte_lanes::NumericDigits16(v));
    return;
  }
  for (; i + 8 <= n; i += 8) {
    const uint64_t v = byte_lanes::Load(pb + i);
    byte_lanes::Store(pZone + i, byte_lanes::ZoneDigits(v));
    byte_lanes::Store(pNumeric + i, byte_lanes::NumericDigits(v));
  }
  for (; i < n; ++i) {
    pZone[i] = kZoneDigit[pb[i]];
    pNumeric[i] = kNumericDigit[pb[i]];
  }
}

// Writes a row's digits for the n bytes at pb to pRow, then spaces up to cchRow (at least
// n), all in whole steps of sixteen: the step that holds the last digits keeps spaces in
// the lanes past them, and the last step may write up to fifteen bytes past cchRow. Reads
// up to fifteen bytes past pb[n - 1], whose values do not matter.
template <bool fZone>
inline void PutRowInSteps(char* pRow, const unsigned char* pb, size_t n, size_t cchRow) {
  using Signed16 = int8_t __attribute__((vector_size(16)));
  const auto digits = [](byte_lanes::Lanes16 v) {
    return fZone ? byte_lanes::ZoneDigits16(v) : byte_lanes::NumericDigits16(v);
  };
  const byte_lanes::Lanes16 kSpaces = byte_lanes::Lanes16{} + ' ';
  size_t i = 0;
  for (; i + 16 <= n; i += 16) byte_lanes::Store16(pRow + i, digits(byte_lanes::Load16(pb + i)));
  if (i < n) {
    const Signed16 kLane = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const auto keep = reinterpret_cast<byte_lanes::Lanes16>(kLane < static_cast<int8_t>(n - i));
    const byte_lanes::Lanes16 d = digits(byte_lanes::Load16(pb + i));
    byte_lanes::Store16(pRow + i, (d & keep) | (kSpaces & ~keep));
    i += 16;
  }
  for (; i < cchRow; i += 16) byte_lanes::Store16(pRow + i, kSpaces);
}

// Both hex rows of one listing run, written straight to where their entries go. The rows
// behave exactly like the zero-terminated rows FormatHexRows rewrites line after line, with
// the same column limits: they never shrink, and everything but the digits and the markers
// is a space. What stays from line to line (the spaces and markers before the digits) is
// kept as a head for each row and copied, never rebuilt per line.
class HexRowPair {
 public:
  explicit HexRowPair(ULONG ulHexColumn);

  // Moves both columns right by the digits a line number has beyond the five the hex
  // column is made for, so that the digits stay under their characters and the markers
  // under the number's last digit at any line number. Takes effect from the next rows.
  void SetNumberWidth(size_t cDigits);
  // Writes the rows for the cb bytes at pb: the zone row at pszZone, a NUL, the numeric
  // row right after it and its NUL. Returns the length both rows have, which is at most
  // CCH_HEX_ROW - 1. None of the cb bytes may lie among those written from pszZone on.
  size_t Write(char* pszZone, const unsigned char* pb, size_t cb) {
    // The usual row, every full record's after the first: digits up to the row's end, after
    // a head that one move of sixteen covers with the digits writing over the rest of it.
    if (colFirstDigit_ + cb != cchUsual_) return WriteAny(pszZone, pb, cb);
    char* const pszNumeric = pszZone + cch_ + 1;
    std::memcpy(pszZone, zoneHead_, kHeadMove);
    std::memcpy(pszNumeric, numericHead_, kHeadMove);
    PutHexDigits(pszZone + colFirstDigit_, pszNumeric + colFirstDigit_, pb, cb);
    pszZone[cch_] = '\0';
    pszNumeric[cch_] = '\0';
    return cch_;
  }

  // Write for bytes that lie in the room the rows go to, before them, such as a text line's:
  // cbRoom bytes may be written from pszZone on, and fifteen bytes past the cb at pb may be
  // read. A row that does not grow is written in whole steps of sixteen, digits and spaces
  // alike, where the room has space for the last step's overshoot; every other row is
  // written as Write writes it.
  size_t WriteInRoom(char* pszZone, size_t cbRoom, const unsigned char* pb, size_t cb) {
    if (colFirstDigit_ + cb > cch_ || cchUsual_ != cch_ || 2 * cch_ + kHeadMove > cbRoom) {
      return WriteAny(pszZone, pb, cb);
    }
    // The zone row's overshoot lies in the numeric row's head and digits, written after it.
    char* const pszNumeric = pszZone + cch_ + 1;
    const size_t cchDigits = cch_ - colFirstDigit_;
    std::memcpy(pszZone, zoneHead_, kHeadMove);
    PutRowInSteps<true>(pszZone + colFirstDigit_, pb, cb, cchDigits);
    std::memcpy(pszNumeric, numericHead_, kHeadMove);
    PutRowInSteps<false>(pszNumeric + colFirstDigit_, pb, cb, cchDigits);
    pszZone[cch_] = '\0';
    pszNumeric[cch_] = '\0';
    return cch_;
  }

 private:
  static constexpr size_t kHeadMove = 16;

  // Write for every other row: one that grows, one with spaces after its digits (a text
  // line shorter than the longest before), one whose head one move does not cover.
  size_t WriteAny(char* pszZone, const unsigned char* pb, size_t cb);
  // Sets cchUsual_ for the present length and columns.
  void FollowLength();

  char zoneHead_[CCH_HEX_ROW];     // The zone row without digits: spaces, "z" at the marker.
  char numericHead_[CCH_HEX_ROW];  // The numeric row without digits: spaces, "n" at the marker.
  size_t cch_;                     // Length of both rows, CCH_HEX_ROW_START at the start.
  size_t colFirstDigit_;           // Column of character 0's digits, at most the column limit.
  size_t cchUsual_;                // cch_ when a head move covers the head and lies within
                                   // the rows, else a length no row has.
  ULONG ulHexColumn_;              // The hex column as given, for a five-digit number.
};
