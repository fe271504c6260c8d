// The screen entry: it refuses to start without a display (one line, exit code 1), picks
// the headless display when asked, and lets DosBeep reach the display's sound.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/headless/headless_display.h"
#include "platform/dos/dos_api.h"
#include "platform/dos/process_start.h"
#include "platform/pm/pm_api.h"

extern char** environ;

namespace {

struct RunResult {
  int exitCode = -1;
  std::string err;
};

// Runs the demo program with the environment changed as given ("NAME=value" sets, "NAME"
// alone removes) and collects its standard error.
RunResult RunDemo(const std::vector<std::string>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry(*e);
    bool replaced = false;
    for (const std::string& c : changes) {
      std::string name = c.substr(0, c.find('='));
      if (entry.rfind(name + "=", 0) == 0) replaced = true;
    }
    if (!replaced) env.push_back(entry);
  }
  for (const std::string& c : changes) {
    if (c.find('=') != std::string::npos) env.push_back(c);
  }
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  char errPath[] = "/tmp/zoriva-entry-XXXXXX";
  int fd = mkstemp(errPath);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fd, 2);
  std::string exe = ZORIVA_SCREEN_DEMO;
  char* argv[] = {exe.data(), nullptr};
  pid_t pid = 0;
  RunResult r;
  if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  close(fd);
  std::ifstream in(errPath);
  std::stringstream ss;
  ss << in.rdbuf();
  r.err = ss.str();
  unlink(errPath);
  return r;
}

TEST(ScreenEntry, WithoutADisplayItSaysSoOnOneLineAndExitsWith1) {
  struct Case {
    const char* name;
    std::vector<std::string> env;
  };
  const Case cases[] = {
      {"NeitherXNorWayland", {"DISPLAY", "WAYLAND_DISPLAY", "ZORIVA_DISPLAY"}},
      {"EmptyNames", {"DISPLAY=", "WAYLAND_DISPLAY=", "ZORIVA_DISPLAY"}},
      // An X display that does not answer: SDL would fall back to an offscreen screen.
      {"UnreachableX", {"DISPLAY=:4987", "WAYLAND_DISPLAY", "ZORIVA_DISPLAY", "SDL_VIDEODRIVER"}},
  };
  for (const Case& c : cases) {
    RunResult r = RunDemo(c.env);
    EXPECT_EQ(r.exitCode, 1) << c.name;
    EXPECT_EQ(r.err.rfind("zoriva: cannot start: no display", 0), 0u) << c.name << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.name << ": " << r.err;
  }
}

TEST(ScreenEntry, HeadlessOnRequestAndBeepsReachTheDisplay) {
  setenv("ZORIVA_DISPLAY", "headless", 1);
  zoriva::dos::StartStep step = zoriva::dos::QueryStartStep();
  ASSERT_NE(step, nullptr);
  EXPECT_LT(step(), 0);  // Goes on to the program.
  unsetenv("ZORIVA_DISPLAY");
  HAB hab = WinInitialize(0);
  ASSERT_NE(hab, 0u);
  auto* display = dynamic_cast<pm::headless::HeadlessDisplay*>(pm::CurrentDisplay());
  ASSERT_NE(display, nullptr);
  DosBeep(600, 100);
  DosBeep(440, 30);
  EXPECT_EQ(display->Tones(), (std::vector<std::pair<ULONG, ULONG>>{{600, 100}, {440, 30}}));
  WinTerminate(hab);
  DosBeep(600, 100);  // No display any more: silent, and nothing breaks.
}

}  // namespace
