// The pure rules of the file information record: dates clamped into the DOS range,
// birth time or modification time, DOSATTRIB parsing, default bits, list size.
#include "platform/dos/file_status.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <cstdlib>

using namespace zoriva::dos;

namespace {

// Runs tables of inputs through the functions that turn host file data into DOS records and
// compares the results with fixed values. Dates come back in packed FDATE and FTIME fields, so
// Unpack spreads them into a DateTime that the test macros can compare and print. The test that
// converts from seconds holds a UtcZone for its whole body. The attribute tests hand ReadEaSummary
// lambdas in place of host calls, so they need no real file.
struct DateTime {
  int year, month, day, hours, minutes, seconds;
  bool operator==(const DateTime&) const = default;
};

// The packed year counts from 1980 and seconds are held in units of two, so a stored 29 comes back
// as 58.
DateTime Unpack(const FDATE& date, const FTIME& time) {
  return {1980 + date.year, date.month, date.day, time.hours, time.minutes, time.twosecs * 2};
}

std::ostream& operator<<(std::ostream& os, const DateTime& t) {
  return os << t.year << '-' << t.month << '-' << t.day << ' ' << t.hours << ':' << t.minutes << ':' << t.seconds;
}

// Runs the test body with the local time zone set to UTC, restoring it after.
class UtcZone {
 public:
  UtcZone() {
    // The value is copied because the setenv below may invalidate the pointer from getenv. The
    // comma keeps both assignments under the one if.
    if (const char* tz = std::getenv("TZ")) saved_ = tz, hadTz_ = true;
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the changed TZ, since localtime_r need not read it by itself.
    tzset();
  }
  ~UtcZone() {
    if (hadTz_) {
      setenv("TZ", saved_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::string saved_;   // TZ before the test.
  bool hadTz_ = false;  // Whether TZ was set at all.
};

}  // namespace

TEST(FileStatus, BrokenDownTimesAreClampedIntoTheDosRange) {
  const struct {
    DateTime in;
    DateTime out;
  } cases[] = {
      {{1979, 12, 31, 23, 59, 59}, {1980, 1, 1, 0, 0, 0}},
      {{1970, 1, 1, 0, 0, 0}, {1980, 1, 1, 0, 0, 0}},
      {{1980, 1, 1, 0, 0, 0}, {1980, 1, 1, 0, 0, 0}},
      {{1996, 3, 15, 14, 5, 11}, {1996, 3, 15, 14, 5, 10}},  // Odd seconds round down.
      {{2024, 2, 29, 23, 59, 60}, {2024, 2, 29, 23, 59, 58}},  // A leap second.
      {{2107, 12, 31, 23, 59, 59}, {2107, 12, 31, 23, 59, 58}},
      {{2108, 1, 1, 0, 0, 0}, {2107, 12, 31, 23, 59, 58}},
      {{9999, 6, 6, 6, 6, 6}, {2107, 12, 31, 23, 59, 58}},
  };
  for (const auto& c : cases) {
    std::tm tm{};
    tm.tm_year = c.in.year - 1900, tm.tm_mon = c.in.month - 1, tm.tm_mday = c.in.day;
    tm.tm_hour = c.in.hours, tm.tm_min = c.in.minutes, tm.tm_sec = c.in.seconds;
    FDATE date{};
    FTIME time{};
    ToFDateTime(tm, date, time);
    // For second 60, plain halving would store 30 and unpack as 60; the expected 58 means 29 is
    // stored.
    EXPECT_EQ(Unpack(date, time), c.out) << c.in;
  }
}

TEST(FileStatus, SecondsConvertInLocalTimeWithClamping) {
  UtcZone utc;
  const struct {
    // At 5e18 seconds either way the year no longer fits the int in std::tm, so localtime has no
    // result to give, yet the date must still land on the nearer end of the range.
    int64_t seconds;
    DateTime out;
  } cases[] = {
      {0, {1980, 1, 1, 0, 0, 0}},
      {-5'000'000'000'000'000'000, {1980, 1, 1, 0, 0, 0}},
      {315532800, {1980, 1, 1, 0, 0, 0}},            // 1980-01-01 00:00:00 UTC.
      {826855511, {1996, 3, 15, 2, 5, 10}},          // 1996-03-15 02:05:11 UTC.
      {4354819199, {2107, 12, 31, 23, 59, 58}},      // 2107-12-31 23:59:59 UTC.
      {4354819200, {2107, 12, 31, 23, 59, 58}},      // 2108-01-01 00:00:00 UTC.
      {5'000'000'000'000'000'000, {2107, 12, 31, 23, 59, 58}},
  };
  for (const auto& c : cases) {
    FDATE date{};
    FTIME time{};
    SecondsToFDateTime(c.seconds, date, time);
    EXPECT_EQ(Unpack(date, time), c.out) << c.seconds;
  }
}

TEST(FileStatus, CreationUsesTheBirthTimeOnlyWhereTheFileSystemKeepsOne) {
  const struct {
    unsigned mask;
    int64_t birth;
    int64_t expected;
  } cases[] = {
      {STATX_BASIC_STATS | STATX_BTIME, 1000, 1000},
      {STATX_BASIC_STATS, 1000, 2000},          // No birth time reported.
      {STATX_BASIC_STATS | STATX_BTIME, 0, 2000},  // Reported, but empty.
  };
  for (const auto& c : cases) {
    struct statx sx {};
    // The mask says which fields the kernel filled in. Birth and modification times differ, so the
    // result shows which one was picked.
    sx.stx_mask = c.mask;
    sx.stx_btime.tv_sec = c.birth;
    sx.stx_mtime.tv_sec = 2000;
    EXPECT_EQ(CreationSeconds(sx), c.expected) << c.mask << " " << c.birth;
  }
}

TEST(FileStatus, DosAttribValuesParseRobustly) {
  const struct {
    std::string value;
    // No value means the text was not understood, which differs from 0: "0x10" parses, but its
    // only bit is not one of those reported.
    std::optional<ULONG> bits;
  } cases[] = {
      {"0x21", 0x21},
      {std::string("0x20\0", 5), 0x20},
      {std::string("0x22\0\x03\x00\x01garbage", 13), 0x22},
      {"0X7", 0x07},
      {"0xff", 0x27},  // Only read-only, hidden, system and archive are reported.
      {"0x10", 0x00},
      {"0x00000001", 0x01},
      {"0x000000001", std::nullopt},  // More than eight digits.
      {"0x", std::nullopt},
      {"0xg", std::nullopt},
      {"21", std::nullopt},
      {"", std::nullopt},
      {std::string("\x00\x00\x03\x00", 4), std::nullopt},
  };
  // Strings built with an explicit length keep their embedded NULs; the digits end at the first
  // one and the binary tail is ignored.
  for (const auto& c : cases) EXPECT_EQ(ParseDosAttrib(c.value), c.bits) << c.value;
}

TEST(FileStatus, DefaultAttributesComeFromModeAndName) {
  const struct {
    mode_t mode;
    const char* name;
    ULONG bits;
  } cases[] = {
      {S_IFREG | 0644, "notes.txt", FILE_ARCHIVED},
      {S_IFREG | 0444, "notes.txt", FILE_ARCHIVED | FILE_READONLY},
      {S_IFREG | 0466, "notes.txt", FILE_ARCHIVED | FILE_READONLY},  // Others may write; the owner may not.
      {S_IFREG | 0600, ".profile", FILE_ARCHIVED | FILE_HIDDEN},
      {S_IFREG | 0400, ".secret", FILE_ARCHIVED | FILE_HIDDEN | FILE_READONLY},
  };
  for (const auto& c : cases) EXPECT_EQ(DefaultAttributes(c.mode, c.name), c.bits) << c.name;
}

TEST(FileStatus, ListSizeFollowsTheClassicLayout) {
  EXPECT_EQ(EaListSize({}), 4u);
  EXPECT_EQ(EaListSize({{"a", 3}}), 4u + 4 + 1 + 1 + 3);
  EXPECT_EQ(EaListSize({{"comment", 0}, {"mime_type", 10}}), 4u + (4 + 7 + 1) + (4 + 9 + 1 + 10));
  // The true total is 0xFFFFFFFF plus 10 bytes of overhead, which would wrap to 9 in 32 bits, so
  // the size must stop at the maximum.
  EXPECT_EQ(EaListSize({{"x", 0xFFFFFFFFull}}), 0xFFFFFFFFu);
}

// A file whose attribute names pass the host's 64 KiB listing limit keeps its DOS
// attributes (read by name) and reports a list size of at least that limit.
TEST(FileStatus, AttributeNamesBeyondTheListingLimitLoseNothing) {
  const XattrSource tooMany{
      [](int, char*, size_t) -> ssize_t {
        errno = E2BIG;
        return -1;
      },
      [](int, const char* name, void* value, size_t size) -> ssize_t {
        if (std::string_view(name) != "user.DOSATTRIB") {
          errno = ENODATA;
          return -1;
        }
        // Copies only into a buffer with room, and returns the length either way, as getxattr does
        // for a size query. No NUL is added.
        if (size >= 4) std::memcpy(value, "0x23", 4);
        return 4;
      }};
  const EaSummary summary = ReadEaSummary(-1, tooMany);
  EXPECT_FALSE(summary.listComplete);
  EXPECT_EQ(summary.dosAttrib, FILE_READONLY | FILE_HIDDEN | FILE_ARCHIVED);
  // 0x10004 is the 65536 bytes of the limit plus the 4 bytes that an empty list takes.
  EXPECT_GE(summary.cbList, 0x10004u);

  const XattrSource listed{
      [](int, char* names, size_t size) -> ssize_t {
        // The array size counts the literal's closing NUL, so the last name is terminated like the
        // others.
        static const char kNames[] = "user.DOSATTRIB\0user.a\0trusted.x";
        if (size == 0) return sizeof kNames;
        std::memcpy(names, kNames, sizeof kNames);
        return sizeof kNames;
      },
      [](int, const char* name, void*, size_t) -> ssize_t { return std::string_view(name) == "user.a" ? 3 : 4; }};
  const EaSummary small = ReadEaSummary(-1, listed);
  EXPECT_TRUE(small.listComplete);
  // Only user.a counts, giving 4 + 4 + 1 + 1 + 3 = 13 bytes; the DOSATTRIB entry and the name
  // outside "user." add nothing.
  EXPECT_EQ(small.cbList, EaListSize({{"a", 3}}));
}

TEST(FileStatus, LevelTwoClampsSizesToThirtyTwoBits) {
  FILESTATUS4L big{};
  // This is 0x140000000, which plain truncation would turn into 0x40000000, a believable but wrong
  // size.
  big.cbFile = 5LL << 30;
  big.cbFileAlloc = 0xFFFFFFFFLL;
  big.attrFile = FILE_ARCHIVED;
  big.cbList = 17;
  const FILESTATUS4 small = ToLevel2(big);
  EXPECT_EQ(small.cbFile, 0xFFFFFFFFu);
  EXPECT_EQ(small.cbFileAlloc, 0xFFFFFFFFu);
  EXPECT_EQ(small.attrFile, FILE_ARCHIVED);
  EXPECT_EQ(small.cbList, 17u);
}
