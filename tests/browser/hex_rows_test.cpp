// FormatHexRows on zero-terminated 512-character rows: columns, blanking, growth and
// the bounds of the rows for any column.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "browser/listing.h"
#include "tests/browser/reference_listing.h"

namespace {

// Two rows set up as a listing run starts them, followed by guard bytes that must
// never change.
struct Rows {
  static constexpr size_t kGuard = 64;
  char zone[CCH_HEX_ROW + kGuard];
  char numeric[CCH_HEX_ROW + kGuard];
  Rows() {
    std::memset(zone, '#', sizeof zone);
    std::memset(numeric, '#', sizeof numeric);
    std::memset(zone, 0, CCH_HEX_ROW);
    std::memset(numeric, 0, CCH_HEX_ROW);
    std::memset(zone, ' ', CCH_HEX_ROW_START);
    std::memset(numeric, ' ', CCH_HEX_ROW_START);
  }
  void Format(const std::string& text, ULONG col) {
    FormatHexRows(text.data(), zone, numeric, static_cast<ULONG>(text.size()), col);
  }
  bool GuardsIntact() const {
    for (size_t i = CCH_HEX_ROW; i < sizeof zone; ++i) {
      if (zone[i] != '#' || numeric[i] != '#') return false;
    }
    return zone[CCH_HEX_ROW - 1] == '\0' && numeric[CCH_HEX_ROW - 1] == '\0';
  }
};

struct HexRowsCase {
  const char* name;
  std::vector<std::string> texts;  // formatted one after the other
  ULONG col;
  std::string zone;  // after the last text
  std::string numeric;
};

TEST(FormatHexRows, Cases) {
  const std::vector<HexRowsCase> cases = {
      {"Hello", {"Hello"}, 5, "    z 46666  ", "    n 85CCF  "},
      {"empty line", {""}, 5, "    z        ", "    n        "},
      {"every byte class", {std::string("\0\x7f\x80\xff", 4)}, 5, "    z 078F   ", "    n 0F0F   "},
      {"rows keep the longest length", {"0123456789", "ab"}, 5, "    z 66        ",
       "    n 12        "},
      {"column 0 has no marker", {"ab"}, 0, " 66          ", " 12          "},
      {"column 1 marks column 0", {"ab"}, 1, "z 66         ", "n 12         "},
      // The marker lies past the 13 spaces: the gap is filled with spaces.
      {"marker past the start", {"a"}, 20, std::string(19, ' ') + "z 6",
       std::string(19, ' ') + "n 1"},
      {"digits cut at 511", {std::string(40, 'a')}, 480, std::string(479, ' ') + "z " + std::string(30, '6'),
       std::string(479, ' ') + "n " + std::string(30, '1')},
      {"marker would take the terminator's column", {"abc"}, 512, std::string(13, ' '),
       std::string(13, ' ')},
      {"far column", {"abc"}, 100000, std::string(13, ' '), std::string(13, ' ')},
      {"largest column", {"abc"}, 0xFFFFFFFF, std::string(13, ' '), std::string(13, ' ')},
  };
  for (const HexRowsCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rows rows;
    for (const std::string& text : c.texts) rows.Format(text, c.col);
    EXPECT_EQ(std::string(rows.zone), c.zone);
    EXPECT_EQ(std::string(rows.numeric), c.numeric);
    EXPECT_TRUE(rows.GuardsIntact());
  }
}

TEST(FormatHexRows, MarkerAtLastUsableColumn) {
  Rows rows;
  rows.Format("abc", 511);  // marker 510 fits, digits from 512 do not
  EXPECT_EQ(std::string(rows.zone), std::string(510, ' ') + "z");
  EXPECT_EQ(std::string(rows.numeric), std::string(510, ' ') + "n");
  EXPECT_TRUE(rows.GuardsIntact());
}

// Random texts and columns, one after another on the same rows, against the plain
// string model of the rows.
TEST(FormatHexRows, AgreesWithPlainModel) {
  std::mt19937 rng(7);
  for (int run = 0; run < 200; ++run) {
    Rows rows;
    std::string zone(13, ' ');
    std::string numeric(13, ' ');
    const ULONG col = std::uniform_int_distribution<ULONG>(0, 520)(rng);
    for (int step = 0; step < 5; ++step) {
      std::string text(std::uniform_int_distribution<size_t>(0, 499)(rng), '\0');
      for (char& ch : text) ch = static_cast<char>(rng());
      rows.Format(text, col);
      zone.assign(zone.size(), ' ');
      numeric.assign(numeric.size(), ' ');
      for (size_t i = 0; i < text.size(); ++i) {
        reference::PutHex(zone, numeric, col + 1ull + i, static_cast<unsigned char>(text[i]));
      }
      reference::PutMarkers(zone, numeric, col);
      ASSERT_EQ(std::string(rows.zone), zone) << "column " << col;
      ASSERT_EQ(std::string(rows.numeric), numeric) << "column " << col;
      ASSERT_TRUE(rows.GuardsIntact());
    }
  }
}

}  // namespace
