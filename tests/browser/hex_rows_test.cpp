// FormatHexRows on zero-terminated 512-character rows: columns, blanking, growth and
// the bounds of the rows for any column.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "browser/hex_rows.h"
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

// The rows written in whole steps of sixteen, with the text right before them in one room as
// a listed line stands, against the rows Write gives for the same texts: lengths that step
// around sixteen and its multiples, grow and shrink, meet the column limit and the 499
// characters, at columns on both sides of the head move, with number widths that move the
// columns, in rooms from the exact fit of a step's overshoot up. Nothing past the room moves.
TEST(HexRowPair, WriteInRoomAgreesWithWrite) {
  std::mt19937 rng(11);
  constexpr size_t kGuard = 32;
  for (const ULONG col : {0UL, 5UL, 13UL, 14UL, 15UL, 16UL, 40UL, 505UL}) {
    HexRowPair stepped(col);
    HexRowPair plain(col);
    std::vector<size_t> lengths;
    for (size_t n = 0; n <= 66; ++n) lengths.push_back(n);
    for (size_t n = 499; n + 1 > 470; --n) lengths.push_back(n);
    for (int i = 0; i < 200; ++i) lengths.push_back(rng() % 500);
    for (size_t k = 0; k < lengths.size(); ++k) {
      const size_t cb = lengths[k];
      if (k == 100 || k == 300) {
        stepped.SetNumberWidth(k == 100 ? 6 : 9);
        plain.SetNumberWidth(k == 100 ? 6 : 9);
      }
      std::vector<unsigned char> text(cb + 15);
      for (unsigned char& b : text) b = static_cast<unsigned char>(rng());
      std::vector<char> expected(2 * CCH_HEX_ROW);
      const size_t cchExpected = plain.Write(expected.data(), text.data(), cb);
      // The room: the text, its NUL, then the rows and from nothing to twenty bytes more
      // (fourteen are the last step's most overshoot); every byte past the room is a guard.
      const size_t cbRoom = 2 * cchExpected + 2 + (k % 3 == 0 ? 14 : rng() % 21);
      std::vector<char> room(cb + 1 + cbRoom + kGuard, '#');
      std::memcpy(room.data(), text.data(), cb);
      room[cb] = '\0';
      const auto* pb = reinterpret_cast<const unsigned char*>(room.data());
      const size_t cch = stepped.WriteInRoom(room.data() + cb + 1, cbRoom, pb, cb);
      ASSERT_EQ(cch, cchExpected) << "column " << col << " length " << cb;
      ASSERT_EQ(std::string(room.data() + cb + 1, 2 * cch + 2), std::string(expected.data(), 2 * cch + 2))
          << "column " << col << " length " << cb;
      ASSERT_EQ(std::string(room.end() - kGuard, room.end()), std::string(kGuard, '#'))
          << "column " << col << " length " << cb;
    }
  }
}

}  // namespace
