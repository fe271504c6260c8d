// Starting the editor detached: found on the PATH (also in lower case), the one
// argument intact whatever it holds, DOS names of files turned into host paths, its own
// session, nothing left to reap, and the desktop opener where no editor is installed.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos/dos_api.h"
#include "tests/platform/dos/temp_dir.h"

using zoriva::test::TempDir;

namespace {

// What a started stub program saw.
struct Started {
  std::vector<std::string> argv;  // Its arguments after its own name.
  bool ownSession = false;        // It leads its own session.
};

class DosExec : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
    d.MakeDir("bin");
    d.Write("Docs/My File.txt", "x");
    ASSERT_TRUE(zoriva::dos::MapDrive('D', d.path()));
  }
  void TearDown() override {
    for (pid_t pid : started_) kill(pid, SIGKILL);
    setenv("PATH", savedPath_.c_str(), 1);
  }

  // A program in bin/ that records its arguments (NUL-separated) and its process
  // status line, then lingers so that it is still running when the call has returned.
  void InstallStub(const std::string& name) {
    const std::string script = "#!/bin/sh\n"
                               "PATH='" + savedPath_ + "'\n"
                               "cat /proc/$$/stat > '" + d / "stat.tmp" + "'\n"
                               ": > '" + d / "argv.tmp" + "'\n"
                               "[ $# -eq 0 ] || printf '%s\\0' \"$@\" > '" + d / "argv.tmp" + "'\n"
                               "mv '" + d / "stat.tmp" + "' '" + d / "stat" + "'\n"
                               "mv '" + d / "argv.tmp" + "' '" + d / "argv" + "'\n"
                               "exec sleep 30\n";
    d.Write("bin/" + name, script);
    ASSERT_EQ(chmod((d / ("bin/" + name)).c_str(), 0755), 0);
    setenv("PATH", (d / "bin").c_str(), 1);
  }

  // Starts the program with the argument string; the stub's record once it has run.
  APIRET Exec(const char* program, const std::string& argument, Started& started) {
    std::remove((d / "argv").c_str());
    std::remove((d / "stat").c_str());
    std::string args = std::string(program) + '\0' + argument + '\0' + '\0';
    RESULTCODES result{99, 0};
    char failed[32] = "x";
    const APIRET rc = DosExecPgm(failed, sizeof failed, EXEC_BACKGROUND, args.c_str(), nullptr, &result, program);
    if (rc != NO_ERROR) {
      EXPECT_STREQ(failed, program);
      return rc;
    }
    EXPECT_EQ(result.codeTerminate, 0u);
    const auto pid = static_cast<pid_t>(result.codeResult);
    started_.push_back(pid);
    // The call returned while the program runs on: not waited for.
    EXPECT_EQ(kill(pid, 0), 0) << "the program had ended before the call returned";
    // Nothing of ours is left to reap: the middle process is gone and the program
    // belongs to the system.
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    for (int i = 0; i < 500 && access((d / "argv").c_str(), F_OK) != 0; ++i) usleep(10 * 1000);
    const std::string recorded = d.Read("argv");
    std::istringstream fields(d.Read("stat"));
    std::string field;
    std::vector<std::string> stat;
    while (fields >> field) stat.push_back(field);
    started.argv.clear();
    for (size_t start = 0; start < recorded.size();) {
      const size_t end = recorded.find('\0', start);
      started.argv.push_back(recorded.substr(start, end - start));
      start = end + 1;
    }
    // Fields 1 and 6 of the status line: process id and session id.
    started.ownSession = stat.size() > 5 && stat[0] == stat[5] && stat[0] == std::to_string(pid);
    return rc;
  }

  zoriva::test::DriveTableGuard guard;
  TempDir d;
  std::string savedPath_;
  std::vector<pid_t> started_;  // Programs to end after the test.
};

using Args = std::vector<std::string>;

TEST_F(DosExec, EditorGetsItsOneArgumentIntact) {
  InstallStub("e.exe");  // Installed in lower case, asked for as E.EXE.
  const struct {
    std::string argument;
    Args expected;
  } cases[] = {
      {"d:\\docs\\my file.txt", {d / "Docs/My File.txt"}},  // A DOS name of a file: its host path.
      {"two words \"quoted\" 'single'", {"two words \"quoted\" 'single'"}},
      {"$HOME;touch x&&`id`|*", {"$HOME;touch x&&`id`|*"}},
      {"-rf", {"-rf"}},
      {"", {}},  // No file chosen: no argument at all.
  };
  for (const auto& c : cases) {
    Started started;
    ASSERT_EQ(Exec("E.EXE", c.argument, started), NO_ERROR) << c.argument;
    EXPECT_EQ(started.argv, c.expected) << c.argument;
    EXPECT_TRUE(started.ownSession) << c.argument;
  }
  EXPECT_EQ(access((d / "x").c_str(), F_OK), -1) << "a command processor saw the argument";
}

TEST_F(DosExec, DesktopOpenerStandsInForAMissingEditor) {
  InstallStub("xdg-open");
  Started started;
  ASSERT_EQ(Exec("E.EXE", "D:\\Docs\\My File.txt", started), NO_ERROR);
  EXPECT_EQ(started.argv, Args{d / "Docs/My File.txt"});
  ASSERT_EQ(Exec("E.EXE", "-x", started), NO_ERROR);
  ASSERT_EQ(started.argv.size(), 1u);
  EXPECT_EQ(started.argv[0].front(), '/') << "the opener would take " << started.argv[0] << " as an option";
  EXPECT_EQ(started.argv[0].substr(started.argv[0].size() - 3), "/-x");
  // Only the system editor falls back to the opener.
  EXPECT_EQ(Exec("OTHER.EXE", "", started), ERROR_FILE_NOT_FOUND);
}

TEST_F(DosExec, MissingProgramsAndUnsupportedModesFail) {
  setenv("PATH", (d / "bin").c_str(), 1);
  Started started;
  EXPECT_EQ(Exec("E.EXE", "a", started), ERROR_FILE_NOT_FOUND);
  // A program in the current folder is never taken from an empty PATH entry.
  InstallStub("e.exe");
  zoriva::test::HostCwdGuard cwd(d / "bin");
  setenv("PATH", ":", 1);
  EXPECT_EQ(Exec("E.EXE", "a", started), ERROR_FILE_NOT_FOUND);
  RESULTCODES result{};
  EXPECT_EQ(DosExecPgm(nullptr, 0, EXEC_SYNC, nullptr, nullptr, &result, "E.EXE"), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(DosExecPgm(nullptr, 0, EXEC_BACKGROUND, nullptr, nullptr, nullptr, "E.EXE"), ERROR_INVALID_PARAMETER);
}

}  // namespace
