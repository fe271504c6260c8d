// The odd-file suite's helpers: the watchdog is an alarm signal whose handler names the
// case and ends the run (and a forked case's child), so a hang fails instead of waiting.
#include "tests/shell/hostile_files_support.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/dos/beep_recorder.h"
#include "platform/dos/dos_path.h"
#include "res/ids.h"
#include "tests/platform/dos/as_nobody.h"

namespace program_test {
namespace {

// Zero means no child. The handler kills only for a value above zero, because kill with pid 0
// would signal the whole process group.
volatile sig_atomic_t gChildToKill = 0;  // A forked case's process, ended with the run.
char gCaseName[256] = "";                // The case running, for the watchdog's message.

void OnWatchdog(int) {
  // Only calls that are safe in a signal handler.
  if (gChildToKill > 0) kill(static_cast<pid_t>(gChildToKill), SIGKILL);
  const char head[] = "\nwatchdog: this case took more than 20 s: ";
  (void)!write(STDERR_FILENO, head, sizeof head - 1);
  (void)!write(STDERR_FILENO, gCaseName, strnlen(gCaseName, sizeof gCaseName));
  (void)!write(STDERR_FILENO, "\n", 1);
  // Unlike exit, _exit runs no destructors or atexit handlers, which could hang or deadlock inside
  // a signal handler.
  _exit(3);
}

}  // namespace

// The name goes into a static buffer before the alarm is set, so the handler never touches a
// std::string. Names over 255 characters are cut.
CaseTimer::CaseTimer(const std::string& name) {
  std::snprintf(gCaseName, sizeof gCaseName, "%s", name.c_str());
  struct sigaction action {};
  action.sa_handler = OnWatchdog;
  sigaction(SIGALRM, &action, nullptr);
  alarm(kCaseSeconds);
}

// A process has one alarm, so this cancels whichever is pending, even one armed by another
// CaseTimer.
CaseTimer::~CaseTimer() { alarm(0); }

// The pointer stays valid, but the text behind it changes with the next CaseTimer.
const char* CurrentCaseName() { return gCaseName; }

std::string DosFormOf(const std::string& hostPath) {
  std::string dos;
  EXPECT_EQ(zoriva::dos::HostPathToDos(hostPath.c_str(), dos), NO_ERROR) << hostPath;
  return dos;
}

std::string Lowered(std::string text) {
  // Bytes outside A..Z, including those above 127, pass through unchanged whatever the locale.
  for (char& c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return text;
}

std::vector<std::string> OpenErrorLines(const std::string& shown) {
  return {"ZRV300  No File opened or wrong File Name:", shown};
}

std::string Describe(const BoxSeen& box) {
  std::string text = box.title;
  for (const std::string& line : box.lines) text += "|" + line;
  return text;
}

bool FileSnapshot::operator==(const FileSnapshot& o) const {
  auto same = [](const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
  return bytes == o.bytes && size == o.size && same(mtime, o.mtime) && same(ctime, o.ctime) && same(atime, o.atime);
}

std::ostream& operator<<(std::ostream& os, const FileSnapshot& s) {
  return os << "size " << s.size << ", mtime " << s.mtime.tv_sec << "." << s.mtime.tv_nsec << ", ctime "
            << s.ctime.tv_sec << "." << s.ctime.tv_nsec << ", atime " << s.atime.tv_sec << "." << s.atime.tv_nsec;
}

FileSnapshot Snapshot(const std::string& hostPath) {
  FileSnapshot s;
  struct stat st {};
  // O_NOATIME keeps the snapshot from altering the access time it compares. Linux grants it only
  // to the file's owner or a privileged process; a failed open gives the default snapshot, with no
  // bytes and all times zero.
  const int fd = open(hostPath.c_str(), O_RDONLY | O_NOATIME | O_CLOEXEC);
  if (fd < 0 || fstat(fd, &st) != 0) {
    if (fd >= 0) close(fd);
    return s;
  }
  char buffer[65536];
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) s.bytes.append(buffer, static_cast<size_t>(got));
  close(fd);
  s.size = st.st_size;
  s.mtime = st.st_mtim;
  s.ctime = st.st_ctim;
  s.atime = st.st_atim;
  return s;
}

std::set<std::string> NamesIn(const std::string& hostDir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(hostDir)) names.insert(entry.path().filename());
  return names;
}

bool HasChildProcess() {
  siginfo_t info{};
  // Succeeds (without reaping) as long as any child exists; fails with ECHILD otherwise.
  return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0;
}

// Finds the descriptor by comparing its /proc link with hostPath as text, so the path must be
// absolute and free of symbolic links. A descriptor closed by another thread during the scan is
// skipped. A file opened but not yet read gives 0.
long long ReadPosition(const std::string& hostPath) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    std::error_code linkError;
    if (std::filesystem::read_symlink(entry.path(), linkError) != hostPath || linkError) continue;
    std::ifstream info("/proc/self/fdinfo/" + entry.path().filename().string());
    std::string key;
    long long position = -1;
    if (info >> key >> position && key == "pos:") return position;
  }
  return -1;
}

EditorStub::EditorStub() : saved_(getenv("PATH") != nullptr ? getenv("PATH") : "") {
  const std::string record = bin_ / "args";
  // The stub writes to a temporary name and renames it, so Arguments never sees a half-written
  // record. The shell's printf repeats its format for each argument; with no arguments it still
  // writes one NUL, which is read back as one empty argument.
  bin_.Write("E.EXE", "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + record + ".tmp' && mv '" + record + ".tmp' '" + record +
                          "'\n");
  chmod((bin_ / "E.EXE").c_str(), 0755);
  // The system folders stay on the PATH because the stub itself needs mv.
  setenv("PATH", (bin_.path() + ":/usr/bin:/bin").c_str(), 1);
}

EditorStub::~EditorStub() { setenv("PATH", saved_.c_str(), 1); }

std::vector<std::string> EditorStub::Arguments() {
  const std::string record = bin_ / "args";
  // 500 waits of 10 ms make up the 5 s.
  for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i) usleep(10000);
  if (!std::filesystem::exists(record)) return {"<none>"};
  const std::string text = bin_.Read("args");
  // Without this, the next call would return the old run's arguments at once.
  std::filesystem::remove(record);
  std::vector<std::string> args;
  // For the four bytes a, NUL, b, NUL, the ends are found at 1 and 3, giving "a" and "b"; start
  // then reaches 4 and the loop stops. Empty arguments are kept.
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\0', start);
    args.push_back(text.substr(start, end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return args;
}

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name), wasSet_(getenv(name) != nullptr) {
  // Copied before setenv, which may invalidate the pointer getenv returned.
  if (wasSet_) saved_ = getenv(name);
  setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
  if (wasSet_) {
    setenv(name_.c_str(), saved_.c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

void HostileFilesTest::SetUp() {
  ProgramTest::SetUp();
  timer_ = std::make_unique<CaseTimer>(::testing::UnitTest::GetInstance()->current_test_info()->name());
}

void HostileFilesTest::TearDown() {
  timer_.reset();
  ProgramTest::TearDown();
}

void HostileFilesTest::NewCase(const std::string& name) {
  boxes_.clear();
  dialogTitles_.clear();
  zoriva::dos::BeepRecorder::Process().Clear();
  // The old timer must go first. Assigning directly would build the new one, arming its alarm, and
  // then destroy the old one, whose alarm(0) would leave the new case unwatched.
  timer_.reset();
  timer_ = std::make_unique<CaseTimer>(name);
}

// The handler is registered before the click that opens the dialog. The check sits in a later Step
// so that Enter has been handled by then.
void HostileFilesTest::ChooseInDialog(const std::string& typed) {
  OnDialog([this, typed](HWND hwndDlg) {
    display().TypeText(typed);
    display().PressKey(VK_NEWLINE);
    Step([this, hwndDlg, typed] {
      if (WinIsWindow(0, hwndDlg)) {
        ADD_FAILURE() << "the file dialog refused " << typed;
        display().PressKey(VK_ESC);
      }
    });
  });
  Click(Control(IDC_FILENAME));
}

void HostileFilesTest::RefuseInDialog(const std::string& typed) {
  OnDialog([this, typed](HWND hwndDlg) {
    display().TypeText(typed);
    display().PressKey(VK_NEWLINE);
    Step([this, hwndDlg, typed] {
      EXPECT_TRUE(WinIsWindow(0, hwndDlg)) << "the file dialog took " << typed;
      display().PressKey(VK_ESC);
    });
  });
  Click(Control(IDC_FILENAME));
}

// Only the returned text crosses the pipe: test failures recorded in the child stay in its memory,
// so body must report what it sees as text.
std::string HostileFilesTest::InChild(bool dropRoot, const std::function<std::string()>& body) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "pipe failed";
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    std::string out;
    if (dropRoot && geteuid() == 0 && !zoriva::test::DropRootToNobody()) {
      out = "SKIP: cannot give up root";
    }
    if (out.empty()) out = body();
    (void)!write(pipeFds[1], out.data(), out.size());
    // No destructor runs: the temporary folders and the parent's state stay the parent's.
    _exit(0);
  }
  // While the parent holds a write end, its read would never see end of file.
  close(pipeFds[1]);
  if (pid < 0) {
    close(pipeFds[0]);
    return "fork failed";
  }
  // A forked child does not inherit the alarm, so the parent's watchdog has to know whom to kill.
  gChildToKill = pid;
  std::string out;
  char buffer[4096];
  // The pipe is drained before waitpid; otherwise a child with more output than the pipe holds
  // would block in write while the parent waits for it.
  for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    out.append(buffer, static_cast<size_t>(got));
  }
  close(pipeFds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Cleared once the child is reaped, since its pid may then be given to another process.
  gChildToKill = 0;
  // The added line makes a crashed child differ from the expected text even if its output had
  // arrived whole.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += "\nchild ended abnormally, status " + std::to_string(status);
  return out;
}

}  // namespace program_test
