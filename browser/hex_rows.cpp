// Writes the zone and numeric hex rows: FormatHexRows on zero-terminated rows and the
// HexRowPair the listing engine writes its rows with, both with the same columns and limits.
#include "browser/hex_rows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "browser/byte_lanes.h"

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
  SetNumberWidth(kHexColumnDigits);
}

void HexRowPair::SetNumberWidth(size_t cDigits) {
  const uint64_t colHex = HexColumnFor(ulHexColumn_, cDigits);
  colFirstDigit_ = static_cast<size_t>(std::min(colHex + 1, kColumnLimit));
  // The old marker goes with the rest: a new width is rare enough to rebuild the heads.
  std::memset(zoneHead_, ' ', sizeof zoneHead_);
  std::memset(numericHead_, ' ', sizeof numericHead_);
  if (colHex > 0 && colHex - 1 < kColumnLimit) {
    const size_t colMarker = static_cast<size_t>(colHex - 1);
    zoneHead_[colMarker] = 'z';
    numericHead_[colMarker] = 'n';
    // Every row carries the marker, so the rows reach it from now on.
    cch_ = std::max(cch_, colMarker + 1);
  }
  FollowLength();
}

void HexRowPair::FollowLength() {
  const bool fUsual = colFirstDigit_ <= kHeadMove && cch_ >= kHeadMove;
  cchUsual_ = fUsual ? cch_ : SIZE_MAX;
}

size_t HexRowPair::WriteAny(char* pszZone, const unsigned char* pb, size_t cb) {
  const size_t cbFit = std::min(cb, static_cast<size_t>(kColumnLimit) - colFirstDigit_);
  if (cbFit > 0 && colFirstDigit_ + cbFit > cch_) {
    cch_ = colFirstDigit_ + cbFit;
    FollowLength();
  }
  char* const pszNumeric = pszZone + cch_ + 1;
  // The head up to the digits (all of the row when the digits lie beyond it), the digits,
  // then the spaces a longer row before left after them: the library's fill, whose wide
  // moves beat copying the heads' spaces over the hundreds a short text line may leave.
  if (cchUsual_ == cch_) {
    // One head move, as for the usual row; what it writes past the head is written over.
    std::memcpy(pszZone, zoneHead_, kHeadMove);
    std::memcpy(pszNumeric, numericHead_, kHeadMove);
  } else {
    const size_t cchHead = std::min(colFirstDigit_, cch_);
    byte_lanes::Copy(pszZone, zoneHead_, cchHead);
    byte_lanes::Copy(pszNumeric, numericHead_, cchHead);
  }
  PutHexDigits(pszZone + colFirstDigit_, pszNumeric + colFirstDigit_, pb, cbFit);
  const size_t colTail = colFirstDigit_ + cbFit;
  if (colTail < cch_) {
    std::memset(pszZone + colTail, ' ', cch_ - colTail);
    std::memset(pszNumeric + colTail, ' ', cch_ - colTail);
  }
  pszZone[cch_] = '\0';
  pszNumeric[cch_] = '\0';
  return cch_;
}
