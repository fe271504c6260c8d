// Random input through the whole program on the headless display: keys, clicks, drags, the
// wheel and frame sizes anywhere on any of its windows, Browse of a few files in every form.
// Seeded and replayable; the program must never crash, hang, grow without bound, start a
// child or touch the files it views, and Esc then Enter must still end it with code 0.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <thread>

#include "platform/pm/dialogs/message_box.h"
#include "res/ids.h"
#include "tests/shell/program_test_support.h"

namespace program_test {
namespace {

// Every figure the program must leave as it was on a file it views.
struct FileState {
  std::string bytes;
  struct timespec atime, mtime, ctime;
  // What differs from another state, or "" when nothing does.
  std::string Difference(const FileState& o) const {
    auto same = [](const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
    std::string d;
    if (bytes != o.bytes) d += " bytes";
    if (!same(atime, o.atime)) d += " atime";
    if (!same(mtime, o.mtime)) d += " mtime";
    if (!same(ctime, o.ctime)) d += " ctime";
    return d;
  }
};

// The times are read before the bytes, and the bytes without touching the access time, so
// that looking does not change what is looked at.
FileState StateOf(const std::string& path) {
  FileState s{};
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) {
    s.atime = st.st_atim;
    s.mtime = st.st_mtim;
    s.ctime = st.st_ctim;
  }
  const int fd = open(path.c_str(), O_RDONLY | O_NOATIME | O_CLOEXEC);
  if (fd >= 0) {
    char buf[65536];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) s.bytes.append(buf, static_cast<size_t>(n));
    close(fd);
  }
  return s;
}

long ResidentMiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * sysconf(_SC_PAGESIZE) / (1 << 20);
}

unsigned long EnvNumber(const char* name, unsigned long fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::strtoul(v, nullptr, 10) : fallback;
}

// Sets an environment variable for the life of the guard.
class EnvGuard {
 public:
  EnvGuard(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~EnvGuard() {
    if (old_.has_value()) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Ends the process with the seed when the program stops reaching its idle point: a hang in
// a message loop, or one message that never returns.
class Watchdog {
 public:
  Watchdog(unsigned long seed, std::chrono::seconds limit)
      : thread_([this, seed, limit] {
          while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (std::chrono::steady_clock::now() - Last() > limit) {
              std::fprintf(stderr, "monkey: no idle point for %lld s; replay with ZORIVA_MONKEY_SEED=%lu\n",
                           static_cast<long long>(limit.count()), seed);
              std::abort();
            }
          }
        }) {}
  ~Watchdog() {
    stop_ = true;
    thread_.join();
  }
  void Alive() { last_ = std::chrono::steady_clock::now().time_since_epoch().count(); }

 private:
  std::chrono::steady_clock::time_point Last() const {
    return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(last_.load()));
  }
  std::atomic<std::chrono::steady_clock::rep> last_{std::chrono::steady_clock::now().time_since_epoch().count()};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

constexpr USHORT kF3 = VK_F1 + 2;  // Virtual keys run on from F1.

class MonkeyTest : public ProgramTest {
 protected:
  // The visible top-level windows of the program, topmost first.
  static std::vector<HWND> TopWindows() {
    std::vector<HWND> out;
    for (HWND h = WinQueryWindow(HWND_DESKTOP, QW_TOP); h != 0; h = WinQueryWindow(h, QW_NEXT)) {
      if (WinIsWindowVisible(h)) out.push_back(h);
    }
    return out;
  }

  LONG Uniform(LONG lo, LONG hi) { return std::uniform_int_distribution<LONG>(lo, hi)(rng_); }
  bool Chance(int percent) { return Uniform(0, 99) < percent; }

  // A screen point in (or just around) a random visible window of the program.
  POINTL PointOnSomeWindow() {
    const std::vector<HWND> tops = TopWindows();
    if (tops.empty()) return POINTL{Uniform(0, 1919), Uniform(0, 1079)};
    const HWND hwnd = tops[static_cast<size_t>(Uniform(0, static_cast<LONG>(tops.size()) - 1))];
    RECTL r{};
    WinQueryWindowRect(hwnd, &r);
    POINTL corners[2] = {{r.xLeft, r.yBottom}, {r.xRight, r.yTop}};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, corners, 2);
    return POINTL{Uniform(corners[0].x - 4, corners[1].x + 3), Uniform(corners[0].y - 4, corners[1].y + 3)};
  }

  void RandomKey() {
    struct Key {
      USHORT vk;
      char ch;
      USHORT modifiers;
    };
    static const Key keys[] = {
        {VK_TAB, 0, 0},        {VK_BACKTAB, 0, 0},    {VK_UP, 0, 0},       {VK_DOWN, 0, 0},
        {VK_LEFT, 0, 0},       {VK_RIGHT, 0, 0},      {VK_PAGEUP, 0, 0},   {VK_PAGEDOWN, 0, 0},
        {VK_HOME, 0, 0},       {VK_END, 0, 0},        {VK_HOME, 0, KC_CTRL}, {VK_END, 0, KC_CTRL},
        {VK_ENTER, 0, 0},      {VK_SPACE, 0, 0},      {VK_F1, 0, 0},       {VK_F10, 0, 0},
        {VK_F10, 0, KC_SHIFT}, {VK_INSERT, 0, KC_CTRL}, {0, 'c', KC_CTRL},  {0, 'f', KC_CTRL},
        {0, 'g', KC_CTRL},     {kF3, 0, 0},           {kF3, 0, KC_SHIFT},  {VK_BACKSPACE, 0, 0},
        {0, 'f', KC_ALT},      {0, 'e', KC_ALT},      {0, 'h', KC_ALT},    {0, 'c', KC_ALT},
        {0, 'b', KC_ALT},      {0, 'x', KC_ALT},      {0, 'o', KC_ALT},    {VK_ALT, 0, 0},
        {VK_ESC, 0, 0},        {VK_F4, 0, KC_ALT},    {VK_SPACE, 0, KC_ALT},
    };
    const Key& k = keys[static_cast<size_t>(Uniform(0, std::size(keys) - 1))];
    // Rarer: they ask the exit question or close the frame.
    if ((k.vk == VK_ESC || (k.vk == VK_F4 && k.modifiers == KC_ALT) || (k.ch == 'x' && k.modifiers == KC_ALT)) &&
        !Chance(15)) {
      return;
    }
    if (k.vk != 0) {
      display().PressKey(k.vk, k.modifiers);
    } else {
      display().PressChar(k.ch, k.modifiers);
    }
  }

  void RandomMouse() {
    const POINTL p = PointOnSomeWindow();
    const USHORT button = Chance(80) ? 1 : 2;
    switch (Uniform(0, 4)) {
      case 0:
      case 1:
        display().Click(p.x, p.y, button);
        break;
      case 2:
        display().DoubleClick(p.x, p.y);
        break;
      case 3: {
        // A drag through a few points, maybe onto another window.
        display().ButtonDown(p, button);
        POINTL q = p;
        for (int i = Uniform(1, 5); i > 0; --i) {
          q = Chance(50) ? PointOnSomeWindow() : POINTL{q.x + Uniform(-40, 40), q.y + Uniform(-40, 40)};
          display().MoveMouse(q.x, q.y);
        }
        display().ButtonUp(q, button);
        break;
      }
      default: {
        pm::InputEvent wheel;
        wheel.type = pm::InputEvent::Type::Wheel;
        wheel.pt = p;
        wheel.wheel = Uniform(-12, 12);
        display().Push(wheel);
        break;
      }
    }
  }

  void RandomFrameSize() {
    const HWND frame = MainFrame();
    if (frame == 0) return;
    const LONG cx = Chance(20) ? Uniform(1, 30) : Uniform(1, 2600);
    const LONG cy = Chance(20) ? Uniform(1, 30) : Uniform(1, 1600);
    WinSetWindowPos(frame, 0, Uniform(-50, 400), Uniform(-50, 300), cx, cy, SWP_SIZE | SWP_MOVE);
  }

  // Opens the file dialog by the menu and types the name of one of the fixture files, or
  // types a name wherever the focus is (the dialog's entry when it is up).
  void ChooseFile() {
    static const char* const names[] = {"D:\\TEXT.TXT", "D:\\BIN.BIN", "D:\\EMPTY.TXT", "D:\\LONG.TXT",
                                        "D:\\NOPE.TXT", "D:\\"};
    if (Chance(50)) MenuKeys('f', 'o');
    display().TypeText(names[static_cast<size_t>(Uniform(0, std::size(names) - 1))]);
    display().PressKey(VK_ENTER);
  }

  // One idle point: check the invariants, queue some input, come back at the next one.
  void Monkey() {
    watchdog_->Alive();
    ++steps_;
    if (Control(IDC_LIST) != 0 && WinSendMsg(Control(IDC_LIST), LM_QUERYITEMCOUNT, MPVOID, MPVOID) != 0) ++listed_;
    const long rss = ResidentMiB();
    ASSERT_LT(rss, 1536) << "resident memory grew to " << rss << " MiB; seed " << seed_;
    if (std::chrono::steady_clock::now() >= end_) {
      Finish();
      return;
    }
    for (int n = Uniform(1, 3); n > 0; --n) {
      const int what = Uniform(0, 99);
      if (what < 45) {
        RandomKey();
      } else if (what < 85) {
        RandomMouse();
      } else if (what < 90) {
        RandomFrameSize();
      } else if (what < 96) {
        ChooseFile();
      } else {
        // Browse in a random form.
        if (Chance(50)) display().PressChar('c', KC_ALT);
        if (Control(IDC_HEX) != 0 && Chance(50)) Click(Control(IDC_HEX));
        if (Control(IDC_BROWSE) != 0) Click(Control(IDC_BROWSE));
      }
    }
    if (display().PendingEvents() == 0) display().MoveMouse(Uniform(0, 1919), Uniform(0, 1079));
    Step([this] { Monkey(); });
  }

  // The time is up: Esc closes whatever is open; the exit question is answered with Enter.
  void Finish() {
    ++finishSteps_;
    if (finishSteps_ > 400) {
      ADD_FAILURE() << "Esc and Enter did not end the program; seed " << seed_;
      WinPostMsg(MainFrame(), WM_QUIT, MPVOID, MPVOID);
      return;
    }
    const std::vector<HWND> tops = TopWindows();
    const bool question = !tops.empty() && WinWindowFromID(tops.front(), pm::kMsgBoxFirstLineId) != 0 &&
                          TextOf(tops.front()) == "Confirm";
    if (question) {
      display().PressKey(VK_ENTER);
    } else {
      // A press outside closes open menus; Esc then closes the window in front or asks.
      if (finishSteps_ % 5 == 0) display().Click(1919, 1079);
      display().PressKey(VK_ESC);
    }
    Step([this] { Finish(); });
  }

  std::mt19937_64 rng_;
  unsigned long seed_ = 0;
  std::chrono::steady_clock::time_point end_;
  std::unique_ptr<Watchdog> watchdog_;
  unsigned long steps_ = 0;   // Idle points seen.
  unsigned long listed_ = 0;  // Idle points with a listing in the list.
  int finishSteps_ = 0;
};

TEST_F(MonkeyTest, RandomInputThroughTheWholeProgram) {
  seed_ = EnvNumber("ZORIVA_MONKEY_SEED", 20261217);
  const unsigned long seconds = EnvNumber("ZORIVA_MONKEY_SECONDS", 10);
  std::fprintf(stderr, "monkey: seed %lu for %lu s (ZORIVA_MONKEY_SEED, ZORIVA_MONKEY_SECONDS)\n", seed_, seconds);
  SCOPED_TRACE(testing::Message() << "replay with ZORIVA_MONKEY_SEED=" << seed_);
  rng_.seed(seed_);

  std::string text;
  for (int i = 0; i < 3000; ++i) text += "line " + std::to_string(i) + (i % 3 ? "\r\n" : "\n");
  std::string binary(300 * 1024, '\0');
  for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>((i * 2654435761u) >> 13);
  dir_.Write("TEXT.TXT", text);
  dir_.Write("BIN.BIN", binary);
  dir_.Write("EMPTY.TXT", "");
  dir_.Write("LONG.TXT", std::string(5000, 'x') + "\n" + std::string(600, 'y'));
  const std::vector<std::string> files = {"TEXT.TXT", "BIN.BIN", "EMPTY.TXT", "LONG.TXT"};
  std::vector<FileState> before;
  for (const std::string& f : files) before.push_back(StateOf(dir_.path() + "/" + f));

  // No editor can be found: Edit starts nothing.
  zoriva::test::TempDir emptyPath;
  EnvGuard path("PATH", emptyPath.path());

  watchdog_ = std::make_unique<Watchdog>(seed_, std::chrono::seconds(60));
  end_ = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  // A random Exit may end the program early: it starts again until the time is up.
  int runs = 0;
  do {
    ++runs;
    finishSteps_ = 0;
    Step([this] { Monkey(); });
    ASSERT_EQ(Run({"D:\\TEXT.TXT"}), 0) << "run " << runs;
  } while (std::chrono::steady_clock::now() < end_);
  watchdog_.reset();
  std::fprintf(stderr, "monkey: %lu idle points in %d runs, %zu message boxes, %zu other dialogs, %lu with a listing\n",
               steps_, runs, boxes_.size(), dialogTitles_.size(), listed_);
  EXPECT_GT(steps_, 50u);

  // No child process is left, running or dead.
  errno = 0;
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(StateOf(dir_.path() + "/" + files[i]).Difference(before[i]), "") << files[i] << " changed";
  }
}

}  // namespace
}  // namespace program_test
