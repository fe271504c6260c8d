// Reading the Find dialog's text: the hex spellings taken, the bad ones refused with a
// message, and text taken as typed.
#include <gtest/gtest.h>

#include "browser/find_pattern.h"
#include "browser/goto_number.h"

namespace {

// Checks how typed text becomes a search pattern or a jump target. ParseHexBytes and
// MakeFindPattern turn it into bytes to search for; ParseGoToNumber reads a number, and
// ResolveGoTo turns such a number into the index of a listing entry. Each reports ok, and the
// tables require a message exactly when the input is refused.
struct HexCase {
  const char* input;
  bool ok;
  std::string bytes;  // The bytes when ok.
};

TEST(ParseHexBytes, SpellingsAndRefusals) {
  const HexCase cases[] = {
      {"4D 5A", true, "MZ"},
      {"4d5a", true, "MZ"},
      {"0x4D 0x5A", true, "MZ"},
      {"0X4d,0x5a", true, "MZ"},
      {"  00\tff ", true, std::string("\0\xFF", 2)},
      {"0x4D5A", true, "MZ"},
      {"4D5", false, ""},
      {"4 D", false, ""},
      {"4G", false, ""},
      {"0x", false, ""},
      {"", false, ""},
      {"  , ", false, ""},
      {"4D-5A", false, ""},
      {"x4D", false, ""},
  };
  for (const HexCase& c : cases) {
    // The old content must be gone even after a refusal, since the refused rows expect an empty
    // string.
    std::string bytes = "left over";
    const FindParse parse = ParseHexBytes(c.input, &bytes);
    EXPECT_EQ(parse.ok, c.ok) << '"' << c.input << '"';
    EXPECT_EQ(parse.message.empty(), c.ok) << '"' << c.input << '"';
    EXPECT_EQ(bytes, c.bytes) << '"' << c.input << '"';
  }
}

TEST(ParseHexBytes, MessagesSayWhatIsWrong) {
  std::string bytes;
  EXPECT_NE(ParseHexBytes("4D5", &bytes).message.find("Odd number"), std::string::npos);
  EXPECT_NE(ParseHexBytes("4Q", &bytes).message.find("\"Q\""), std::string::npos);
  // A control character is named by its code, as it could not be read inside quotes.
  EXPECT_NE(ParseHexBytes("4\x01", &bytes).message.find("code 1"), std::string::npos);
}

TEST(MakeFindPattern, TextIsTakenAsTypedAndEmptyIsRefused) {
  FindPattern p;
  EXPECT_TRUE(MakeFindPattern(" a B ", FindKind::Text, true, &p).ok);
  // The outer blanks are part of the text and must survive; ParseGoToNumber, by contrast, accepts
  // blanks around a number.
  EXPECT_EQ(p.bytes, " a B ");
  EXPECT_TRUE(p.fMatchCase);
  EXPECT_FALSE(MakeFindPattern("", FindKind::Text, false, &p).ok);
  EXPECT_FALSE(MakeFindPattern("zz", FindKind::HexBytes, false, &p).ok);
}

// When ok is false, value is not compared, and the 0 in those rows is only a filler.
struct NumberCase {
  const char* input;
  bool fAllowHex;
  bool ok;
  uint64_t value;
};

// A leading zero does not mean octal: "077" is 77. Both notations reach UINT64_MAX, and one more
// is refused, not wrapped to 0.
TEST(ParseGoToNumber, DecimalHexAndRefusals) {
  const NumberCase cases[] = {
      {"1", false, true, 1},
      {" 1234 ", false, true, 1234},
      {"0x10", false, false, 0},
      {"0x10", true, true, 16},
      {"0XfF", true, true, 255},
      {"077", true, true, 77},
      {"18446744073709551615", false, true, UINT64_MAX},
      {"18446744073709551616", false, false, 0},
      {"0xFFFFFFFFFFFFFFFF", true, true, UINT64_MAX},
      {"0x10000000000000000", true, false, 0},
      {"", true, false, 0},
      {"0x", true, false, 0},
      {"-1", false, false, 0},
      {"1 2", false, false, 0},
      {"1a", false, false, 0},
      {"0x1g", true, false, 0},
  };
  for (const NumberCase& c : cases) {
    const GoToNumber n = ParseGoToNumber(c.input, c.fAllowHex);
    EXPECT_EQ(n.ok, c.ok) << '"' << c.input << '"';
    EXPECT_EQ(n.message.empty(), c.ok) << '"' << c.input << '"';
    if (c.ok) {
      EXPECT_EQ(n.value, c.value) << c.input;
    }
  }
}

TEST(ResolveGoTo, LinesAndOffsetsAtTheirLimits) {
  const ListingForm text{false, false, 5};
  // Each row takes three entries here, so offset 68 is in row 1 and gives entry 3.
  const ListingForm recordHex{true, true, 5};
  EXPECT_EQ(ResolveGoTo(text, 10, 0, 1).entry, 0u);
  EXPECT_EQ(ResolveGoTo(text, 10, 0, 10).entry, 9u);
  EXPECT_FALSE(ResolveGoTo(text, 10, 0, 0).ok);
  EXPECT_FALSE(ResolveGoTo(text, 10, 0, 11).ok);
  EXPECT_EQ(ResolveGoTo(text, 10, 0, 11).message, "Line numbers run from 1 to 10");
  // Three rows of a 140-byte file: 68 + 68 + 4.
  EXPECT_EQ(ResolveGoTo(recordHex, 3, 4, 0).entry, 0u);
  EXPECT_EQ(ResolveGoTo(recordHex, 3, 4, 67).entry, 0u);
  EXPECT_EQ(ResolveGoTo(recordHex, 3, 4, 68).entry, 3u);
  // The last valid offset: 139 / 68 is row 2, and 2 * 3 is entry 6. The limit comes from two full
  // rows and the 4 bytes of the last, 136 + 4 = 140.
  EXPECT_EQ(ResolveGoTo(recordHex, 3, 4, 139).entry, 6u);
  EXPECT_FALSE(ResolveGoTo(recordHex, 3, 4, 140).ok);
  EXPECT_EQ(ResolveGoTo(recordHex, 3, 4, 140).message, "Offsets run from 0 to 139 (0x8B)");
  // An empty listing has no valid line, so even 1 is refused.
  EXPECT_FALSE(ResolveGoTo(text, 0, 0, 1).ok);
  // A line number far beyond any listing is computed, never scanned for.
  EXPECT_EQ(ResolveGoTo(text, size_t{50'000'000}, 0, 49'999'999).entry, 49'999'998u);
}

}  // namespace
