// The start arguments in DOS form: the program's own path, a dropped host file name,
// arguments that already carry a drive, and names too long to convert.
#include "platform/dos/process_args.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/dos_names.h"
#include "tests/platform/dos/temp_dir.h"

using namespace zoriva::dos;
using zoriva::test::TempDir;

namespace {

std::vector<std::string> Convert(std::vector<std::string> args, const std::string& program) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  StartArguments converted = ConvertStartArguments(static_cast<int>(args.size()), argv.data(), program);
  EXPECT_EQ(converted.argv()[converted.argc()], nullptr);
  return converted.values();
}

class StartArgs : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Write("Work/Main/Build/App/zoriva", "exe");
    d.Write("Work/Notes.txt", "n");
    ASSERT_TRUE(MapDrive('D', d.path()));
  }
  zoriva::test::DriveTableGuard guard;
  TempDir d;
};

}  // namespace

TEST_F(StartArgs, ProgramAndFirstArgumentBecomeFullyQualifiedDosNames) {
  zoriva::test::HostCwdGuard cwd(d / "Work");
  const std::string program = d / "Work/Main/Build/App/zoriva";
  const std::string euro = "\xE2\x82\xAC.txt";
  // Below "D:\Work\" these give DOS forms of 259 (the longest that fits) and 260 characters.
  const std::string longestName = std::string(251, 'n');
  const std::string longName = std::string(252, 'n');
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> expected;
  } cases[] = {
      {{"zoriva"}, {"D:\\Work\\Main\\Build\\App\\zoriva"}},
      {{"zoriva", "Notes.txt"}, {"D:\\Work\\Main\\Build\\App\\zoriva", "D:\\Work\\Notes.txt"}},
      {{"zoriva", "./Main/../Notes.txt"}, {"D:\\Work\\Main\\Build\\App\\zoriva", "D:\\Work\\Notes.txt"}},
      {{"zoriva", "new.txt"}, {"D:\\Work\\Main\\Build\\App\\zoriva", "D:\\Work\\new.txt"}},  // Need not exist.
      {{"zoriva", d / "Work/Notes.txt"}, {"D:\\Work\\Main\\Build\\App\\zoriva", "D:\\Work\\Notes.txt"}},
      {{"zoriva", euro}, {"D:\\Work\\Main\\Build\\App\\zoriva", "D:\\Work\\" + AliasOf(euro)}},
      {{"zoriva", "c:\\x.txt"}, {"D:\\Work\\Main\\Build\\App\\zoriva", "c:\\x.txt"}},  // Has a drive.
      {{"zoriva", "Q:rel.txt"}, {"D:\\Work\\Main\\Build\\App\\zoriva", "Q:rel.txt"}},
      {{"zoriva", ""}, {"D:\\Work\\Main\\Build\\App\\zoriva", ""}},
      {{"zoriva", longestName}, {"D:\\Work\\Main\\Build\\App\\zoriva", "D:\\Work\\" + longestName}},
      {{"zoriva", longName}, {"D:\\Work\\Main\\Build\\App\\zoriva", longName}},  // Too long: unchanged.
      {{"zoriva", "Notes.txt", "other"}, {"D:\\Work\\Main\\Build\\App\\zoriva", "D:\\Work\\Notes.txt", "other"}},
      {{}, {"D:\\Work\\Main\\Build\\App\\zoriva"}},  // No argv[0] at all.
      // "--" ends the options: the name after it is the start file, whatever it starts with.
      {{"zoriva", "--", "-n.txt"}, {"D:\\Work\\Main\\Build\\App\\zoriva", "D:\\Work\\-n.txt"}},
      {{"zoriva", "--", "--"}, {"D:\\Work\\Main\\Build\\App\\zoriva", "D:\\Work\\--"}},
      {{"zoriva", "--"}, {"D:\\Work\\Main\\Build\\App\\zoriva"}},
      {{"zoriva", "-n.txt"}, {"D:\\Work\\Main\\Build\\App\\zoriva", "D:\\Work\\-n.txt"}},
      {{"zoriva", "x.txt", "--"}, {"D:\\Work\\Main\\Build\\App\\zoriva", "D:\\Work\\x.txt", "--"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Convert(c.args, program), c.expected) << (c.args.size() > 1 ? c.args[1] : "-");
  }
}

// A host file whose name looks like a drive and a path is that file, even beside the file
// the DOS reading would name; names with a drive that are no host entry stay DOS names.
TEST_F(StartArgs, ExistingHostFileWinsOverTheDriveForm) {
  zoriva::test::HostCwdGuard cwd(d / "Work");
  d.Write("Work/c:evil.txt", "the named file");
  d.Write("Work/evil.txt", "another file");
  d.Write("Work/d:", "a file named like a drive");
  const std::string program = d / "Work/Main/Build/App/zoriva";
  const std::string self = "D:\\Work\\Main\\Build\\App\\zoriva";
  const struct {
    std::string argument;
    std::string expected;
  } cases[] = {
      {"c:evil.txt", "D:\\Work\\" + AliasOf("c:evil.txt")},
      {"d:", "D:\\Work\\" + AliasOf("d:")},
      {"c:none.txt", "c:none.txt"},  // No such host file: a DOS name.
      {"D:\\Work\\Notes.txt", "D:\\Work\\Notes.txt"},
      {"e:evil.txt", "e:evil.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Convert({"zoriva", c.argument}, program), (std::vector<std::string>{self, c.expected})) << c.argument;
  }
}

TEST_F(StartArgs, ProgramWithoutDosFormKeepsItsHostName) {
  const std::string deep = d / (std::string(200, 'p') + "/" + std::string(100, 'q'));
  EXPECT_EQ(Convert({"zoriva"}, deep), std::vector<std::string>{"zoriva"});
  EXPECT_EQ(Convert({"zoriva"}, ""), std::vector<std::string>{"zoriva"});
}

TEST(StartArgsDefault, TheRunningProgramIsFoundOnDriveC) {
  zoriva::test::DriveTableGuard guard;
  const std::string self = QueryProgramHostPath();
  ASSERT_FALSE(self.empty());
  const auto values = Convert({"test"}, self);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].substr(0, 3), "C:\\");
  EXPECT_NE(values[0].find("test_dos"), std::string::npos) << values[0];  // Real case, not upper-cased.
}
