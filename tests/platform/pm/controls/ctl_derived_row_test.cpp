// Checking a hex row against its line without making it, compared with the plain way: make
// the row from the line and the NUL positions, and compare the texts.
#include "platform/pm/controls/derived_row.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace pm {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// A listed line and its raw bytes: NUL bytes show as blanks, as a Browse lists them.
struct Listed {
  std::string raw;   // The bytes the line stands for.
  std::string line;  // "number text".
};

Listed MakeLine(std::mt19937& random, size_t bytes, const char* number = "00042 ") {
  Listed l;
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_int_distribution<int> any(0, 255);
  for (size_t i = 0; i < bytes; ++i) {
    const int k = kind(random);
    l.raw += static_cast<char>(k == 0 ? 0 : k == 1 ? ' ' : any(random));
  }
  l.line = number;
  for (const char c : l.raw) l.line += c != '\0' ? c : ' ';
  return l;
}

// The row of the raw bytes in the geometry, as a Browse writes it.
std::string MakeRow(const RowGeometry& g, const std::string& raw) {
  std::string row(g.length, ' ');
  const size_t n = DigitCount(g, g.sourceStart + raw.size());
  for (size_t i = 0; i < n; ++i) {
    const auto b = static_cast<unsigned char>(raw[i]);
    row[g.digitCol + i] = kHex[g.numeric ? (b & 15) : (b >> 4)];
  }
  if (g.hasMarker) row[g.markerCol] = g.marker;
  return row;
}

// The plain answer: the row made from the line and the positions MatchRow gave equals the
// text exactly when MatchRow says it is that row.
void ExpectAgreesWithExpansion(const RowGeometry& g, const std::string& line, const std::string& row) {
  std::vector<uint16_t> nuls;
  const RowMatch match = MatchRow(g, line, row, nuls);
  // The quick comparison answers as MatchRow does wherever it answers at all.
  const RowMatch quick = QuickMatchRow(g, line, row);
  if (quick != RowMatch::kUnknown) {
    EXPECT_EQ(quick, match);
  }
  if (match == RowMatch::kWithNuls) {
    std::vector<uint16_t> positions;
    NulPositionsOf(g, line, row, positions);
    EXPECT_EQ(positions, nuls);
  }
  if (match == RowMatch::kUnknown) return;
  std::vector<uint8_t> mask{0};
  NulMask encoded;
  encoded.mode = EncodeNulMask(g, line, nuls, mask);
  encoded.bytes = mask.data() + 1;
  std::string made(g.length, '?');
  ExpandRow(g, line, encoded, made.data());
  if (match == RowMatch::kNo) {
    // Only a text that differs from every expansion may be refused; the one without NULs
    // and the one with every blank a NUL are the likely ones.
    std::string allNul(g.length, '?');
    NulMask all{NulMaskMode::kAllBlanks, nullptr};
    ExpandRow(g, line, all, allNul.data());
    std::string none(g.length, '?');
    ExpandRow(g, line, NulMask{}, none.data());
    EXPECT_NE(row, none);
    EXPECT_NE(row, allNul);
    return;
  }
  EXPECT_EQ(made, row);
  EXPECT_EQ(match == RowMatch::kExact, nuls.empty());
  // The mask told from the row itself is the mask of the positions, byte for byte.
  std::vector<uint8_t> told{0};
  EXPECT_EQ(EncodeNulsOf(g, line, row, told), encoded.mode);
  EXPECT_EQ(told, mask);
}

TEST(DerivedRowMatch, AgreesWithExpansionOnRandomRows) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> lengths(0, 90);
  std::uniform_int_distribution<int> coin(0, 3);
  for (int round = 0; round < 20000; ++round) {
    // Numbers of five and seven digits: the digits stand left of, under or right of their
    // bytes in the line.
    const bool wide = coin(random) == 0;
    const Listed l = MakeLine(random, static_cast<size_t>(lengths(random)), wide ? "0000042 " : "00042 ");
    RowGeometry g;
    g.numeric = coin(random) & 1;
    g.hasMarker = coin(random) != 0;
    g.marker = g.numeric ? 'n' : 'z';
    g.markerCol = 4;
    g.sourceStart = wide ? 8 : 6;
    g.digitCol = static_cast<uint16_t>(6 + coin(random));
    g.length = static_cast<uint16_t>(g.digitCol + l.raw.size() + coin(random));
    if (g.hasMarker && coin(random) == 0) {
      // The marker after the digits, or among them (which MatchRow leaves to a comparison).
      g.length = static_cast<uint16_t>(g.length + 1 + coin(random));
      g.markerCol = static_cast<uint16_t>(g.length - 1 - coin(random));
    }
    std::string row = MakeRow(g, l.raw);
    switch (coin(random)) {
      case 0:  // As made.
        break;
      case 1:  // One character changed anywhere, to a digit, a blank or '0'.
        if (!row.empty()) row[random() % row.size()] = "0A 7"[random() % 4];
        break;
      case 2:  // A digit of a real blank written as a NUL's, or the other way.
        if (const size_t at = l.raw.find_first_of(std::string("\0 ", 2)); at != std::string::npos &&
                                                                          g.digitCol + at < row.size()) {
          row[g.digitCol + at] = row[g.digitCol + at] == '0' ? '2' : '0';
        }
        break;
      default:  // Shorter by one.
        if (!row.empty()) row.pop_back();
        break;
    }
    ExpectAgreesWithExpansion(g, l.line, row);
    if (HasFailure()) {
      ADD_FAILURE() << "round " << round << " row \"" << row << "\" line \"" << l.line << "\"";
      return;
    }
  }
}

// Rows laid out as a listing lays them out, which the quick comparison answers: digits to the
// end of the row, the marker anywhere before them, changed anywhere (in the first vector of
// blanks and marker, in the digits, in the overlap of the last two vectors).
TEST(DerivedRowMatch, QuickComparisonAnswersListingRows) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> lengths(26, 120);
  std::uniform_int_distribution<int> coin(0, 3);
  size_t answered = 0;
  for (int round = 0; round < 20000; ++round) {
    const bool wide = coin(random) < 2;
    Listed l = MakeLine(random, static_cast<size_t>(lengths(random)), wide ? "0000042 " : "00042 ");
    RowGeometry g;
    g.numeric = coin(random) & 1;
    g.sourceStart = wide ? 8 : 6;
    g.digitCol = static_cast<uint16_t>(g.sourceStart - coin(random) % 3);
    if (coin(random) < 2) {
      // Made from the line's text after its number, as the store makes them: the source then
      // starts left of the digits' column.
      const size_t digits = wide ? 7 : 5;
      l.line.erase(0, digits);
      g.sourceStart = static_cast<uint16_t>(g.sourceStart - digits);
    }
    g.length = static_cast<uint16_t>(g.digitCol + l.raw.size());
    g.hasMarker = coin(random) != 0;
    g.marker = coin(random) == 0 ? '*' : g.numeric ? 'n' : 'z';
    g.markerCol = static_cast<uint16_t>(random() % g.digitCol);
    std::string row = MakeRow(g, l.raw);
    const size_t at = random() % row.size();
    switch (coin(random)) {
      case 0:
        break;
      case 1:
        row[at] = "0A 7zn*"[random() % 7];
        break;
      case 2:  // A NUL's digit written as a blank's, or a blank's as a NUL's.
        if (const size_t b = l.raw.find_first_of(std::string("\0 ", 2), at % l.raw.size()); b != std::string::npos) {
          row[g.digitCol + b] = row[g.digitCol + b] == '0' ? '2' : '0';
        }
        break;
      default:  // Two changes, one near the end.
        row[at] = "02 "[random() % 3];
        row[row.size() - 1 - random() % 8] = "0F "[random() % 3];
        break;
    }
    answered += QuickMatchRow(g, l.line, row) != RowMatch::kUnknown;
    ExpectAgreesWithExpansion(g, l.line, row);
    if (HasFailure()) {
      ADD_FAILURE() << "round " << round << " row \"" << row << "\" line \"" << l.line << "\"";
      return;
    }
  }
  // Every row long enough for a vector of digits is answered quickly.
  EXPECT_GT(answered, 15000u);
}

TEST(DerivedRowMatch, TellsNulsFromBlanksInEveryLaneOfALongRow) {
  // 68 bytes: the digit comparison runs in whole lanes plus an overlapping last one, so a
  // NUL or a wrong digit in the overlap must count once and only once.
  std::string raw(68, 'A');
  raw[0] = '\0';
  raw[60] = '\0';  // In the overlap of the last two lanes.
  raw[67] = ' ';
  std::string line = "00001 ";
  for (const char c : raw) line += c != '\0' ? c : ' ';
  RowGeometry g{.numeric = false, .hasMarker = true, .marker = 'z', .markerCol = 4, .sourceStart = 6, .digitCol = 6, .length = 74};
  const std::string zone = MakeRow(g, raw);
  std::vector<uint16_t> nuls;
  EXPECT_EQ(MatchRow(g, line, zone, nuls), RowMatch::kWithNuls);
  EXPECT_EQ(nuls, (std::vector<uint16_t>{0, 60}));

  struct Case {
    size_t at;       // Column changed.
    char to;         // Its new character.
    RowMatch match;  // The answer.
  };
  const Case cases[] = {
      {6 + 60, '2', RowMatch::kWithNuls},  // A NUL's digit written as a blank's: one NUL fewer.
      {6 + 67, '0', RowMatch::kWithNuls},  // The blank taken for a NUL: still that row, other NULs.
      {6 + 55, 'B', RowMatch::kNo},        // A wrong digit in the overlap.
      {6 + 66, '0', RowMatch::kNo},        // '0' under a letter is no NUL.
      {5, '4', RowMatch::kNo},             // Something before the digits.
      {4, 'n', RowMatch::kNo},             // The other marker.
  };
  for (const Case& c : cases) {
    std::string row = zone;
    row[c.at] = c.to;
    EXPECT_EQ(MatchRow(g, line, row, nuls), c.match) << "column " << c.at;
  }
  std::string row = zone;
  row[6 + 67] = '0';
  MatchRow(g, line, row, nuls);
  EXPECT_EQ(nuls, (std::vector<uint16_t>{0, 60, 67}));
  row[6 + 60] = '2';
  MatchRow(g, line, row, nuls);
  EXPECT_EQ(nuls, (std::vector<uint16_t>{0, 67}));

  // The numeric row of a NUL and of a blank are both '0': no NUL positions there.
  g.numeric = true;
  g.marker = 'n';
  EXPECT_EQ(MatchRow(g, line, MakeRow(g, raw), nuls), RowMatch::kExact);
}

}  // namespace
}  // namespace pm
