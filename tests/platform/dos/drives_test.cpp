// The default drive, per-drive current directories, and the drive table's default
// and test mappings.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dos/dos_api.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/drive_table.h"
#include "tests/platform/dos/temp_dir.h"

using namespace zoriva::dos;
using zoriva::test::CurrentDir;
using zoriva::test::CurrentDisk;
using zoriva::test::TempDir;

namespace {

// Checks the current disk and the current directory of each drive, as set and queried through the
// DOS calls. Both are state shared between calls, so the tests map D: to a temporary folder,
// change the state with DosSetDefaultDisk or DosSetCurrentDir, and read it back through
// CurrentDisk, CurrentDir or a resolved relative path. Disk numbers count from A: as 1, making C:
// 3 and D: 4, and CurrentDir takes 0 for the current drive.
class Drives : public ::testing::Test {
 protected:
  void SetUp() override {
    dDrive.MakeDir("BASE/X");
    dDrive.MakeDir("DOCS");
    dDrive.Write("FILE.TXT", "x");
    ASSERT_TRUE(MapDrive('D', dDrive.path()));
  }
  zoriva::test::DriveTableGuard guard;
  TempDir dDrive;
};

}  // namespace

TEST(DriveDefaults, CIsTheHostRootWithTheHostCurrentDirectory) {
  zoriva::test::DriveTableGuard guard;
  ULONG disk = 0, logical = 0;
  ASSERT_EQ(DosQueryCurrentDisk(&disk, &logical), NO_ERROR);
  EXPECT_EQ(disk, 3u);
  // The drive map has one bit per letter with A: at bit 0, so C: alone is 1 << 2, or 4.
  EXPECT_EQ(logical, 1u << 2);
  EXPECT_EQ(CurrentDir(0), DosFormOfComponents(SplitHostPath(std::filesystem::current_path())));
  std::string host;
  ASSERT_EQ(ResolveDosPath("C:\\", host), NO_ERROR);
  EXPECT_EQ(host, "/");
  ASSERT_EQ(ResolveDosPath("x.txt", host), NO_ERROR);
  EXPECT_EQ(host, (std::filesystem::current_path() / "x.txt").string());
}

TEST_F(Drives, SetDefaultDiskAcceptsOnlyMappedDrives) {
  const struct {
    ULONG disk;
    bool ok;
  } cases[] = {{0, false}, {1, false}, {3, true}, {4, true}, {26, false}, {27, false}, {0xFFFFFFC0u, false}};
  for (const auto& c : cases) {
    // Back to C: before each row, so that a refused number must leave 3 behind and cannot pass on
    // the result of an earlier row.
    ASSERT_EQ(DosSetDefaultDisk(3), NO_ERROR);
    const APIRET rc = DosSetDefaultDisk(c.disk);
    EXPECT_EQ(rc == NO_ERROR, c.ok) << c.disk;
    EXPECT_EQ(CurrentDisk(), c.ok ? c.disk : 3u) << c.disk;
  }
  ULONG disk = 0, logical = 0;
  ASSERT_EQ(DosQueryCurrentDisk(&disk, &logical), NO_ERROR);
  // C: and D: together give 4 + 8 = 12.
  EXPECT_EQ(logical, (1u << 2) | (1u << 3));
  EXPECT_EQ(DosQueryCurrentDisk(nullptr, &logical), ERROR_INVALID_PARAMETER);
}

TEST_F(Drives, SetCurrentDirFollowsDosRules) {
  // Each step runs on D: as the current drive, starting from D's directory "BASE".
  const struct {
    const char* dir;
    APIRET rc;
    const char* after;  // D's current directory afterwards.
  } cases[] = {
      {"\\DOCS", NO_ERROR, "DOCS"},
      {"X", NO_ERROR, "BASE\\X"},
      {"x", NO_ERROR, "BASE\\X"},
      {"D:X", NO_ERROR, "BASE\\X"},
      {"D:\\BASE\\X\\", NO_ERROR, "BASE\\X"},
      {"..", NO_ERROR, ""},
      {".", NO_ERROR, "BASE"},
      {"..\\..\\..", NO_ERROR, ""},                 // Never above the drive's root.
      {"\\\\", NO_ERROR, ""},                       // The root written twice.
      {"/DOCS/", NO_ERROR, "DOCS"},
      {"X\\..\\..\\DOCS", NO_ERROR, "DOCS"},
      {"NODIR", ERROR_PATH_NOT_FOUND, "BASE"},
      {"\\NODIR\\X", ERROR_PATH_NOT_FOUND, "BASE"},
      {"\\FILE.TXT", ERROR_PATH_NOT_FOUND, "BASE"},  // Not a directory.
      {"\\FILE.TXT\\X", ERROR_PATH_NOT_FOUND, "BASE"},
      {"", ERROR_PATH_NOT_FOUND, "BASE"},
      {"E:\\", ERROR_INVALID_DRIVE, "BASE"},
  };
  for (const auto& c : cases) {
    // The path names its drive, so this resets D's directory whichever drive is current. D: is
    // then made current because most rows name no drive.
    ASSERT_EQ(DosSetCurrentDir("D:\\BASE"), NO_ERROR);
    ASSERT_EQ(DosSetDefaultDisk(4), NO_ERROR);
    EXPECT_EQ(DosSetCurrentDir(c.dir), c.rc) << c.dir;
    // A refused row must leave BASE in place. On success the host's spelling is reported, so "x"
    // gives "BASE\X". "X\..\..\DOCS" passes through BASE\X, BASE and the root to reach DOCS.
    EXPECT_EQ(CurrentDir(4), c.after) << c.dir;
    EXPECT_EQ(CurrentDisk(), 4u) << c.dir;
  }
}

// The current directory with its drive stays within a path field: a directory deep
// enough to pass 259 characters is refused and the old one kept.
TEST_F(Drives, SetCurrentDirRefusesOverlongDirectories) {
  const std::string part(50, 'P');
  std::string relative;
  std::string dos = "D:";
  // Adds parts while the whole path stays within 259 characters. Each adds 51 to the initial 2, so
  // five parts give 257 and a sixth would make 308.
  while (dos.size() + 1 + part.size() <= CCHMAXPATH - 1) {
    relative += "/" + part;
    dos += "\\" + part;
  }
  // The sixth part really exists on the host, so the refusal below can come only from the length.
  // substr(1) drops the leading slash to keep the path relative to D's folder.
  dDrive.MakeDir(relative.substr(1) + "/" + part);
  ASSERT_EQ(DosSetDefaultDisk(4), NO_ERROR);
  ASSERT_EQ(DosSetCurrentDir(dos.c_str()), NO_ERROR);
  EXPECT_EQ(DosSetCurrentDir(part.c_str()), ERROR_FILENAME_EXCED_RANGE);
  EXPECT_EQ("D:\\" + CurrentDir(4), dos);
  // Moving up must still work from a directory this close to the limit.
  EXPECT_EQ(DosSetCurrentDir(".."), NO_ERROR);
}

TEST_F(Drives, EachDriveKeepsItsOwnCurrentDirectory) {
  // C's directory depends on where the test runs, so it is saved for comparison rather than
  // written out.
  const std::string cBefore = CurrentDir(3);
  ASSERT_EQ(DosSetCurrentDir("D:\\DOCS"), NO_ERROR);  // Sets D's directory while C: stays current.
  EXPECT_EQ(CurrentDisk(), 3u);
  EXPECT_EQ(CurrentDir(0), cBefore);
  EXPECT_EQ(CurrentDir(4), "DOCS");
  ASSERT_EQ(DosSetDefaultDisk(4), NO_ERROR);
  EXPECT_EQ(CurrentDir(0), "DOCS");
  EXPECT_EQ(CurrentDir(3), cBefore);
  std::string host;
  ASSERT_EQ(ResolveDosPath("README.TXT", host), NO_ERROR);  // Relative to D:\DOCS now.
  EXPECT_EQ(host, dDrive / "DOCS/README.TXT");
}

TEST_F(Drives, QueryCurrentDirReportsTheSizeItNeeds) {
  ASSERT_EQ(DosSetCurrentDir("D:\\BASE\\X"), NO_ERROR);
  BYTE buffer[8] = {};
  ULONG size = 6;  // "BASE\X" needs 7 with the terminator.
  EXPECT_EQ(DosQueryCurrentDir(4, buffer, &size), ERROR_BUFFER_OVERFLOW);
  EXPECT_EQ(size, 7u);
  // size still holds the 7 reported by the failed call, so passing it back unchanged is enough to
  // succeed.
  EXPECT_EQ(DosQueryCurrentDir(4, buffer, &size), NO_ERROR);
  EXPECT_STREQ(reinterpret_cast<char*>(buffer), "BASE\\X");
  // 2 and 5 are B: and E:, which are not mapped here; 27 is past Z:.
  for (ULONG disk : {2u, 5u, 27u}) EXPECT_EQ(DosQueryCurrentDir(disk, buffer, &size), ERROR_INVALID_DRIVE) << disk;
  EXPECT_EQ(DosQueryCurrentDir(4, buffer, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(Drives, MapRejectsWhatIsNoFolderAndResetForgetsMappings) {
  EXPECT_FALSE(MapDrive('E', dDrive / "FILE.TXT"));
  EXPECT_FALSE(MapDrive('E', dDrive / "missing"));
  EXPECT_FALSE(MapDrive('1', dDrive.path()));
  // The refused attempts above must not leave E: mapped.
  EXPECT_EQ(DosSetDefaultDisk(5), ERROR_INVALID_DRIVE);
  ResetDrives();
  // After the reset D: is gone as well, and C: is the current disk.
  EXPECT_EQ(DosSetDefaultDisk(4), ERROR_INVALID_DRIVE);
  EXPECT_EQ(CurrentDisk(), 3u);
}
