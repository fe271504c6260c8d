// Directory searches through DOS names: patterns and their case, the may-have and
// must-have attribute filter, packed records, handles, and the failures.
#include <sys/stat.h>
#include <sys/xattr.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/dir_search.h"
#include "platform/dos/dos_api.h"
#include "platform/dos/dos_names.h"
#include "tests/platform/dos/temp_dir.h"

using namespace zoriva::dos;
using zoriva::test::TempDir;

namespace {

// Checks directory searches against a small host folder mapped as drive D:. FindAll runs a whole
// search for a test: it opens a handle with DosFindFirst, walks the packed records in the buffer,
// calls DosFindNext until ERROR_NO_MORE_FILES and closes the handle, so a test can compare plain
// lists of names. Cases about refused calls, a buffer that is too small or the fixed HDIR_SYSTEM
// handle use the API directly. The pattern matcher is tested at the end on bare strings, without a
// folder.
const std::string kEuroName = "price\xE2\x82\xAC.txt";  // Needs an alias.

class DosFind : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Write("Docs/Notes.TXT", "notes");
    d.Write("Docs/readme", "r");
    d.Write("Docs/a.c", "12345");
    d.Write("Docs/.hidden", "h");
    d.Write("Docs/" + kEuroName, "e");
    d.Write("Docs/caf\xC3\xA9.txt", "c");  // é is in code page 437.
    d.Write("Docs/sys.bin", "s");
    // The attribute is stored as text, four characters without the terminator. 0x24 is 0x20
    // (archived) plus 0x04 (system), which RecordsCarryAttributesAndSizes expects back. The host
    // file system must support user extended attributes, or the test stops here.
    ASSERT_EQ(setxattr((d / "Docs/sys.bin").c_str(), "user.DOSATTRIB", "0x24", 4, 0), 0);
    d.MakeDir("Docs/Sub");
    // A FIFO is neither a regular file nor a directory. The filter cases expect it only in
    // searches that allow FILE_SYSTEM.
    ASSERT_EQ(mkfifo((d / "Docs/pipe").c_str(), 0600), 0);
    ASSERT_TRUE(MapDrive('D', d.path()));
  }

  zoriva::test::DriveTableGuard guard;
  TempDir d;
};

// names and attributes run in parallel: index i in both is the same entry. rc holds only a failure
// of DosFindFirst; a later failure shows up as a failed expectation inside FindAll.
struct Found {
  std::vector<std::string> names;
  std::vector<ULONG> attributes;
  APIRET rc = NO_ERROR;
};

// Every entry a search finds, taking them count at a time through a buffer of cbBuf.
Found FindAll(const char* searchPath, ULONG attributes, ULONG count = 100, ULONG cbBuf = 64 * 1024) {
  Found found;
  std::vector<unsigned char> buffer(cbBuf);
  // HDIR_CREATE asks for a new handle, which DosFindFirst writes back here for the later calls.
  HDIR hdir = HDIR_CREATE;
  ULONG got = count;
  APIRET rc = DosFindFirst(searchPath, &hdir, attributes, buffer.data(), cbBuf, &got, FIL_STANDARD);
  if (rc != NO_ERROR) {
    found.rc = rc;
    return found;
  }
  // The bound turns a search that never ends into a failed check of rc below instead of a hang.
  for (int guard = 0; rc == NO_ERROR && guard < 1000; ++guard) {
    const unsigned char* at = buffer.data();
    for (ULONG i = 0; i < got; ++i) {
      const auto* record = reinterpret_cast<const FILEFINDBUF3*>(at);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(record) % 4, 0u);
      // Reading achName up to its null must give cchName characters, so this checks both the
      // terminator and the stored length.
      EXPECT_EQ(std::string(record->achName).size(), record->cchName);
      found.names.emplace_back(record->achName, record->cchName);
      found.attributes.push_back(record->attrFile);
      // Only the last record of a buffer has offset 0. With three records, the first two must
      // point onwards and the third must not.
      EXPECT_EQ(record->oNextEntryOffset == 0, i + 1 == got) << record->achName;
      at += record->oNextEntryOffset;
    }
    // The count goes in as the number wanted and comes out as the number delivered, so it is set
    // again before each call; otherwise one short delivery would shrink all later requests.
    got = count;
    rc = DosFindNext(hdir, buffer.data(), cbBuf, &got);
  }
  EXPECT_EQ(rc, ERROR_NO_MORE_FILES);
  EXPECT_EQ(DosFindClose(hdir), NO_ERROR);
  // Closing a second time must fail, which shows that the first close really gave up the handle.
  EXPECT_EQ(DosFindClose(hdir), ERROR_INVALID_HANDLE);
  return found;
}

using Names = std::vector<std::string>;

// May-have bits let extra entries in and never keep normal files out: FILE_HIDDEN adds .hidden to
// the plain list. MUST_HAVE_DIRECTORY works the other way and leaves just ".", ".." and Sub. The
// alias sorts by its host name, so it stands after pipe and before readme.
TEST_F(DosFind, PatternsAndAttributeFilter) {
  const std::string alias = AliasOf(kEuroName);
  constexpr ULONG kAll = FILE_DIRECTORY | FILE_HIDDEN | FILE_SYSTEM;
  const struct {
    std::string searchPath;
    ULONG attributes;
    Names names;  // In byte order of the host names, "." and ".." first.
  } cases[] = {
      {"D:\\Docs\\*", FILE_NORMAL, {"Notes.TXT", "a.c", "caf\x82.txt", alias, "readme"}},
      {"D:\\DOCS\\*.*", FILE_DIRECTORY, {".", "..", "Notes.TXT", "Sub", "a.c", "caf\x82.txt", alias, "readme"}},
      {"D:\\Docs\\*", kAll, {".", "..", ".hidden", "Notes.TXT", "Sub", "a.c", "caf\x82.txt", "pipe", alias, "readme", "sys.bin"}},
      {"d:/docs/*.txt", FILE_NORMAL, {"Notes.TXT", "caf\x82.txt", alias}},
      {"D:\\Docs\\?.C", FILE_NORMAL, {"a.c"}},
      {"D:\\Docs\\README.*", FILE_NORMAL, {"readme"}},  // ".*" also takes no extension.
      {"D:\\Docs\\PRICE~*", FILE_NORMAL, {alias}},
      {"D:\\Docs\\" + alias, FILE_NORMAL, {alias}},
      {"D:\\Docs\\*", FILE_HIDDEN, {".hidden", "Notes.TXT", "a.c", "caf\x82.txt", alias, "readme"}},
      {"D:\\Docs\\*", FILE_SYSTEM, {"Notes.TXT", "a.c", "caf\x82.txt", "pipe", alias, "readme", "sys.bin"}},
      {"D:\\Docs\\*", kAll | MUST_HAVE_DIRECTORY, {".", "..", "Sub"}},
      {"D:\\*", FILE_DIRECTORY, {"Docs"}},  // No "." or ".." at a drive's root.
  };
  for (const auto& c : cases) {
    const Found found = FindAll(c.searchPath.c_str(), c.attributes);
    EXPECT_EQ(found.rc, NO_ERROR) << c.searchPath;
    EXPECT_EQ(found.names, c.names) << c.searchPath << " attributes " << c.attributes;
  }
}

TEST_F(DosFind, RecordsCarryAttributesAndSizes) {
  const Found found = FindAll("D:\\Docs\\*", FILE_DIRECTORY | FILE_SYSTEM | FILE_HIDDEN);
  auto attributesOf = [&](const std::string& name) {
    for (size_t i = 0; i < found.names.size(); ++i)
      if (found.names[i] == name) return found.attributes[i];
    return ULONG{0xDEAD};
  };
  EXPECT_EQ(attributesOf("Sub"), FILE_DIRECTORY);
  EXPECT_EQ(attributesOf("a.c"), FILE_ARCHIVED);
  // SetUp stores no attribute for this file; the hidden bit comes from the leading dot of its
  // name.
  EXPECT_EQ(attributesOf(".hidden"), FILE_ARCHIVED | FILE_HIDDEN);
  EXPECT_EQ(attributesOf("sys.bin"), FILE_ARCHIVED | FILE_SYSTEM);
  EXPECT_EQ(attributesOf("pipe") & FILE_SYSTEM, FILE_SYSTEM);

  FILEFINDBUF3 record{};
  // HDIR_SYSTEM is a fixed handle the caller may name without asking for a new one, so the value
  // must come back unchanged.
  HDIR hdir = HDIR_SYSTEM;
  ULONG count = 1;
  ASSERT_EQ(DosFindFirst("D:\\Docs\\A.C", &hdir, FILE_NORMAL, &record, sizeof record, &count, FIL_STANDARD), NO_ERROR);
  EXPECT_EQ(hdir, HDIR_SYSTEM);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(record.cbFile, 5u);
  // The year field counts from 1980, so 40 stands for 2020.
  EXPECT_GE(record.fdateLastWrite.year, 40);  // 2020 or later.
  EXPECT_EQ(DosFindClose(HDIR_SYSTEM), NO_ERROR);
}

// An entry that does not fit in one buffer must be the first of the next call; dropping or
// repeating it would change the list.
TEST_F(DosFind, SmallBuffersAndCountsHandOutEveryEntryOnce) {
  const Names expected = FindAll("D:\\Docs\\*", FILE_DIRECTORY).names;
  // Guards the comparisons below, which would also hold if every search came back empty.
  ASSERT_EQ(expected.size(), 8u);
  EXPECT_EQ(FindAll("D:\\Docs\\*", FILE_DIRECTORY, 1).names, expected);
  // Eight entries taken three at a time come as 3, 3 and 2, so the last delivery is smaller than
  // the request.
  EXPECT_EQ(FindAll("D:\\Docs\\*", FILE_DIRECTORY, 3).names, expected);
  // Room for about two records a call.
  EXPECT_EQ(FindAll("D:\\Docs\\*", FILE_DIRECTORY, 100, 2 * PackedFindRecordSize(9)).names, expected);
}

TEST_F(DosFind, Failures) {
  unsigned char buffer[4096];
  const struct {
    const char* searchPath;
    ULONG level;
    APIRET rc;
  } cases[] = {
      {"D:\\Docs\\*.none", FIL_STANDARD, ERROR_NO_MORE_FILES},
      {"D:\\Nowhere\\*", FIL_STANDARD, ERROR_PATH_NOT_FOUND},
      {"D:\\Docs\\a.c\\*", FIL_STANDARD, ERROR_PATH_NOT_FOUND},
      {"Q:\\*", FIL_STANDARD, ERROR_INVALID_DRIVE},
      {"D:\\Docs\\", FIL_STANDARD, ERROR_PATH_NOT_FOUND},
      {"D:\\Docs\\*", FIL_QUERYEASIZE, ERROR_INVALID_LEVEL},
  };
  for (const auto& c : cases) {
    HDIR hdir = HDIR_CREATE;
    ULONG count = 10;
    EXPECT_EQ(DosFindFirst(c.searchPath, &hdir, FILE_DIRECTORY, buffer, sizeof buffer, &count, c.level), c.rc) << c.searchPath;
    // The handle variable must still hold its input value, so a caller has nothing to close after
    // these failures.
    EXPECT_EQ(hdir, HDIR_CREATE) << "no handle is kept for " << c.searchPath;
  }
  // Not even one record fits: the search stays open for a larger buffer.
  HDIR hdir = HDIR_CREATE;
  ULONG count = 1;
  ASSERT_EQ(DosFindFirst("D:\\Docs\\*", &hdir, FILE_NORMAL, buffer, 8, &count, FIL_STANDARD), ERROR_BUFFER_OVERFLOW);
  count = 1;
  // The entry that did not fit was not consumed: the larger buffer receives Notes.TXT, the first
  // match, and not the second one.
  EXPECT_EQ(DosFindNext(hdir, buffer, sizeof buffer, &count), NO_ERROR);
  EXPECT_STREQ(reinterpret_cast<FILEFINDBUF3*>(buffer)->achName, "Notes.TXT");
  EXPECT_EQ(DosFindClose(hdir), NO_ERROR);
  count = 1;
  EXPECT_EQ(DosFindNext(hdir, buffer, sizeof buffer, &count), ERROR_INVALID_HANDLE);
  hdir = 0x4242;
  EXPECT_EQ(DosFindFirst("D:\\Docs\\*", &hdir, FILE_NORMAL, buffer, sizeof buffer, &count, FIL_STANDARD),
            ERROR_INVALID_HANDLE);
}

TEST_F(DosFind, CurrentDirectoryAndBareDrive) {
  // Disk numbers start with A: as 1, so 4 is D:. It must be current before the next call, whose
  // path names no drive.
  ASSERT_EQ(DosSetDefaultDisk(4), NO_ERROR);
  ASSERT_EQ(DosSetCurrentDir("\\Docs"), NO_ERROR);
  EXPECT_EQ(FindAll("*.c", FILE_NORMAL).names, Names{"a.c"});
  // Without a backslash after the colon, the search starts in D's current directory, not at its
  // root.
  EXPECT_EQ(FindAll("D:*.c", FILE_NORMAL).names, Names{"a.c"});
  EXPECT_EQ(FindAll("..\\D*", FILE_DIRECTORY).names, Names{"Docs"});
}

}  // namespace

// Names are compared as bytes with ASCII case ignored, so 0x82 and 0x90 stay different. "?" takes
// exactly one character, which is why "A?C" refuses "ac". The row with the long run of stars is
// about time: a matcher that tries every split between the stars would practically never finish on
// 200 letters.
TEST(DosPattern, MatchesLikeDos) {
  const struct {
    std::string pattern;
    std::string name;
    bool matches;
  } cases[] = {
      {"*", "anything.txt", true},   {"*", "", true},          {"*.*", "noext", true},
      {"*.TXT", "a.txt", true},      {"*.TXT", "a.txt.bak", false}, {"A?C", "abc", true},
      {"A?C", "ac", false},          {"*a*b*c", "xxaxxbxxc", true}, {"*a*b*c", "xxaxxcxxb", false},
      {"\x82*", "\x82t\x82", true},  {"\x82*", "\x90t", false},     {"a*.*", "a.b.c", true},
      {"****************************z", std::string(200, 'a'), false},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesDosPattern(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
}
