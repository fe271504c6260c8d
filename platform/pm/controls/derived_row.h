// Rows that repeat a line of the list in another form (the hex digit rows shown under a
// listed line), described by a few parameters and produced again from the line on demand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace pm {

// Where a derived row takes its digits from and where it puts them. The row is blanks of
// `length` characters; character i of the line's source range gives its first (zone) or
// second (numeric) upper-case hex digit at column digitCol + i; the marker goes last.
struct RowGeometry {
  bool numeric = false;      // Second hex digit of each character (true) or the first (false).
  bool hasMarker = false;    // Whether the row has a marker character.
  char marker = ' ';         // The marker character, written over whatever stands in its column.
  uint8_t spare = 0;         // Always 0: the struct has no padding, so it compares as bytes.
  uint16_t markerCol = 0;    // Column of the marker (< length when hasMarker).
  uint16_t sourceStart = 0;  // Column of the line where the digit source starts.
  uint16_t digitCol = 0;     // Column of the first digit.
  uint16_t length = 0;       // Length of the whole row.
  // As bytes: a row's check asks it of every row, field by field it would branch seven times.
  bool operator==(const RowGeometry& other) const { return std::memcmp(this, &other, sizeof *this) == 0; }
};
static_assert(sizeof(RowGeometry) == 12, "RowGeometry must have no padding");

// How the source characters that show as blanks but stood for NUL bytes (digits "00") are
// told apart from real blanks (digits "20"); only zone rows ever need it.
enum class NulMaskMode : uint8_t {
  kNone = 0,       // No NUL among the source characters.
  kAllBlanks = 1,  // Every blank of the source range was a NUL.
  kList = 2,       // A count and the ascending positions as gaps, all varints.
  kBitmap = 3,     // A varint byte count and one bit per source character.
};

// The encoded form of a NUL mask as it stands in the store; `bytes` is what follows the
// mode (nothing for kNone and kAllBlanks).
struct NulMask {
  NulMaskMode mode = NulMaskMode::kNone;
  const uint8_t* bytes = nullptr;
};

// Number of characters of a line of `lineLength` that give digits to the row.
inline size_t DigitCount(const RowGeometry& g, size_t lineLength) {
  if (lineLength <= g.sourceStart || g.length <= g.digitCol) return 0;
  const size_t fromLine = lineLength - g.sourceStart;
  const size_t room = static_cast<size_t>(g.length - g.digitCol);
  return fromLine < room ? fromLine : room;
}

// Writes the g.length characters of the row derived from `line` into `out`.
void ExpandRow(const RowGeometry& g, std::string_view line, const NulMask& mask, char* out);

// Finds the geometry under which `row` is derived from `line`, and the positions (indexes into
// the source range, ascending) of the blanks that must give NUL digits. False when `row` is
// not such a row; true is only a proposal: the caller checks it by expanding it again.
bool AnalyseRow(std::string_view row, std::string_view line, RowGeometry& g, std::vector<uint16_t>& nulPositions);

// How a text compares with the row a geometry makes from a line.
enum class RowMatch {
  kNo,        // It is not that row.
  kExact,     // It is that row, with no NUL among the blanks.
  kWithNuls,  // It is that row with NUL digits for the blanks at the positions given.
  kUnknown,   // The marker stands among the digits; ExpandRow and a comparison tell.
};

// Compares `row` with the row g makes from `line` without making it; gives the NUL
// positions (indexes into the source range) for kWithNuls.
RowMatch MatchRow(const RowGeometry& g, std::string_view line, std::string_view row,
                  std::vector<uint16_t>& nulPositions);

// What QuickMatchRow takes from a geometry, made once for the many rows that share one.
struct QuickRowPlan {
  RowGeometry geometry;  // The geometry it was made for.
  bool laidOut = false;  // Digits from column 32 or before to the row's end, the marker before them.
  alignas(32) uint8_t front[32] = {};  // The row's first 32 columns before the digits: blanks and marker.
  alignas(32) uint8_t beforeDigits[32] = {};  // 0xFF in the columns before the digits, else 0.
};
QuickRowPlan MakeQuickRowPlan(const RowGeometry& g);

// MatchRow's answer for a row laid out as a listing lays its hex rows out (digits from
// column 32 or before to the row's end, the line reaching as far right, the marker before the
// digits), without the NUL positions and in a fraction of the time; kUnknown for any other
// layout, which only MatchRow answers.
RowMatch QuickMatchRow(const QuickRowPlan& plan, std::string_view line, std::string_view row);
inline RowMatch QuickMatchRow(const RowGeometry& g, std::string_view line, std::string_view row) {
  return QuickMatchRow(MakeQuickRowPlan(g), line, row);
}

// The NUL positions (as MatchRow gives them) of a row that QuickMatchRow or MatchRow found
// to be kWithNuls under g.
void NulPositionsOf(const RowGeometry& g, std::string_view line, std::string_view row,
                    std::vector<uint16_t>& nulPositions);

// Appends the smallest encoding of the NUL positions to `out` and returns its mode.
NulMaskMode EncodeNulMask(const RowGeometry& g, std::string_view line, const std::vector<uint16_t>& nulPositions,
                          std::vector<uint8_t>& out);

// For a row that QuickMatchRow or MatchRow found to be kWithNuls under g: appends to `out`
// exactly what EncodeNulMask appends for NulPositionsOf's positions, and returns its mode,
// without listing the positions one by one.
NulMaskMode EncodeNulsOf(const RowGeometry& g, std::string_view line, std::string_view row, std::vector<uint8_t>& out);

// Bytes the mask's encoding takes after its mode byte, for skipping it.
size_t NulMaskBytes(const NulMask& mask);

// Varints of 7 bits a byte, low group first.
size_t PutVarint(uint8_t* out, uint32_t value);
uint32_t GetVarint(const uint8_t*& p);

}  // namespace pm
