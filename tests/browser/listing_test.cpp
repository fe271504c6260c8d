// The listing engine on hand-checked cases: every case is run with the bytes handed
// over whole and in reads of 1, 2 and 3 bytes, so each rule also meets a read boundary.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "browser/listing.h"
#include "tests/browser/listing_test_support.h"

namespace {

using reference::Entry;
using namespace std::string_literals;

struct ListingCase {
  const char* name;
  std::string bytes;
  bool fCrLf;
  bool fHex;
  std::vector<Entry> expected;
};

void PrintTo(const ListingCase& c, std::ostream* pOut) { *pOut << c.name; }

Entry Sel(std::string text) { return {std::move(text), true}; }
Entry Row(std::string text) { return {std::move(text), false}; }

std::string Repeat(char c, size_t n) { return std::string(n, c); }

const std::vector<ListingCase>& Cases() {
  static const std::vector<ListingCase> cases = {
      {"HelloTextHex", "Hello", true, true,
       {Sel("00001 Hello"), Row("    z 46666  "), Row("    n 85CCF  ")}},
      {"HelloRecordHex", "Hello", false, true,
       {Sel("00001 Hello"), Row("    z 46666  "), Row("    n 85CCF  ")}},
      {"RecordEmpty", "", false, true, {}},
      {"TextEmpty", "", true, false, {}},
      {"TextOnlyFinalCtrlZ", "\x1a", true, true, {}},
      {"Record68", Repeat('x', 68), false, false, {Row("00001 " + Repeat('x', 68))}},
      {"Record69", Repeat('x', 68) + "y", false, false,
       {Row("00001 " + Repeat('x', 68)), Row("00002 y")}},
      {"Record136", Repeat('x', 136), false, false,
       {Row("00001 " + Repeat('x', 68)), Row("00002 " + Repeat('x', 68))}},
      {"RecordNulIsSpaceWithDigitsZero", "a\0b"s, false, true,
       {Sel("00001 a b"), Row("    z 606    "), Row("    n 102    ")}},
      {"RecordControlBytesAsCharacters", "\r\n\x1a", false, true,
       {Sel("00001 \r\n\x1a"), Row("    z 001    "), Row("    n DAA    ")}},
      {"RecordKeepsCtrlZAtEnd", "ab\x1a", false, false, {Row("00001 ab\x1a")}},
      // The second row's hex rows keep the length the first, full row gave them.
      {"RecordRowsKeepLength", Repeat('A', 68) + "\xff", false, true,
       {Sel("00001 " + Repeat('A', 68)), Row("    z " + Repeat('4', 68)),
        Row("    n " + Repeat('1', 68)), Sel("00002 \xff"), Row("    z F" + Repeat(' ', 67)),
        Row("    n F" + Repeat(' ', 67))}},
      {"TextCrLf", "a\r\nb\n", true, false, {Row("00001 a"), Row("00002 b")}},
      {"TextNoFinalLf", "abc", true, false, {Row("00001 abc")}},
      {"TextLoneCrStays", "a\rb\n", true, false, {Row("00001 a\rb")}},
      {"TextFinalLoneCr", "a\nb\r", true, false, {Row("00001 a"), Row("00002 b\r")}},
      {"TextOnlyCrBeforeLfDropped", "a\r\r\n", true, false, {Row("00001 a\r")}},
      {"TextCrLfAlone", "\r\n", true, false, {Row("00001 ")}},
      {"TextFinalCtrlZDropped", "abc\n\x1a", true, false, {Row("00001 abc")}},
      {"TextInnerCtrlZKept", "a\x1a" "b\n", true, false, {Row("00001 a\x1a" "b")}},
      {"TextOnlyLastCtrlZDropped", "a\x1a\x1a", true, false, {Row("00001 a\x1a")}},
      {"TextNulEndsShownText", "ab\0cd\nef\n"s, true, false, {Row("00001 ab"), Row("00002 ef")}},
      {"TextNulLineWithHex", "\0x\n"s, true, true,
       {Sel("00001 "), Row("    z        "), Row("    n        ")}},
      {"Text600", Repeat('a', 600) + "\n", true, false,
       {Row("00001 " + Repeat('a', 499)), Row("00002 " + Repeat('a', 101))}},
      {"Text499", Repeat('a', 499) + "\n", true, false,
       {Row("00001 " + Repeat('a', 499)), Row("00002 ")}},
      // A CR dropped before the LF does not count towards the 499 characters.
      {"Text498CrLf", Repeat('a', 498) + "\r\n", true, false, {Row("00001 " + Repeat('a', 498))}},
      {"Text499CrLf", Repeat('a', 499) + "\r\nb", true, false,
       {Row("00001 " + Repeat('a', 499)), Row("00002 "), Row("00003 b")}},
      {"TextEmptyLineHex", "\n", true, true,
       {Sel("00001 "), Row("    z        "), Row("    n        ")}},
      {"TextRowsGrowToLongestLine", "0123456789\nab\n", true, true,
       {Sel("00001 0123456789"), Row("    z 3333333333"), Row("    n 0123456789"),
        Sel("00002 ab"), Row("    z 66        "), Row("    n 12        ")}},
      {"TextHexRowsOfLongLine", Repeat('\xA5', 499), true, true,
       {Sel("00001 " + Repeat('\xA5', 499)), Row("    z " + Repeat('A', 499)),
        Row("    n " + Repeat('5', 499))}},
  };
  return cases;
}

class ListingCases : public testing::TestWithParam<ListingCase> {};

TEST_P(ListingCases, MatchesInEveryReadSize) {
  const ListingCase& c = GetParam();
  for (const size_t cbChunk : {SIZE_MAX, size_t{1}, size_t{2}, size_t{3}}) {
    SCOPED_TRACE("read size " + std::to_string(cbChunk));
    EXPECT_EQ(ListBytes(c.bytes, c.fCrLf, c.fHex, 5, cbChunk), c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Listing, ListingCases, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ListingCase>& info) {
                           return std::string(info.param.name);
                         });

// From line 100000 on the number takes six digits and the text moves one column to
// the right; the hex digits and markers move with it, so every digit pair stays under
// its character and the markers under the number's last digit. Line 99999 is unchanged.
TEST(Listing, SixDigitNumbersFrom100000) {
  std::string bytes;
  for (int i = 0; i < 100000; ++i) bytes += "x\n";
  for (const bool fCrLf : {true, false}) {
    SCOPED_TRACE(fCrLf ? "text" : "record");
    const std::string input = fCrLf ? bytes : std::string(68 * 99999, 'x') + "x";
    const auto entries = ListBytes(input, fCrLf, true);
    ASSERT_EQ(entries.size(), 300000u);
    EXPECT_EQ(entries[3 * 99998].text.substr(0, 7), "99999 x");
    EXPECT_EQ(entries[3 * 99998 + 1].text.substr(0, 7), "    z 7");
    EXPECT_EQ(entries[3 * 99998 + 2].text.substr(0, 7), "    n 8");
    EXPECT_EQ(entries[3 * 99999], Sel("100000 x"));
    EXPECT_EQ(entries[3 * 99999 + 1].text.substr(0, 8), "     z 7");
    EXPECT_EQ(entries[3 * 99999 + 2].text.substr(0, 8), "     n 8");
    // The character and its digits share a column.
    EXPECT_EQ(entries[3 * 99999].text.find('x'), entries[3 * 99999 + 1].text.find('7'));
  }
}

// Markers and digits never land outside the 512-character rows, whatever the column.
TEST(Listing, HexColumnExtremesStayInsideRows) {
  const auto atZero = ListBytes("ab\n", true, true, 0);
  EXPECT_EQ(atZero, (std::vector<Entry>{Sel("00001 ab"), Row(" 66          "),
                                        Row(" 12          ")}));
  const auto atOne = ListBytes("ab", false, true, 1);
  EXPECT_EQ(atOne[1], Row("z 66         "));

  const auto farOut = ListBytes(std::string(100, 'a'), false, true, 480);
  ASSERT_EQ(farOut.size(), 6u);
  // Marker at 479, digits from 481 up to column 510 only.
  EXPECT_EQ(farOut[1].text, std::string(13, ' ') + std::string(466, ' ') + "z " +
                                std::string(30, '6'));
  EXPECT_EQ(farOut[1].text.size(), 511u);
  for (const ULONG col : {600UL, 0xFFFFFFFFUL}) {
    const auto beyond = ListBytes("abc", false, true, col);
    EXPECT_EQ(beyond[1], Row(std::string(13, ' ')));
    EXPECT_EQ(beyond[2], Row(std::string(13, ' ')));
  }
}

struct ErrorCase {
  const char* name;
  std::string bytes;
  bool fCrLf;
  size_t cbFailAt;
  std::vector<Entry> expected;
};

// A read error ends the listing: what was read is listed as it stands, the error is
// reported, and nothing is read past it.
TEST(Listing, ReadErrorListsWhatWasReadAndReportsIt) {
  const std::vector<ErrorCase> cases = {
      {"text mid line", "ab\ncd\n", true, 4, {Row("00001 ab"), Row("00002 c")}},
      {"held-back CR", "a\r\nb", true, 2, {Row("00001 a\r")}},
      {"held-back Ctrl-Z", "a\x1a", true, 2, {Row("00001 a\x1a")}},
      {"record partial", std::string(100, 'r'), false, 70,
       {Row("00001 " + std::string(68, 'r')), Row("00002 rr")}},
      {"record at start", "abc", false, 0, {}},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const size_t cbChunk : {SIZE_MAX, size_t{1}}) {
      MemorySource source(c.bytes, cbChunk, c.cbFailAt, EIO);
      CollectingSink sink;
      const ListingResult result = BuildListing(source, c.fCrLf, false, 5, sink);
      EXPECT_EQ(result.status, ListingStatus::ReadError);
      EXPECT_EQ(result.error, EIO);
      EXPECT_EQ(sink.entries, c.expected);
    }
  }
}

TEST(Listing, SinkCanStopTheListing) {
  const std::string lines(1 << 20, '\n');
  for (const bool fCrLf : {true, false}) {
    MemorySource source(lines, 4096);
    CollectingSink sink(4);
    const ListingResult result = BuildListing(source, fCrLf, true, 5, sink);
    EXPECT_EQ(result.status, ListingStatus::Stopped);
    EXPECT_EQ(sink.entries.size(), 4u);
    EXPECT_LT(source.Reads(), 3u);
  }
}

// A room sink stops the listing by lending no room or by refusing a group it took: either
// way the listing ends at once with the groups before, and no room is asked for after a
// refused group. Lines of the text, records of 68 bytes alike.
TEST(Listing, RoomSinkCanStopTheListing) {
  const std::string bytes = Repeat('\n', 5000) + Repeat('r', 68 * 100);
  for (const bool fCrLf : {true, false}) {
    for (const bool fHex : {false, true}) {
      for (const bool fStopAtEnd : {false, true}) {
        SCOPED_TRACE(testing::Message() << "CR/LF " << fCrLf << " Hex " << fHex << " stop at end " << fStopAtEnd);
        MemorySource source(bytes, 4096);
        RecordingRoomSink sink(2, fStopAtEnd);
        EXPECT_EQ(BuildListing(source, fCrLf, fHex, 5, sink).status, ListingStatus::Stopped);
        EXPECT_EQ(sink.groups.size(), 2u);
        EXPECT_EQ(sink.cBegun, fStopAtEnd ? 2u : 3u);
        std::vector<Entry> expected = reference::Listing(bytes, fCrLf, fHex, 5);
        expected.resize(fHex ? 6 : 2);
        EXPECT_EQ(sink.Entries(), expected);
      }
    }
  }
}

// Hex columns at and past the rows' last usable column, in rooms as in views: the digits and
// markers are left out where they would not fit, in every group alike.
TEST(Listing, FarHexColumnsInRoomsAndViews) {
  const std::string bytes = Repeat('A', 30) + "\n" + Repeat('B', 200) + "\nC";
  for (const ULONG col : {480UL, 510UL, 511UL, 512UL, 100000UL, 0xFFFFFFFFUL}) {
    for (const bool fCrLf : {true, false}) {
      SCOPED_TRACE(testing::Message() << "column " << col << " CR/LF " << fCrLf);
      const std::vector<Entry> expected = reference::Listing(bytes, fCrLf, true, col);
      EXPECT_EQ(ListBytes(bytes, fCrLf, true, col, 7), expected);
      EXPECT_EQ(ListBytesInRooms(bytes, fCrLf, true, col, 7), expected);
    }
  }
}

// One block lent to listing after listing: whatever an earlier, longer input left in it
// (line ends everywhere, Ctrl-Z, NULs) never shows in a later, short one, in any of the
// four forms, whole or in short reads; each short listing equals the plain model's.
TEST(Listing, ReusedBlockCarriesNothingIntoTheNextListing) {
  const std::vector<std::string> fillers = {Repeat('\n', 300000), Repeat('\x1a', 300000), std::string(300000, '\0')};
  const std::vector<std::string> inputs = {"ends in CR\r", "Ctrl-Z next\r\n\x1a", "x", "", "a\r\nb\r", "\r"};
  ListingBlock block;
  for (const std::string& filler : fillers) {
    for (const bool fCrLf : {true, false}) {
      for (const bool fHex : {false, true}) {
        for (const size_t cbChunk : {SIZE_MAX, size_t{7}}) {
          for (const std::string& bytes : inputs) {
            SCOPED_TRACE(testing::Message() << "filler of byte " << int{filler[0]} << ", CR/LF " << fCrLf << " hex "
                                            << fHex << " read size " << cbChunk << " input " << testing::PrintToString(bytes));
            MemorySource dirty(filler);
            CollectingSink ignored(1);
            BuildListing(dirty, false, false, 5, ignored, block);
            MemorySource source(bytes, cbChunk);
            CollectingSink sink;
            EXPECT_EQ(BuildListing(source, fCrLf, fHex, 5, sink, block).status, ListingStatus::Complete);
            EXPECT_EQ(sink.entries, reference::Listing(bytes, fCrLf, fHex, 5));
          }
        }
      }
    }
  }
}

// The stdio adapter reads a binary stream to its end.
TEST(Listing, StdioSourceReadsStream) {
  FILE* pFile = std::tmpfile();
  ASSERT_NE(pFile, nullptr);
  const std::string bytes = "one\r\ntwo\n\x1a";
  std::fwrite(bytes.data(), 1, bytes.size(), pFile);
  std::rewind(pFile);
  StdioByteSource source(pFile);
  CollectingSink sink;
  EXPECT_EQ(BuildListing(source, true, false, 5, sink).status, ListingStatus::Complete);
  EXPECT_EQ(sink.entries, (std::vector<Entry>{Row("00001 one"), Row("00002 two")}));
  std::fclose(pFile);
}

}  // namespace
