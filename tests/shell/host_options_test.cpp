// The viewer's own options on the command line: --help and --version answer on standard
// output with exit code 0 before any display is opened; every other argument is a file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct ViewerRun {
  int exitCode;     // -1 when the viewer did not exit normally.
  std::string out;  // Standard output.
  std::string err;  // Standard error.
};

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t cb; (cb = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(cb));
  close(fd);
  return text;
}

// Runs the built viewer with the arguments and no display of any kind in its environment,
// so that a run which tried to open one ends with "cannot start". With `outPath` standard
// output goes to that file instead of the pipe.
ViewerRun RunViewer(const std::vector<std::string>& args, const char* outPath = nullptr) {
  int out[2];
  int err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {-1, "", ""};
  const pid_t pid = fork();
  if (pid == 0) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("ZORIVA_DISPLAY");
    if (outPath != nullptr) {
      std::FILE* target = std::freopen(outPath, "w", stdout);
      if (target == nullptr) _exit(126);
    } else {
      dup2(out[1], STDOUT_FILENO);
    }
    dup2(err[1], STDERR_FILENO);
    close(out[0]);
    close(err[0]);
    std::vector<char*> argv{const_cast<char*>(ZORIVA_VIEWER_PATH)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(ZORIVA_VIEWER_PATH, argv.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  ViewerRun run{-1, ReadAll(out[0]), ReadAll(err[0])};
  int status = 0;
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

}  // namespace

TEST(ViewerOptions, HelpAndVersionNeedNoDisplay) {
  const ViewerRun help = RunViewer({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.rfind("Usage: zoriva [FILE]\n", 0), 0u) << help.out;
  // Every variable the viewer reads is named, and where help lives.
  for (const char* word : {"zoriva -- FILE", "ZORIVA_DISPLAY", "ZORIVA_SCALE", "ZORIVA_E2E_LAYOUT", "HELP=",
                           "PATH", "DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "ZORIVA.HLP", "zoriva(1)"}) {
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
  }

  const ViewerRun version = RunViewer({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.err, "");
  EXPECT_EQ(version.out.rfind("zoriva 2.0", 0), 0u) << version.out;
  EXPECT_EQ(version.out.find('\n'), version.out.size() - 1) << "one line";

  // Only the first argument counts, as for the start file.
  EXPECT_EQ(RunViewer({"--version", "--help"}).out, version.out);
}

// Anything but the two options is a start file, so without a display these runs reach the
// screen entry and stop there; "--" before "--help" makes it a file name too.
TEST(ViewerOptions, OtherArgumentsAreFileNames) {
  const std::vector<std::vector<std::string>> cases = {
      {"-- ", "--help"}, {"--", "--help"}, {"--bogus"}, {"-h"}, {"x.txt", "--help"}, {}};
  for (const auto& args : cases) {
    const ViewerRun run = RunViewer(args);
    SCOPED_TRACE(args.empty() ? "(none)" : args[0]);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("zoriva: cannot start: no display", 0), 0u) << run.err;
  }
}

TEST(ViewerOptions, AFailedWriteIsAFailure) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  for (const char* option : {"--help", "--version"}) {
    EXPECT_EQ(RunViewer({option}, "/dev/full").exitCode, 1) << option;
  }
}
