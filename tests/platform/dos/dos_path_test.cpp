// Resolution of DOS paths to host paths (exact, then case-insensitive, code page 437
// and aliases, never above a drive's root) and the reverse mapping.
#include "platform/dos/dos_path.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/dos_api.h"
#include "platform/dos/dos_names.h"
#include "tests/platform/dos/temp_dir.h"

using namespace zoriva::dos;
using zoriva::test::TempDir;

namespace {

// Checks path translation in both directions on a small tree mapped as D:. ResolveDosPath turns
// DOS text into a host path, ResolveDosComponents yields the parts and whether the last one
// exists, and HostPathToDos leads back. The drive mappings are state shared by these calls, so a
// drive has to be mapped before its paths can be looked up, and a guard object spans each test
// that changes them.
const std::string kEuroName = "price\xE2\x82\xAC.txt";  // No code page 437 form.

class DosPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Write("Docs/Notes.TXT", "notes");
    d.Write("Docs/caf\xC3\xA9.txt", "cafe");
    d.Write("Docs/" + kEuroName, "euro");
    // These two names can exist side by side only on a case-sensitive host file system, which the
    // exact-match cases rely on.
    d.Write("Docs/a.txt", "lower");
    d.Write("Docs/A.TXT", "upper");
    d.Write("plain", "file");
    ASSERT_TRUE(MapDrive('D', d.path()));
  }
  zoriva::test::DriveTableGuard guard;
  TempDir d;
};

}  // namespace

// Each name is looked up in turn. In "D:\DOCS\CAF\x82.TXT", DOCS has no exact match and becomes
// Docs; then byte 0x82 is read as é and the remaining letters match caf and .txt without regard to
// case. A missing last name is no error, while a missing name before it is.
TEST_F(DosPaths, ResolvesNamesExactlyThenIgnoringCase) {
  const std::string alias = AliasOf(kEuroName);
  const struct {
    std::string dos;
    APIRET rc;
    std::string host;  // Relative to D's folder.
  } cases[] = {
      {"D:\\Docs\\Notes.TXT", NO_ERROR, "Docs/Notes.TXT"},
      {"D:\\DOCS\\NOTES.TXT", NO_ERROR, "Docs/Notes.TXT"},
      {"d:/docs/notes.txt", NO_ERROR, "Docs/Notes.TXT"},
      {"D:\\DOCS\\a.txt", NO_ERROR, "Docs/a.txt"},          // Exact name wins over case match.
      {"D:\\DOCS\\A.TXT", NO_ERROR, "Docs/A.TXT"},
      {"D:\\DOCS\\CAF\x82.TXT", NO_ERROR, "Docs/caf\xC3\xA9.txt"},  // Code page 437 é.
      {"D:\\DOCS\\" + alias, NO_ERROR, "Docs/" + kEuroName},
      {"D:\\DOCS\\NEW.TXT", NO_ERROR, "Docs/NEW.TXT"},     // Missing last name stays literal.
      {"D:\\DOCS\\\xA5.TXT", NO_ERROR, "Docs/\xC3\x91.TXT"},
      {"D:\\..\\..\\plain", NO_ERROR, "plain"},              // ".." stops at the root.
      {"D:\\Docs\\..\\..\\Docs\\.\\Notes.TXT", NO_ERROR, "Docs/Notes.TXT"},
      {"D:\\\\Docs\\\\Notes.TXT", NO_ERROR, "Docs/Notes.TXT"},
      {"D:\\NODIR\\Notes.TXT", ERROR_PATH_NOT_FOUND, ""},
      {"D:\\plain\\x", ERROR_PATH_NOT_FOUND, ""},            // A file on the way.
      {"E:\\x", ERROR_INVALID_DRIVE, ""},
      {"1:\\x", ERROR_INVALID_DRIVE, ""},
      {"", ERROR_PATH_NOT_FOUND, ""},
      {"D:\\" + std::string(300, 'a'), ERROR_FILENAME_EXCED_RANGE, ""},
  };
  for (const auto& c : cases) {
    std::string host;
    EXPECT_EQ(ResolveDosPath(c.dos.c_str(), host), c.rc) << c.dos;
    if (c.rc == NO_ERROR) {
      EXPECT_EQ(host, d / c.host) << c.dos;
    }
  }
  std::string host;
  // A null pointer is a bad parameter, unlike the empty string above, which is a path that is not
  // found.
  EXPECT_EQ(ResolveDosPath(nullptr, host), ERROR_INVALID_PARAMETER);
}

TEST_F(DosPaths, ReportsWhetherTheLastNameExists) {
  // The same object serves both calls, so the second must replace the flag and the components of
  // the first.
  ResolvedPath resolved;
  ASSERT_EQ(ResolveDosComponents("D:\\docs\\notes.txt", resolved), NO_ERROR);
  EXPECT_TRUE(resolved.lastExists);
  // This index counts from A: as 0, so D: is 3, while DosSetDefaultDisk numbers the same drive 4.
  EXPECT_EQ(resolved.drive, 3);
  ASSERT_EQ(ResolveDosComponents("D:\\docs\\none.txt", resolved), NO_ERROR);
  EXPECT_FALSE(resolved.lastExists);
  // An existing part takes the host's spelling, so docs becomes Docs; the missing last part keeps
  // the text given.
  EXPECT_EQ(resolved.components, (std::vector<std::string>{"Docs", "none.txt"}));
}

TEST_F(DosPaths, HostPathsRoundTripThroughTheirDosForm) {
  const struct {
    std::string host;  // Relative to D's folder.
    std::string dos;
  } cases[] = {
      {"Docs/Notes.TXT", "D:\\Docs\\Notes.TXT"},
      {"Docs/caf\xC3\xA9.txt", "D:\\Docs\\caf\x82.txt"},
      {"Docs/" + kEuroName, "D:\\Docs\\" + AliasOf(kEuroName)},
      {"Docs/not-yet.txt", "D:\\Docs\\not-yet.txt"},
      {"Docs/../plain", "D:\\plain"},
      {"Docs/./a.txt", "D:\\Docs\\a.txt"},
      {"", "D:\\"},
  };
  for (const auto& c : cases) {
    std::string dos;
    ASSERT_EQ(HostPathToDos((d / c.host).c_str(), dos), NO_ERROR) << c.host;
    EXPECT_EQ(dos, c.dos) << c.host;
    std::string host;
    ASSERT_EQ(ResolveDosPath(dos.c_str(), host), NO_ERROR) << dos;
    std::error_code ec;
    // Both sides are normalised because some host paths contain "." or "..". The weak form is
    // needed since not-yet.txt does not exist.
    EXPECT_EQ(std::filesystem::weakly_canonical(host, ec), std::filesystem::weakly_canonical(d / c.host, ec)) << dos;
  }
}

TEST_F(DosPaths, ReverseMappingPicksTheDeepestDriveAndTheHostCwd) {
  // E: now lies inside D's folder, so both drives cover Notes.TXT and the deeper one must win.
  ASSERT_TRUE(MapDrive('E', d / "Docs"));
  std::string dos;
  ASSERT_EQ(HostPathToDos((d / "Docs/Notes.TXT").c_str(), dos), NO_ERROR);
  EXPECT_EQ(dos, "E:\\Notes.TXT");
  {
    zoriva::test::HostCwdGuard cwd(d / "Docs");
    // Relative host paths start at the host's current directory. This one leaves E's folder, so
    // only D: can express it.
    ASSERT_EQ(HostPathToDos("../plain", dos), NO_ERROR);
    EXPECT_EQ(dos, "D:\\plain");
    ASSERT_EQ(HostPathToDos("Notes.TXT", dos), NO_ERROR);
    EXPECT_EQ(dos, "E:\\Notes.TXT");
  }
  ResetDrives();  // Only C: = "/" is left.
  ASSERT_EQ(HostPathToDos("/", dos), NO_ERROR);
  EXPECT_EQ(dos, "C:\\");
  ASSERT_EQ(HostPathToDos((d / "plain").c_str(), dos), NO_ERROR);
  // The joined components carry no leading backslash, so one is inserted: a folder /tmp/t would
  // give "C:\tmp\t\plain".
  EXPECT_EQ(dos, "C:" + DosFormOfComponents(SplitHostPath(d.path())).insert(0, "\\") + "\\plain");

  EXPECT_EQ(HostPathToDos("", dos), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(HostPathToDos(nullptr, dos), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(HostPathToDos(("/" + std::string(300, 'x')).c_str(), dos), ERROR_FILENAME_EXCED_RANGE);
}
