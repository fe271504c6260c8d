// The information line: field order, padding, the date and time fields, the EA figure,
// the attribute characters and sizes beyond 32 bits.
#include <gtest/gtest.h>

#include <string>

#include "browser/file_info_text.h"

namespace {

// Fills a FILESTATUS4L from each table row, formats it with FormatFileInfoText and compares the
// whole line with the expected text. A second test gives the formatter a buffer too short for the
// line. The year is an offset from 1980 and twosecs counts pairs of seconds, so 16 prints as 1996
// and 5 as second 10.
struct InfoCase {
  const char* name;
  LONGLONG cbFile;
  // The line shows half of this, rounded down: 4 and 5 both give "EA: 2 B", and 0xFFFFFFFF gives
  // 2147483647.
  ULONG cbList;
  USHORT day, month, year;
  USHORT hours, minutes, twosecs;
  // The characters stand in the fixed order A, -, H, R, S; the second stays a dash even with
  // FILE_DIRECTORY set.
  ULONG attr;
  const char* expected;
};

TEST(FormatFileInfoText, Cases) {
  const InfoCase cases[] = {
      {"typical", 1234, 4, 15, 3, 16, 14, 5, 5, FILE_ARCHIVED | FILE_READONLY,
       "Size: 1234 B, EA: 2 B, Created: 15/03/1996 - 14:05:10, Attrib.: A--R-"},
      {"odd EA size and last two seconds", 0, 5, 31, 12, 0, 23, 59, 29, 0,
       "Size: 0 B, EA: 2 B, Created: 31/12/1980 - 23:59:58, Attrib.: -----"},
      {"all zero", 0, 0, 0, 0, 0, 0, 0, 0, 0,
       "Size: 0 B, EA: 0 B, Created: 00/00/1980 - 00:00:00, Attrib.: -----"},
      {"largest year, all attributes", 7, 0, 1, 1, 127, 0, 0, 0,
       FILE_ARCHIVED | FILE_HIDDEN | FILE_READONLY | FILE_SYSTEM | FILE_DIRECTORY,
       "Size: 7 B, EA: 0 B, Created: 01/01/2107 - 00:00:00, Attrib.: A-HRS"},
      {"hidden and system only", 1, 0, 1, 1, 0, 0, 0, 0, FILE_HIDDEN | FILE_SYSTEM,
       "Size: 1 B, EA: 0 B, Created: 01/01/1980 - 00:00:00, Attrib.: --H-S"},
      {"largest EA list", 0, 0xFFFFFFFF, 1, 1, 0, 0, 0, 0, 0,
       "Size: 0 B, EA: 2147483647 B, Created: 01/01/1980 - 00:00:00, Attrib.: -----"},
      {"2 GiB", 2147483648LL, 0, 1, 1, 0, 0, 0, 0, 0,
       "Size: 2147483648 B, EA: 0 B, Created: 01/01/1980 - 00:00:00, Attrib.: -----"},
      {"5 GiB", 5368709120LL, 0, 1, 1, 0, 0, 0, 0, 0,
       "Size: 5368709120 B, EA: 0 B, Created: 01/01/1980 - 00:00:00, Attrib.: -----"},
  };
  for (const InfoCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Zeroing the structure leaves no field undefined that the row does not set.
    FILESTATUS4L info{};
    info.cbFile = c.cbFile;
    info.cbList = c.cbList;
    info.fdateCreation.day = c.day;
    info.fdateCreation.month = c.month;
    info.fdateCreation.year = c.year;
    info.ftimeCreation.hours = c.hours;
    info.ftimeCreation.minutes = c.minutes;
    info.ftimeCreation.twosecs = c.twosecs;
    info.attrFile = c.attr;
    char szLine[CCH_FILE_INFO_TEXT];
    FormatFileInfoText(szLine, sizeof szLine, &info);
    EXPECT_STREQ(szLine, c.expected);
  }
}

TEST(FormatFileInfoText, SmallBufferIsCutAndTerminated) {
  FILESTATUS4L info{};
  // Twelve bytes hold eleven characters and the terminating NUL, so the text ends right after the
  // first comma and blank.
  char szLine[12];
  FormatFileInfoText(szLine, sizeof szLine, &info);
  EXPECT_STREQ(szLine, "Size: 0 B, ");
}

}  // namespace
