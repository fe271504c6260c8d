// The application's path rules: the split of a path, the program directory, the
// start-file rules against drives mapped to temporary folders, and the icon path.
#include "app/paths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/dos_api.h"
#include "platform/dos/drive_table.h"
#include "tests/platform/dos/temp_dir.h"

using zoriva::test::CurrentDir;
using zoriva::test::CurrentDisk;
using zoriva::test::TempDir;

namespace {

// The defaulted comparison covers all four parts, so one EXPECT_EQ checks a whole split.
struct Split {
  std::string drive, dir, fname, ext;
  bool operator==(const Split&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Split& s) {
  return os << '[' << s.drive << "][" << s.dir << "][" << s.fname << "][" << s.ext << ']';
}

// Each output gets a full CCHMAXPATH buffer, and the copies into std::string stop at the first
// terminator. An output left unterminated or untouched would therefore show up as stray x
// characters.
Split SplitOf(const char* path) {
  char drive[CCHMAXPATH], dir[CCHMAXPATH], fname[CCHMAXPATH], ext[CCHMAXPATH];
  std::memset(drive, 'x', sizeof drive);  // Outputs must be terminated whatever they held.
  std::memset(dir, 'x', sizeof dir);
  std::memset(fname, 'x', sizeof fname);
  std::memset(ext, 'x', sizeof ext);
  _splitpath(path, drive, dir, fname, ext);
  return {drive, dir, fname, ext};
}

}  // namespace

// In every row the four parts joined together give the input back. The drive keeps its colon, the
// directory its closing separator and the extension its dot, and both slash kinds are kept as
// written.
TEST(SplitPath, DividesIntoDriveDirectoryNameAndExtension) {
  // The dot near the end of this long directory must not be taken for the start of the extension.
  const std::string longDir = "\\" + std::string(200, 'd') + ".x\\";
  const std::string longName = std::string(50, 'n');
  const struct {
    std::string path;
    Split split;
  } cases[] = {
      {"", {"", "", "", ""}},
      {"C:\\APPS\\VIEW\\APP.EXE", {"C:", "\\APPS\\VIEW\\", "APP", ".EXE"}},
      {"C:\\APP.EXE", {"C:", "\\", "APP", ".EXE"}},
      {"C:APP.EXE", {"C:", "", "APP", ".EXE"}},
      {"\\APPS\\APP.EXE", {"", "\\APPS\\", "APP", ".EXE"}},
      {"D:/TOOLS/APP.EXE", {"D:", "/TOOLS/", "APP", ".EXE"}},
      {"APP.EXE", {"", "", "APP", ".EXE"}},
      {"README", {"", "", "README", ""}},
      {"C:", {"C:", "", "", ""}},
      {"1:\\README.TXT", {"1:", "\\", "README", ".TXT"}},   // Any first character makes a drive.
      {"::x", {"::", "", "x", ""}},
      {"C:\\DIR.D\\FILE", {"C:", "\\DIR.D\\", "FILE", ""}},  // A dot in a directory is no extension.
      {"C:\\A/B\\C.D.E", {"C:", "\\A/B\\", "C.D", ".E"}},
      {"C:\\\\README.TXT", {"C:", "\\\\", "README", ".TXT"}},
      {".profile", {"", "", "", ".profile"}},
      {"C:\\DIR\\", {"C:", "\\DIR\\", "", ""}},
      {"name.", {"", "", "name", "."}},
      {"X", {"", "", "X", ""}},
      {"C:" + longDir + longName + ".ext", {"C:", longDir, longName, ".ext"}},  // 259 characters.
  };
  for (const auto& c : cases) EXPECT_EQ(SplitOf(c.path.c_str()), c.split) << c.path;
  // A null path splits like an empty one. The parentheses around Split keep the macro from reading
  // the commas in the braces as argument separators.
  EXPECT_EQ(SplitOf(nullptr), (Split{"", "", "", ""}));
}

// Callers may pass null for parts they don't want, and a part longer than its buffer is cut, not
// written past the end.
TEST(SplitPath, NullOutputsAndOverlongInputStaySafe) {
  char dir[CCHMAXPATH];
  _splitpath("C:\\A\\B.C", nullptr, dir, nullptr, nullptr);
  EXPECT_STREQ(dir, "\\A\\");
  // The directory is 1002 characters and the name 1000, so both must be cut to CCHMAXPATH - 1,
  // leaving room for the terminator. The extension is still found behind the overlong name.
  const std::string huge = "C:\\" + std::string(1000, 'a') + "\\" + std::string(1000, 'b') + ".c";
  const Split split = SplitOf(huge.c_str());
  EXPECT_EQ(split.drive, "C:");
  EXPECT_EQ(split.dir.size(), CCHMAXPATH - 1);
  EXPECT_EQ(split.fname.size(), CCHMAXPATH - 1);
  EXPECT_EQ(split.ext, ".c");
}

// Only one separator is dropped, so C:\\APP.EXE with a doubled separator keeps the first one,
// while a bare drive such as C: is left without any.
TEST(QueryProgramDir, DropsTheNameAndTheTrailingSeparator) {
  // The limit applies to the whole program path, not to the result: 3 + 249 + 7 is 259 and is
  // accepted, one more is refused, although the directory alone is 252 characters in both.
  const std::string at259 = "C:\\" + std::string(249, 'd') + "\\APP.EX";   // 259 characters.
  const std::string at260 = "C:\\" + std::string(249, 'd') + "\\APP.EXE";  // 260 characters.
  const struct {
    std::string program;
    std::string dir;
  } cases[] = {
      {"C:\\APPS\\VIEW\\APP.EXE", "C:\\APPS\\VIEW"},
      {"C:\\APP.EXE", "C:"},
      {"C:APP.EXE", "C:"},
      {"\\APPS\\APP.EXE", "\\APPS"},
      {"D:/TOOLS/APP.EXE", "D:/TOOLS"},
      {"APP.EXE", ""},
      {"", ""},
      {"C:\\\\APP.EXE", "C:\\"},
      {at259, "C:\\" + std::string(249, 'd')},
      {at260, ""},  // Cannot be held: empty, the root of the current drive.
  };
  for (const auto& c : cases) {
    char destination[CCHMAXPATH];
    std::memset(destination, 'x', sizeof destination);
    // Both sides are char pointers, so this checks that the function returns its own first
    // argument; the text is compared on the next line.
    EXPECT_EQ(QueryProgramDir(destination, c.program.c_str()), destination);
    EXPECT_EQ(std::string(destination), c.dir) << c.program;
  }
}

// Gives each test two temporary folders mapped as C: and D:. Tests with a table call Restart
// before every row, because the rules change the process-wide current disk and directories.
class StartFile : public ::testing::Test {
 protected:
  // DOCS/README.TXT is the one file created, so the rows naming other files show that the rules
  // check the directory and not the file. Mixed has lower-case letters to show that the current
  // directory keeps the host's spelling.
  void SetUp() override {
    cDrive.MakeDir("APPS");
    dDrive.MakeDir("DOCS");
    dDrive.MakeDir("BASE/X");
    dDrive.MakeDir("Mixed");
    dDrive.Write("DOCS/README.TXT", "readme");
    ASSERT_TRUE(zoriva::dos::MapDrive('C', cDrive.path()));
    ASSERT_TRUE(zoriva::dos::MapDrive('D', dDrive.path()));
  }
  // The circumstances every row starts from: C: current at its root, D: at \BASE.
  void Restart() {
    // Setting a directory on D: does not make D: the current disk; that is the separate call with
    // 3, as drives count from 1 for A:.
    ASSERT_EQ(DosSetCurrentDir("D:\\BASE"), NO_ERROR);
    ASSERT_EQ(DosSetCurrentDir("C:\\"), NO_ERROR);
    ASSERT_EQ(DosSetDefaultDisk(3), NO_ERROR);
    // Clears the name left by the previous row. The program directory has to be set after this, or
    // the reset would wipe it and change the expected fallback.
    app = APPDATA{};
    std::strcpy(app.szProgDir, "C:\\APPS");
  }
  // Members are destroyed in reverse order, so the guard, declared first, outlives both temporary
  // folders.
  zoriva::test::DriveTableGuard guard;
  TempDir cDrive;
  TempDir dDrive;
  APPDATA app{};
};

// Checks the name together with the disk and directories left behind, since a fallback does not
// undo steps already taken. For D:\NODIR\README.TXT the disk has moved to 4 before the directory
// fails, while a missing drive E: leaves it at 3.
TEST_F(StartFile, RulesSetTheFileNameAndTheCurrentDirectory) {
  const std::string longest = "D:\\DOCS\\" + std::string(251, 'r');  // 259 characters: held.
  const std::string tooLong = "D:\\DOCS\\" + std::string(252, 'r');  // 260: cannot be held.
  const std::string fallback = "C:\\APPS\\~Open file";
  const struct {
    std::vector<std::string> args;  // After the program path.
    std::string fileName;
    ULONG disk;
    std::string dDir;  // D's current directory afterwards ("" is the root).
  } cases[] = {
      {{}, "", 3, "BASE"},
      {{"d:\\docs\\readme.txt"}, "D:\\DOCS\\README.TXT", 4, "DOCS"},
      {{"D:\\README.TXT"}, "D:\\README.TXT", 4, "BASE"},
      {{"D:README.TXT"}, "D:README.TXT", 4, "BASE"},
      // A relative directory is written out before it becomes current, so the name keeps
      // naming the file.
      {{"D:X\\README.TXT"}, "D:\\BASE\\X\\README.TXT", 4, "BASE\\X"},
      {{"d:x/readme.txt"}, "D:\\BASE\\X/README.TXT", 4, "BASE\\X"},
      {{"D:NOWHERE\\README.TXT"}, fallback, 4, "BASE"},
      {{"E:X\\README.TXT"}, fallback, 3, "BASE"},  // No drive E: the drive step fails.
      {{"D:\\DOCS\\NOFILE.TXT"}, "D:\\DOCS\\NOFILE.TXT", 4, "DOCS"},
      {{"README.TXT"}, fallback, 3, "BASE"},
      {{"D:\\NODIR\\README.TXT"}, fallback, 4, "BASE"},
      {{"1:\\README.TXT"}, fallback, 3, "BASE"},
      {{"D:\\DOCS\\README.TXT", "D:\\NODIR\\X"}, "D:\\DOCS\\README.TXT", 4, "DOCS"},
      {{"D:\\NODIR\\X", "D:\\DOCS\\README.TXT"}, fallback, 4, "BASE"},
      {{"D:\\\\README.TXT"}, "D:\\\\README.TXT", 4, ""},  // The root written twice.
      {{"d:/docs/readme.txt"}, "D:/DOCS/README.TXT", 4, "DOCS"},
      {{"d:\\mixed\\notes.txt"}, "D:\\MIXED\\NOTES.TXT", 4, "Mixed"},  // Host case kept.
      {{"d:\\docs\\caf\x82.txt"}, "D:\\DOCS\\CAF\x82.TXT", 4, "DOCS"},  // Only a-z change.
      {{"E:\\README.TXT"}, fallback, 3, "BASE"},                       // A letter with no drive.
      {{"@:\\README.TXT"}, fallback, 3, "BASE"},                       // Drive number 0.
      {{"[:\\README.TXT"}, fallback, 3, "BASE"},                       // Drive number 27.
      {{""}, fallback, 3, "BASE"},
      {{longest}, "D:\\DOCS\\" + std::string(251, 'R'), 4, "DOCS"},
      {{tooLong}, fallback, 3, "BASE"},
  };
  for (const auto& c : cases) {
    Restart();
    std::vector<std::string> args = {"C:\\APPS\\APP.EXE"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // Pointers are taken only once args is complete, as a later insertion could move the strings
    // and leave them dangling. The rules get writable text, and the closing null is not counted in
    // argc.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ApplyStartFileRules(&app, static_cast<int>(args.size()), argv.data());
    const std::string label = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(std::string(app.szFileName), c.fileName) << label;
    EXPECT_EQ(CurrentDisk(), c.disk) << label;
    // No row may disturb the directory of C:, even when the current disk moves to D:.
    EXPECT_EQ(CurrentDir(3), "") << label;
    EXPECT_EQ(CurrentDir(4), c.dDir) << label;
  }
}

// A relative directory below a drive's root, and one whose full name would pass the field:
// the first is written out with a single separator, the second takes the fallback.
TEST_F(StartFile, RelativeDirectoryIsWrittenOutOrFallsBack) {
  dDrive.MakeDir(std::string(250, 'L'));
  const struct {
    std::string arg;
    std::string fileName;
    std::string dDir;
  } cases[] = {
      {"D:DOCS\\README.TXT", "D:\\DOCS\\README.TXT", "DOCS"},
      // 259 characters in full: held.
      {"D:" + std::string(250, 'L') + "\\N.TXT", "D:\\" + std::string(250, 'L') + "\\N.TXT", std::string(250, 'L')},
      {"D:" + std::string(250, 'L') + "\\NA.TXT", "C:\\APPS\\~Open file", ""},  // 260 in full.
  };
  for (const auto& c : cases) {
    Restart();
    // Replaces the \BASE that Restart sets. From the root the join must not double the separator,
    // and the lengths above hold only without a BASE prefix.
    ASSERT_EQ(DosSetCurrentDir("D:\\"), NO_ERROR);
    std::vector<std::string> args = {"C:\\APPS\\APP.EXE", c.arg};
    std::vector<char*> argv{args[0].data(), args[1].data(), nullptr};
    ApplyStartFileRules(&app, 2, argv.data());
    EXPECT_EQ(std::string(app.szFileName), c.fileName) << c.arg.size();
    EXPECT_EQ(CurrentDir(4), c.dDir) << c.arg.size();
  }
}

// The joined part \~Open file is 11 characters, so a directory of 248 gives exactly 259. At 249
// the directory is dropped entirely instead of the name being cut.
TEST_F(StartFile, FallbackJoinsWithTheProgramDirectoryAndStaysInTheField) {
  const struct {
    std::string progDir;
    std::string fileName;
  } cases[] = {
      {"C:\\APPS", "C:\\APPS\\~Open file"},
      {"C:", "C:\\~Open file"},
      {"", "\\~Open file"},
      {"C:\\" + std::string(245, 'p'), "C:\\" + std::string(245, 'p') + "\\~Open file"},  // 259 characters.
      {"C:\\" + std::string(246, 'p'), "\\~Open file"},  // Would be 260: joined as for an empty directory.
      {"C:\\" + std::string(256, 'p'), "\\~Open file"},
  };
  for (const auto& c : cases) {
    Restart();
    std::strcpy(app.szProgDir, c.progDir.c_str());
    char arg0[] = "APP.EXE";
    // A name without a drive fails at the drive step, which forces the fallback in every row.
    char arg1[] = "NODRIVE.TXT";
    char* argv[] = {arg0, arg1, nullptr};
    ApplyStartFileRules(&app, 2, argv);
    EXPECT_EQ(std::string(app.szFileName), c.fileName) << c.progDir.size();
  }
}

// The name is upper-cased even when a step fails. A missing drive stops before the disk changes; a
// missing directory is reported after the disk has already become D:. With d:x.txt there is no
// directory to set, so the drive step alone succeeds.
TEST_F(StartFile, SetFileDirectoryUpperCasesInPlaceAndReportsTheFailingStep) {
  const struct {
    const char* name;
    const char* upper;
    APIRET rc;
    ULONG disk;
  } cases[] = {
      {"readme.txt", "README.TXT", ERROR_INVALID_DRIVE, 3},
      {"d:\\nodir\\x.txt", "D:\\NODIR\\X.TXT", ERROR_PATH_NOT_FOUND, 4},
      {"d:\\docs\\x.txt", "D:\\DOCS\\X.TXT", NO_ERROR, 4},
      {"d:x.txt", "D:X.TXT", NO_ERROR, 4},
      {"", "", ERROR_INVALID_DRIVE, 3},
  };
  for (const auto& c : cases) {
    Restart();
    // The function rewrites its argument, so each row works on a copy and not on the literal.
    char name[CCHMAXPATH];
    std::strcpy(name, c.name);
    EXPECT_EQ(SetFileDirectory(name), c.rc) << c.name;
    EXPECT_STREQ(name, c.upper);
    EXPECT_EQ(CurrentDisk(), c.disk) << c.name;
  }
}

// Same joining rule as the fallback name, but \MIRDO.ICO is 10 characters: a directory of 249
// still fits at 259, and one of 250 is treated as empty. No drive is mapped, so the path is built
// without the folder having to exist.
TEST(IconPath, IsTheProgramDirectoryJoinedWithTheIconFile) {
  const struct {
    std::string progDir;
    std::string iconFile;
  } cases[] = {
      {"C:\\APPS\\VIEW", "C:\\APPS\\VIEW\\MIRDO.ICO"},
      {"C:", "C:\\MIRDO.ICO"},
      {"", "\\MIRDO.ICO"},
      {"C:\\" + std::string(246, 'p'), "C:\\" + std::string(246, 'p') + "\\MIRDO.ICO"},  // 259 characters.
      {"C:\\" + std::string(247, 'p'), "\\MIRDO.ICO"},
  };
  for (const auto& c : cases) {
    APPDATA app{};
    std::strcpy(app.szProgDir, c.progDir.c_str());
    SetIconFilePath(&app);
    EXPECT_EQ(std::string(app.szIconFile), c.iconFile) << c.progDir.size();
  }
}

// The tests here pass their own record to each function, so the global keeps its initial null
// whatever order they run in.
TEST(AppData, GlobalPointerStartsNull) { EXPECT_EQ(pAppData, nullptr); }
