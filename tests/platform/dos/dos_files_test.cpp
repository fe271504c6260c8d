// Read-only files through DOS names: DosFopen, DosOpen/DosRead/DosClose and the
// information query with real host data, special files failing like missing ones.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/dos/beep_recorder.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/dos_api.h"
#include "platform/dos/file_handle_table.h"
#include "platform/dos/file_status.h"
#include "platform/dos/host_file.h"
#include "platform/dos/host_file_info.h"
#include "tests/platform/dos/as_nobody.h"
#include "tests/platform/dos/temp_dir.h"

using namespace zoriva::dos;
using zoriva::test::TempDir;

namespace {

// Opens an existing file and fails on a missing one, so a lookup with these flags cannot create
// anything. The refusal table below swaps in other flags and modes one at a time.
constexpr ULONG kOpenFlags = OPEN_ACTION_FAIL_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS;
constexpr ULONG kOpenMode = OPEN_FLAGS_NOINHERIT | OPEN_SHARE_DENYNONE | OPEN_ACCESS_READONLY;
// The length is passed because the text holds a NUL, which would otherwise end it after four
// bytes. CR LF and 0x1A would show up any text-mode translation, and 0xFF any mix-up of a byte
// with EOF.
const std::string kBinary("A\r\nB\0\x1A\xFF\n", 8);

// Each test gets a fresh folder mapped as D: and the host's /dev as V:, so regular files, a
// directory, a FIFO and devices can all be asked for by DOS names.
class DosFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Write("Docs/Data.bin", kBinary);
    d.Write("Docs/.hidden", "h");
    d.MakeDir("Docs/Sub");
    // Nothing holds this FIFO open, so a plain blocking open for reading would wait for ever.
    // Tests that name it also check that the open does not wait.
    ASSERT_EQ(mkfifo((d / "Docs/pipe").c_str(), 0600), 0);
    ASSERT_TRUE(MapDrive('D', d.path()));
    ASSERT_TRUE(MapDrive('V', "/dev"));
  }
  // Drops the action value; a test that needs it calls DosOpen itself. The defaults are the one
  // combination the tests expect to succeed on a regular file.
  APIRET Open(const char* name, HFILE& handle, ULONG flags = kOpenFlags, ULONG mode = kOpenMode) {
    ULONG action = 0;
    return DosOpen(name, &handle, &action, 0, FILE_NORMAL, flags, mode, nullptr);
  }
  // Runs a level 12 query through a short-lived handle. A failed open returns its own code and
  // leaves info alone; otherwise the query's code is returned after the handle is closed, so a
  // failing query leaks nothing.
  APIRET Info(const char* name, FILESTATUS4L& info) {
    HFILE handle = 0;
    if (const APIRET rc = Open(name, handle); rc != NO_ERROR) return rc;
    const APIRET rc = DosQueryFileInfo(handle, FIL_QUERYEASIZEL, &info, sizeof info);
    EXPECT_EQ(DosClose(handle), NO_ERROR);
    return rc;
  }
  zoriva::test::DriveTableGuard guard;
  TempDir d;
};

// True when the folder's file system keeps user extended attributes.
bool SupportsUserXattrs(const std::string& file) {
  // Asks by trying, since support depends on the file system under the temporary folder. The probe
  // is removed at once because a leftover attribute would add to the list size that the tests
  // compare.
  if (setxattr(file.c_str(), "user.zoriva_probe", "1", 1, 0) != 0) return false;
  removexattr(file.c_str(), "user.zoriva_probe");
  return true;
}

}  // namespace

TEST_F(DosFiles, FopenReadsRegularFilesInBinaryOnly) {
  const struct {
    const char* name;
    const char* mode;
    // The errno expected from a refused open. Writing modes give EACCES, an unknown mode letter
    // EINVAL, and whatever is not a reachable regular file ENOENT.
    int error;  // 0: opens.
  } cases[] = {
      {"D:\\DOCS\\DATA.BIN", "r", 0},
      {"D:\\docs\\data.bin", "rb", 0},
      {"D:\\Docs\\Data.bin", "rt", 0},
      {"D:\\Docs\\Data.bin", "w", EACCES},
      {"D:\\Docs\\Data.bin", "a", EACCES},
      {"D:\\Docs\\Data.bin", "r+", EACCES},
      {"D:\\Docs\\Data.bin", "rb+", EACCES},
      {"D:\\Docs\\Data.bin", "x", EINVAL},
      {"D:\\Docs\\Missing", "r", ENOENT},
      {"D:\\Docs\\Sub", "r", ENOENT},        // A directory.
      {"D:\\Docs\\pipe", "r", ENOENT},       // A FIFO with no writer: must not block.
      {"V:\\null", "r", ENOENT},             // A device.
      {"D:\\Nodir\\Data.bin", "r", ENOENT},
      {"Q:\\x", "r", ENOENT},
      {"", "r", ENOENT},
  };
  for (const auto& c : cases) {
    // Cleared for each row, so a value left by the row before cannot pass for this one's error.
    errno = 0;
    FILE* f = DosFopen(c.name, c.mode);
    if (c.error == 0) {
      ASSERT_NE(f, nullptr) << c.name << " " << c.mode;
      char buffer[32];
      // The buffer is larger than the eight bytes expected, so extra bytes from a translated line
      // end would be seen as well as missing ones. fread fills it before the string is built from
      // the count it returns.
      EXPECT_EQ(std::string(buffer, fread(buffer, 1, sizeof buffer, f)), kBinary);
      fclose(f);
    } else {
      EXPECT_EQ(f, nullptr) << c.name << " " << c.mode;
      EXPECT_EQ(errno, c.error) << c.name << " " << c.mode;
      if (f) fclose(f);
    }
  }
  EXPECT_EQ(d.Read("Docs/Data.bin"), kBinary) << "a refused writing mode changed the file";
}

TEST_F(DosFiles, AliasesAndOtherCaseOpenTheRealFile) {
  const std::string euro = "\xE2\x82\xAC \xC3\xA9t\xC3\xA9.txt";  // "€ été.txt": no code page 437 form.
  d.Write("Docs/" + euro, "summer");
  // The alias stands in for a name that code page 437 cannot spell. The folder part is in capitals
  // as well, so case-blind lookup and alias lookup have to work in one path.
  const std::string alias = "D:\\DOCS\\" + AliasOf(euro);
  for (const std::string& name : {alias, std::string("D:\\docs\\data.BIN")}) {
    FILE* f = DosFopen(name.c_str(), "r");
    ASSERT_NE(f, nullptr) << name;
    char buffer[16];
    const size_t got = fread(buffer, 1, sizeof buffer, f);
    fclose(f);
    EXPECT_EQ(std::string(buffer, got), name == alias ? "summer" : kBinary) << name;
  }
}

// Both ways of opening refuse a file the user may not read; returns a description of
// what went wrong, empty when both refused it as they should.
std::string RefusesUnreadable(const char* name) {
  // Gathers faults as text instead of using test assertions, because it may run in a forked child:
  // a failure recorded there would be lost at _exit, and only the exit status gets back to the
  // parent.
  std::string faults;
  HFILE handle = 0;
  ULONG action = 0;
  if (DosOpen(name, &handle, &action, 0, FILE_NORMAL, kOpenFlags, kOpenMode, nullptr) != ERROR_ACCESS_DENIED)
    faults += "DosOpen did not answer ERROR_ACCESS_DENIED; ";
  errno = 0;
  if (DosFopen(name, "r") != nullptr || errno != EACCES) faults += "DosFopen did not fail with EACCES; ";
  return faults;
}

// Two names whose short hashes once met at one alias now each open their own file; an
// alias that a second name also answers to (here a plain name equal to it but for the
// letter case) opens neither.
TEST_F(DosFiles, AliasesNeverOpenTheWrongFile) {
  const std::string cat = "\xF0\x9F\x98\xBA\xF0\x9F\x98\xA4\xF0\x9F\x98\x85\xF0\x9F\x98\x82.txt";
  const std::string face = "\xF0\x9F\x98\x8D\xF0\x9F\x98\xA2\xF0\x9F\x98\x88\xF0\x9F\x98\xB2.txt";
  d.Write("Docs/" + cat, "cat");
  d.Write("Docs/" + face, "face");
  // The rest of the test means something only if the two aliases differ; each must then lead to
  // its own file's bytes.
  ASSERT_NE(AliasOf(cat), AliasOf(face));
  for (const auto& [host, bytes] : {std::pair{cat, "cat"}, std::pair{face, "face"}}) {
    FILE* f = DosFopen(("D:\\Docs\\" + AliasOf(host)).c_str(), "r");
    ASSERT_NE(f, nullptr) << AliasOf(host);
    char buffer[16];
    const size_t got = fread(buffer, 1, sizeof buffer, f);
    fclose(f);
    EXPECT_EQ(std::string(buffer, got), bytes);
  }

  const std::string euro = "x\xE2\x82\xAC.txt";
  d.Write("Docs/" + euro, "euro");
  // The twin is a real file whose name is the alias in capitals. Asked for in another letter case,
  // that spelling fits both the twin and the file the alias was made for.
  std::string twin = AliasOf(euro);
  for (char& c : twin) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  d.Write("Docs/" + twin, "twin");
  std::string asked = AliasOf(euro);
  // A small first letter keeps the request from matching the twin's name exactly, since an exact
  // match would open it. The check below confirms that the two spellings differ.
  asked[0] = 'x';
  ASSERT_NE(asked, twin);
  errno = 0;
  EXPECT_EQ(DosFopen(("D:\\Docs\\" + asked).c_str(), "r"), nullptr) << "an alias two names share opened one";
  // An ambiguous alias fails just as a missing file does.
  EXPECT_EQ(errno, ENOENT);
  // The plain name, written exactly, still opens.
  FILE* f = DosFopen(("D:\\Docs\\" + twin).c_str(), "r");
  ASSERT_NE(f, nullptr);
  fclose(f);
}

// A file that looks regular but would block (a kernel log, a stalled FUSE file; a FIFO
// with a writer that never writes stands in) ends with a read error, never a hang.
TEST_F(DosFiles, ReadsThatWouldBlockFail) {
  const std::string fifo = d / "Docs/pipe";
  // On Linux, O_RDWR opens a FIFO even with no reader, where a non-blocking write-only open would
  // fail with ENXIO. While this descriptor lives, an empty read means "nothing yet" and not end of
  // file.
  const int writer = open(fifo.c_str(), O_RDWR | O_NONBLOCK);  // Keeps a writer without writing.
  ASSERT_GE(writer, 0);
  int error = 0;
  // The accept-all test on the mode lets the FIFO through the type check that refuses it in the
  // ordinary open calls, so the read itself can be tried.
  UniqueFd fd = OpenRegularForReading(fifo, error, [](mode_t) { return true; });
  ASSERT_TRUE(fd.Valid()) << error;
  HFILE handle = 0;
  // The descriptor is moved into the handle table, so from here it is closed through DosClose and
  // not by this variable.
  ASSERT_EQ(FileHandleTable::Process().Add(std::move(fd), fifo, handle), NO_ERROR);
  char buffer[8];
  // Starts at a value no read of eight bytes could give, to show that a failed read sets the count
  // to zero.
  ULONG got = 99;
  EXPECT_EQ(DosRead(handle, buffer, sizeof buffer, &got), ERROR_READ_FAULT);
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(DosClose(handle), NO_ERROR);

  UniqueFd streamFd = OpenRegularForReading(fifo, error, [](mode_t) { return true; });
  ASSERT_TRUE(streamFd.Valid());
  // Release gives up ownership, so fclose is the only close of this descriptor. Without it the
  // descriptor would be closed a second time when streamFd is destroyed.
  FILE* stream = fdopen(streamFd.Release(), "rb");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(fgetc(stream), EOF);
  // fgetc returns EOF both at the end of a file and on an error; only the error flag tells that
  // this read failed.
  EXPECT_TRUE(ferror(stream));
  fclose(stream);
  // Closed last: with no writer left, the reads above would meet a plain end of file and the error
  // path would not be reached.
  close(writer);
}

TEST_F(DosFiles, UnreadableFilesAreRefused) {
  d.Write("Docs/secret", "s");
  ASSERT_EQ(chmod((d / "Docs/secret").c_str(), 0), 0);
  if (getuid() != 0) {
    EXPECT_EQ(RefusesUnreadable("D:\\Docs\\secret"), "");
    return;
  }
  // Root reads files whatever their mode, so the check runs in a child that has given
  // up its privileges; the folders on the way must let that user through.
  ASSERT_EQ(chmod(d.path().c_str(), 0755), 0);
  ASSERT_EQ(chmod((d / "Docs").c_str(), 0755), 0);
  // The fork copies the drive table, so D: still leads to the same folder in the child. Only the
  // pass or fail answer comes back, which is why the faults are reduced to whether the text is
  // empty.
  const zoriva::test::NobodyRun run =
      zoriva::test::RunAsNobody([&] { return RefusesUnreadable("D:\\Docs\\secret").empty(); });
  // Being unable to drop root says nothing about the file calls, so it skips the test instead of
  // failing it.
  if (run == zoriva::test::NobodyRun::kCannotDropRoot) GTEST_SKIP() << "could not give up root privileges";
  EXPECT_EQ(run, zoriva::test::NobodyRun::kPassed) << "an unreadable file was opened";
}

TEST_F(DosFiles, OpenRefusesWritingCreatingAndSpecialFiles) {
  const struct {
    const char* name;
    ULONG flags;
    ULONG mode;
    // A request to write, replace or create is denied; one that forbids an existing file fails as
    // an open. A missing last part gives ERROR_FILE_NOT_FOUND, a missing folder on the way
    // ERROR_PATH_NOT_FOUND.
    APIRET rc;
  } cases[] = {
      {"D:\\Docs\\Data.bin", kOpenFlags, kOpenMode, NO_ERROR},
      {"D:\\Docs\\Data.bin", kOpenFlags, OPEN_ACCESS_WRITEONLY, ERROR_ACCESS_DENIED},
      {"D:\\Docs\\Data.bin", kOpenFlags, OPEN_ACCESS_READWRITE | OPEN_SHARE_DENYNONE, ERROR_ACCESS_DENIED},
      {"D:\\Docs\\Data.bin", OPEN_ACTION_REPLACE_IF_EXISTS, kOpenMode, ERROR_ACCESS_DENIED},
      {"D:\\Docs\\New.bin", OPEN_ACTION_CREATE_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS, kOpenMode, ERROR_ACCESS_DENIED},
      {"D:\\Docs\\Data.bin", OPEN_ACTION_FAIL_IF_EXISTS, kOpenMode, ERROR_OPEN_FAILED},
      {"D:\\Docs\\Missing", kOpenFlags, kOpenMode, ERROR_FILE_NOT_FOUND},
      {"D:\\Docs\\Sub", kOpenFlags, kOpenMode, ERROR_FILE_NOT_FOUND},
      {"D:\\Docs\\pipe", kOpenFlags, kOpenMode, ERROR_FILE_NOT_FOUND},
      {"V:\\zero", kOpenFlags, kOpenMode, ERROR_FILE_NOT_FOUND},
      {"D:\\Nodir\\Data.bin", kOpenFlags, kOpenMode, ERROR_PATH_NOT_FOUND},
  };
  for (const auto& c : cases) {
    HFILE handle = 0;
    EXPECT_EQ(Open(c.name, handle, c.flags, c.mode), c.rc) << c.name << " " << c.flags << " " << c.mode;
    if (c.rc == NO_ERROR) {
      EXPECT_EQ(DosClose(handle), NO_ERROR);
    }
  }
  // A refused request must also leave no trace: no new file here, and unchanged bytes below.
  EXPECT_FALSE(std::filesystem::exists(d / "Docs/New.bin"));
  EXPECT_EQ(d.Read("Docs/Data.bin"), kBinary) << "a refused replacing open changed the file";
}

TEST_F(DosFiles, ReadReturnsTheBytesAndHandlesAreReused) {
  HFILE first = 0, second = 0;
  ULONG action = 0;
  ASSERT_EQ(DosOpen("D:\\Docs\\Data.bin", &first, &action, 0, FILE_NORMAL, kOpenFlags, kOpenMode, nullptr), NO_ERROR);
  EXPECT_EQ(action, FILE_EXISTED);
  ASSERT_EQ(Open("D:\\Docs\\Data.bin", second), NO_ERROR);
  EXPECT_NE(first, second);
  char buffer[5];
  ULONG got = 0;
  // Eight bytes read in fives come as 5, then 3, then 0. The short read and the read at the end
  // both answer NO_ERROR, so a caller finds the end by the count alone.
  ASSERT_EQ(DosRead(first, buffer, 5, &got), NO_ERROR);
  EXPECT_EQ(std::string(buffer, got), kBinary.substr(0, 5));
  ASSERT_EQ(DosRead(first, buffer, 5, &got), NO_ERROR);
  EXPECT_EQ(std::string(buffer, got), kBinary.substr(5));
  ASSERT_EQ(DosRead(first, buffer, 5, &got), NO_ERROR);
  EXPECT_EQ(got, 0u);

  EXPECT_EQ(DosClose(first), NO_ERROR);
  EXPECT_EQ(DosClose(first), ERROR_INVALID_HANDLE);
  EXPECT_EQ(DosRead(first, buffer, 5, &got), ERROR_INVALID_HANDLE);
  // The second handle is still open although the first was closed, so the null buffer is what is
  // refused here.
  EXPECT_EQ(DosRead(second, nullptr, 5, &got), ERROR_INVALID_PARAMETER);
  HFILE third = 0;
  ASSERT_EQ(Open("D:\\Docs\\Data.bin", third), NO_ERROR);
  EXPECT_EQ(third, first);  // The freed number is given out again.
  EXPECT_EQ(DosClose(third), NO_ERROR);
  EXPECT_EQ(DosClose(second), NO_ERROR);
  EXPECT_EQ(DosClose(0), ERROR_INVALID_HANDLE);
}

TEST_F(DosFiles, InformationComesFromTheHostFile) {
  // mtime 1996-03-15 14:05:11 local time; atime a day later.
  std::tm local{};
  // tm_year counts from 1900 and tm_mon from 0, so 96 and 2 mean March 1996.
  local.tm_year = 96, local.tm_mon = 2, local.tm_mday = 15, local.tm_hour = 14, local.tm_min = 5, local.tm_sec = 11;
  // A negative value lets mktime work out daylight saving itself, so the local time comes back the
  // same in any zone.
  local.tm_isdst = -1;
  const time_t mtime = mktime(&local);
  // utimensat takes the access time first and the modification time second.
  const timespec times[2] = {{mtime + 86400, 0}, {mtime, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, (d / "Docs/Data.bin").c_str(), times, 0), 0);
  ASSERT_EQ(chmod((d / "Docs/Data.bin").c_str(), 0444), 0);

  FILESTATUS4L info{};
  ASSERT_EQ(Info("D:\\DOCS\\DATA.BIN", info), NO_ERROR);
  EXPECT_EQ(info.cbFile, static_cast<LONGLONG>(kBinary.size()));
  // DOS dates count years from 1980, so 1996 is stored as 16. Seconds are kept in steps of two, so
  // 11 becomes 5 in twosecs below.
  EXPECT_EQ(info.fdateLastWrite.year, 16);
  EXPECT_EQ(info.fdateLastWrite.month, 3);
  EXPECT_EQ(info.fdateLastWrite.day, 15);
  EXPECT_EQ(info.ftimeLastWrite.hours, 14);
  EXPECT_EQ(info.ftimeLastWrite.minutes, 5);
  EXPECT_EQ(info.ftimeLastWrite.twosecs, 5);
  EXPECT_EQ(info.fdateLastAccess.day, 16);
  // Creation is the birth time where kept (then it is now-ish, after 2020), else mtime.
  struct statx sx {};
  ASSERT_EQ(statx(AT_FDCWD, (d / "Docs/Data.bin").c_str(), 0, STATX_BTIME | STATX_MTIME, &sx), 0);
  FDATE created{};
  FTIME createdTime{};
  // The expected date is made with the same helpers on a fresh statx, so this checks that the
  // query reports that choice of time, not that the helpers choose well.
  SecondsToFDateTime(CreationSeconds(sx), created, createdTime);
  EXPECT_EQ(info.fdateCreation.year, created.year);
  EXPECT_EQ(info.fdateCreation.day, created.day);
  EXPECT_EQ(info.ftimeCreation.minutes, createdTime.minutes);
  if (SupportsUserXattrs(d / "Docs/.hidden")) {
    // With no attributes the list size is 4, the part counted even for an empty list.
    EXPECT_EQ(info.cbList, 4u);
  }
  EXPECT_EQ(info.attrFile, FILE_ARCHIVED | FILE_READONLY);  // From the mode, not from who asks.

  ASSERT_EQ(Info("D:\\Docs\\.hidden", info), NO_ERROR);
  EXPECT_EQ(info.attrFile, FILE_ARCHIVED | FILE_HIDDEN);
}

TEST_F(DosFiles, QueryLevelsAndBufferSizes) {
  // A sparse file of 5 GiB: level 2 clamps its size, level 12 has it whole.
  const std::string big = d / "Docs/big.img";
  {
    const int fd = open(big.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // Extending by ftruncate sets the length without writing data, so the file takes hardly any
    // disk space where sparse files are supported.
    if (ftruncate(fd, 5LL << 30) != 0) {
      close(fd);
      GTEST_SKIP() << "the temporary file system refuses a 5 GiB sparse file";
    }
    close(fd);
  }
  HFILE handle = 0;
  ASSERT_EQ(Open("D:\\Docs\\big.img", handle), NO_ERROR);
  FILESTATUS4 level2{};
  FILESTATUS4L level12{};
  EXPECT_EQ(DosQueryFileInfo(handle, FIL_QUERYEASIZE, &level2, sizeof level2), NO_ERROR);
  // 5 GiB is 5368709120, above the 32-bit limit of 4294967295. The size must stop at that limit;
  // cutting off the high bits would report 1 GiB.
  EXPECT_EQ(level2.cbFile, 0xFFFFFFFFu);
  EXPECT_EQ(DosQueryFileInfo(handle, FIL_QUERYEASIZEL, &level12, sizeof level12), NO_ERROR);
  EXPECT_EQ(level12.cbFile, 5LL << 30);
  EXPECT_EQ(DosQueryFileInfo(handle, FIL_QUERYEASIZE, &level2, sizeof level2 - 1), ERROR_BUFFER_OVERFLOW);
  // The level 12 record is larger than the level 2 one, so the smaller size is refused even though
  // the real buffer would hold it.
  EXPECT_EQ(DosQueryFileInfo(handle, FIL_QUERYEASIZEL, &level12, sizeof level2), ERROR_BUFFER_OVERFLOW);
  EXPECT_EQ(DosQueryFileInfo(handle, FIL_STANDARD, &level12, sizeof level12), ERROR_INVALID_LEVEL);
  EXPECT_EQ(DosQueryFileInfo(handle, FIL_QUERYEASIZE, nullptr, sizeof level2), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(DosClose(handle), NO_ERROR);
  EXPECT_EQ(DosQueryFileInfo(handle, FIL_QUERYEASIZE, &level2, sizeof level2), ERROR_INVALID_HANDLE);
}

TEST_F(DosFiles, ExtendedAttributesGiveListSizeAndDosAttributes) {
  const std::string file = d / "Docs/Data.bin";
  if (!SupportsUserXattrs(file)) GTEST_SKIP() << "the temporary file system keeps no user extended attributes";
  const struct {
    std::vector<std::pair<std::string, std::string>> xattrs;
    // Four bytes for the list, then for each attribute 4, the name without "user.", a NUL and the
    // value. "comment" with "hello" gives 4 + 4 + 7 + 1 + 5 = 21. user.DOSATTRIB is not counted,
    // as it feeds attrFile instead.
    ULONG cbList;
    // A readable user.DOSATTRIB replaces the flags taken from the mode: 0x21 is archived plus
    // read-only, and 0x6 is hidden plus system without archived. Bytes after the NUL are ignored,
    // and text that is no number leaves the mode's answer.
    ULONG attrFile;
  } cases[] = {
      {{}, 4, FILE_ARCHIVED},
      {{{"user.comment", "hello"}}, 4 + 4 + 7 + 1 + 5, FILE_ARCHIVED},
      {{{"user.a", ""}, {"user.mime_type", "text/plain"}}, 4 + (4 + 1 + 1) + (4 + 9 + 1 + 10), FILE_ARCHIVED},
      {{{"user.DOSATTRIB", "0x21"}}, 4, FILE_ARCHIVED | FILE_READONLY},
      {{{"user.DOSATTRIB", std::string("0x6\0\x03\x00", 6)}, {"user.x", "1"}}, 4 + 4 + 1 + 1 + 1,
       FILE_HIDDEN | FILE_SYSTEM},
      {{{"user.DOSATTRIB", "garbage"}}, 4, FILE_ARCHIVED},
  };
  for (const auto& c : cases) {
    // Clears what earlier rows set on the shared file; removing an absent name fails harmlessly. A
    // row with a new attribute name needs that name added here, or it will count in the rows after
    // it.
    for (const char* name : {"user.comment", "user.a", "user.mime_type", "user.DOSATTRIB", "user.x"}) {
      removexattr(file.c_str(), name);
    }
    for (const auto& [name, value] : c.xattrs) {
      ASSERT_EQ(setxattr(file.c_str(), name.c_str(), value.data(), value.size(), 0), 0) << name;
    }
    FILESTATUS4L info{};
    ASSERT_EQ(Info("D:\\Docs\\Data.bin", info), NO_ERROR);
    EXPECT_EQ(info.cbList, c.cbList) << c.xattrs.size();
    EXPECT_EQ(info.attrFile, c.attrFile) << c.xattrs.size();
  }
}

TEST_F(DosFiles, HostPathQueryMatchesTheHandleQuery) {
  FILESTATUS4L byHandle{}, byPath{};
  ASSERT_EQ(Info("D:\\Docs\\Data.bin", byHandle), NO_ERROR);
  ASSERT_EQ(QueryHostFileStatus((d / "Docs/Data.bin").c_str(), &byPath), NO_ERROR);
  // Compares the whole record at once, so a field that only one of the two routes fills in
  // differently is caught.
  EXPECT_EQ(std::memcmp(&byHandle, &byPath, sizeof byPath), 0);
  const struct {
    std::string path;
    APIRET rc;
  } failures[] = {
      {d / "Docs/Missing", ERROR_FILE_NOT_FOUND},
      {d / "Docs/Sub", ERROR_FILE_NOT_FOUND},
      {d / "Docs/pipe", ERROR_FILE_NOT_FOUND},
      {"/dev/null", ERROR_FILE_NOT_FOUND},
      {d / "Docs/Data.bin/x", ERROR_PATH_NOT_FOUND},
      {"", ERROR_FILE_NOT_FOUND},
  };
  for (const auto& f : failures) {
    FILESTATUS4L untouched{};
    // A marker that must survive: on failure the caller's record is not written to.
    untouched.cbList = 99;
    EXPECT_EQ(QueryHostFileStatus(f.path.c_str(), &untouched), f.rc) << f.path;
    EXPECT_EQ(untouched.cbList, 99u) << f.path;
  }
  EXPECT_EQ(QueryHostFileStatus(nullptr, &byPath), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(QueryHostFileStatus("x", nullptr), ERROR_INVALID_PARAMETER);
}

TEST(DosBeep, CallsAreRecordedInOrder) {
  // The recorder is shared by the whole process, so each test empties it before and after to keep
  // other tests' beeps out of its counts.
  BeepRecorder::Process().Clear();
  EXPECT_EQ(DosBeep(440, 100), NO_ERROR);
  EXPECT_EQ(DosBeep(1000, 0), NO_ERROR);
  EXPECT_EQ(BeepRecorder::Process().Calls(), (std::vector<BeepCall>{{440, 100}, {1000, 0}}));
  BeepRecorder::Process().Clear();
  EXPECT_TRUE(BeepRecorder::Process().Calls().empty());
}

TEST(DosBeep, OnlyTheLatestCallsAreKept) {
  BeepRecorder::Process().Clear();
  const ULONG total = BeepRecorder::kKept + 44;
  for (ULONG i = 0; i < total; ++i) DosBeep(100 + i, 1);
  const auto& calls = BeepRecorder::Process().Calls();
  ASSERT_EQ(calls.size(), BeepRecorder::kKept);
  // The frequency numbers the calls: 44 more are made than are kept, so calls 0 to 43 drop out and
  // the oldest one left is call 44, at 144.
  EXPECT_EQ(calls.front().frequency, 100u + 44u);
  EXPECT_EQ(calls.back().frequency, 100u + total - 1);
  BeepRecorder::Process().Clear();
}

// Reading through DosFopen leaves the access time alone where the system allows it; a
// reader who does not own the file (which may not ask for that) still opens it.
TEST_F(DosFiles, ReadingKeepsTheAccessTimeAndOthersFilesStillOpen) {
  const std::string host = d / "Docs/Data.bin";
  // An access time this old, and no newer than the modification time, is one that a relatime mount
  // would update on an ordinary read. Finding it unchanged afterwards is therefore a real check
  // there.
  const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, host.c_str(), old, 0), 0);
  auto readAll = [] {
    FILE* f = DosFopen("D:\\Docs\\Data.bin", "rb");
    // A marker text keeps a failed open apart from an empty file, and it cannot equal the expected
    // bytes.
    if (f == nullptr) return std::string("<not opened>");
    std::string bytes;
    // The result is kept as an int so that the 0xFF byte in the data is not taken for EOF, which
    // would end the loop one byte early.
    for (int c; (c = std::fgetc(f)) != EOF;) bytes += static_cast<char>(c);
    std::fclose(f);
    return bytes;
  };
  EXPECT_EQ(readAll(), kBinary);
  struct stat st {};
  ASSERT_EQ(stat(host.c_str(), &st), 0);
  EXPECT_EQ(st.st_atim.tv_sec, 1000000000);
  // Without root there is no way to become another user, so the second half is left out.
  if (getuid() != 0) return;
  // As another user: the file stays readable to all.
  ASSERT_EQ(chmod(d.path().c_str(), 0755), 0);
  ASSERT_EQ(chmod((d / "Docs").c_str(), 0755), 0);
  ASSERT_EQ(chmod(host.c_str(), 0644), 0);
  // The child does not own the file, and Linux lets only the owner or a privileged process open
  // with O_NOATIME. The bytes must still arrive, though the access time may then change.
  const zoriva::test::NobodyRun run = zoriva::test::RunAsNobody([&] { return readAll() == kBinary; });
  if (run == zoriva::test::NobodyRun::kCannotDropRoot) GTEST_SKIP() << "could not give up root privileges";
  EXPECT_EQ(run, zoriva::test::NobodyRun::kPassed) << "a file of another owner was not read";
}
