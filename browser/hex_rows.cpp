// Writes the zone and numeric hex rows: FormatHexRows on zero-terminated rows and the
// HexRowPair the listing engine keeps, both with the same columns and limits.
#include "browser/hex_rows.h"

#include "browser/byte_lanes.h"

#include <algorithm>
#include <cstring>

namespace {

// Nothing is written at or beyond this column, so a row's terminator always fits.
constexpr uint64_t kColumnLimit = CCH_HEX_ROW - 1;

// Puts c into column col of a zero-terminated row of length *pcch, lengthening the row
// with spaces when col lies at or beyond its end. Columns at or beyond the limit are
// left out.
void PutRowChar(char* pszRow, size_t* pcch, uint64_t col, char c) {
  if (col >= kColumnLimit) {
    return;
  }
  const size_t i = static_cast<size_t>(col);
  if (i >= *pcch) {
    std::memset(pszRow + *pcch, ' ', i - *pcch);
    *pcch = i + 1;
    pszRow[*pcch] = '\0';
  }
  pszRow[i] = c;
}

// Blanks a zero-terminated row up to its terminator and returns its length. A row
// without a terminator in its first kColumnLimit characters is cut there.
size_t BlankRow(char* pszRow) {
  const size_t cch = strnlen(pszRow, kColumnLimit);
  std::memset(pszRow, ' ', cch);
  pszRow[cch] = '\0';
  return cch;
}

}  // namespace

void FormatHexRows(const char* pchText, char* pszZoneRow, char* pszNumericRow, ULONG cchText,
                   ULONG ulHexColumn) {
  size_t cchZone = BlankRow(pszZoneRow);
  size_t cchNumeric = BlankRow(pszNumericRow);
  const uint64_t colFirst = static_cast<uint64_t>(ulHexColumn) + 1;
  for (ULONG i = 0; i < cchText && colFirst + i < kColumnLimit; ++i) {
    const auto b = static_cast<unsigned char>(pchText[i]);
    PutRowChar(pszZoneRow, &cchZone, colFirst + i, kZoneDigit[b]);
    PutRowChar(pszNumericRow, &cchNumeric, colFirst + i, kNumericDigit[b]);
  }
  if (ulHexColumn > 0) {
    PutRowChar(pszZoneRow, &cchZone, ulHexColumn - 1, 'z');
    PutRowChar(pszNumericRow, &cchNumeric, ulHexColumn - 1, 'n');
  }
}

HexRowPair::HexRowPair(ULONG ulHexColumn) : cch_(CCH_HEX_ROW_START), ulHexColumn_(ulHexColumn) {
  std::memset(zone_, ' ', sizeof zone_);
  std::memset(numeric_, ' ', sizeof numeric_);
  SetNumberWidth(kHexColumnDigits);
}

void HexRowPair::SetNumberWidth(size_t cDigits) {
  colHex_ = HexColumnFor(ulHexColumn_, cDigits);
  colFirstDigit_ = colHex_ + 1;
  colMarker_ = colHex_ > 0 ? colHex_ - 1 : 0;
  fMarker_ = colHex_ > 0;
}

void HexRowPair::Blank() {
  std::memset(zone_, ' ', cch_);
  std::memset(numeric_, ' ', cch_);
}

void HexRowPair::PutDigits(size_t iFirst, const unsigned char* pb, size_t cb) {
  const uint64_t col = colFirstDigit_ + iFirst;
  if (cb == 0 || col >= kColumnLimit) {
    return;
  }
  const size_t cbFit = static_cast<size_t>(std::min<uint64_t>(cb, kColumnLimit - col));
  char* pZone = zone_ + col;
  char* pNumeric = numeric_ + col;
  size_t i = 0;
  for (; i + 16 <= cbFit; i += 16) {
    const byte_lanes::Lanes16 v = byte_lanes::Load16(pb + i);
    byte_lanes::Store16(pZone + i, byte_lanes::ZoneDigits16(v));
    byte_lanes::Store16(pNumeric + i, byte_lanes::NumericDigits16(v));
  }
  if (i < cbFit && cbFit >= 16) {
    // The last sixteen bytes once more, overlapping digits already written with the same.
    i = cbFit - 16;
    const byte_lanes::Lanes16 v = byte_lanes::Load16(pb + i);
    byte_lanes::Store16(pZone + i, byte_lanes::ZoneDigits16(v));
    byte_lanes::Store16(pNumeric + i, byte_lanes::NumericDigits16(v));
    i = cbFit;
  }
  for (; i + 8 <= cbFit; i += 8) {
    const uint64_t v = byte_lanes::Load(pb + i);
    byte_lanes::Store(pZone + i, byte_lanes::ZoneDigits(v));
    byte_lanes::Store(pNumeric + i, byte_lanes::NumericDigits(v));
  }
  for (; i < cbFit; ++i) {
    pZone[i] = kZoneDigit[pb[i]];
    pNumeric[i] = kNumericDigit[pb[i]];
  }
  cch_ = std::max(cch_, static_cast<size_t>(col) + cbFit);
}

void HexRowPair::PutMarkers() {
  if (!fMarker_ || colMarker_ >= kColumnLimit) {
    return;
  }
  const size_t i = static_cast<size_t>(colMarker_);
  zone_[i] = 'z';
  numeric_[i] = 'n';
  cch_ = std::max(cch_, i + 1);
}
