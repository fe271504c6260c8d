// zoriva-shots: runs the viewer on the headless display with scripted input and writes the
// screenshots of the documentation (main window, menus, message boxes, dialogs, help) as PNG.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/headless/headless_display.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/process_args.h"
#include "platform/dos/process_start.h"
#include "platform/gfx/png_codec.h"
#include "platform/pm/core/display.h"
#include "platform/dos/dos_api.h"
#include "platform/pm/pm_api.h"
#include "res/ids.h"
#include "tools/main_window_probe.h"

namespace {

namespace fs = std::filesystem;
using probe::FindDescendant;
using probe::MainFrame;

constexpr LONG kScreenWidth = 1024;   // Virtual screen: the main window takes 3/4 of it.
constexpr LONG kScreenHeight = 768;
constexpr LONG kMargin = 12;          // Desktop shown around a composed shot.
constexpr gfx::Argb kDesktop = gfx::Opaque(0x407080);

// One run of the program: steps act on the windows whenever it waits for input, a modal
// script acts when a dialog or message box starts its loop.
class Run {
 public:
  using StepFn = std::function<void(Run&)>;
  using ModalFn = std::function<void(Run&, HWND)>;

  Run& Step(StepFn fn) {
    steps_.push_back(std::move(fn));
    return *this;
  }
  Run& OnModal(ModalFn fn) {
    modal_.push_back(std::move(fn));
    return *this;
  }

  // Runs the program with one argument (none when empty); true when every step and modal
  // script ran and every shot was written.
  bool Go(const std::string& arg) {
    display_ = &pm::headless::InstallHeadlessDisplay(kScreenWidth, kScreenHeight);
    display_->SetIdleHook([this] {
      while (next_ < steps_.size() && display_->PendingEvents() == 0) steps_[next_++](*this);
    });
    display_->SetModalHook([this](HWND hwnd) {
      if (nextModal_ < modal_.size()) modal_[nextModal_++](*this, hwnd);
    });
    // The program's own path in DOS form, as the start code gives it: the program folder
    // holds the icon file and the help library.
    std::string self;
    if (zoriva::dos::HostPathToDos(zoriva::dos::QueryProgramHostPath().c_str(), self) != NO_ERROR) {
      self = "C:\\ZORIVA\\ZORIVA.EXE";
    }
    std::vector<std::string> strings{self};
    if (!arg.empty()) strings.push_back(arg);
    std::vector<char*> argv;
    for (std::string& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);
    const int rc = AppMain(static_cast<int>(strings.size()), argv.data());
    display_ = nullptr;
    if (rc != 0) std::fprintf(stderr, "zoriva-shots: the program ended with %d\n", rc);
    if (next_ != steps_.size() || nextModal_ != modal_.size()) {
      std::fprintf(stderr, "zoriva-shots: the script did not run to its end\n");
      ok_ = false;
    }
    return ok_ && rc == 0;
  }

  pm::headless::HeadlessDisplay& display() { return *display_; }

  // Input at a window's centre.
  void Click(HWND hwnd) { probe::ClickCentre(*display_, hwnd); }

  // Writes one top-level window alone.
  void ShotWindow(HWND hwnd, const fs::path& path) {
    std::string error;
    if (hwnd == 0 || !display_->WriteWindowPng(hwnd, path.string(), &error)) {
      std::fprintf(stderr, "zoriva-shots: %s: %s\n", path.c_str(), hwnd == 0 ? "no window" : error.c_str());
      ok_ = false;
      return;
    }
    std::printf("%s\n", path.c_str());
  }

  // Writes every shown top-level window in z-order over the desktop colour, cut to the
  // windows' bounding box and a margin: menus and owned boxes appear where a user sees them.
  void ShotScreen(const fs::path& path) {
    std::vector<HWND> order;  // Top first, as the desktop enumerates.
    HENUM henum = WinBeginEnumWindows(HWND_DESKTOP);
    for (HWND hwnd = WinGetNextWindow(henum); hwnd != 0; hwnd = WinGetNextWindow(henum)) order.push_back(hwnd);
    WinEndEnumWindows(henum);
    const int scale = display_->Scale();
    gfx::Surface screen(kScreenWidth * scale, kScreenHeight * scale, kDesktop);
    gfx::Rect used{screen.Width(), screen.Height(), 0, 0};
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      const gfx::Surface pixels = pm::RenderWindow(*it);
      const pm::TopLevelInfo* info = display_->TopLevel(*it);
      if (info == nullptr || !info->visible || pixels.Width() == 0) continue;
      const int left = info->rclScreen.xLeft * scale;
      const int top = (kScreenHeight - info->rclScreen.yTop) * scale;
      const gfx::Rect at = gfx::Intersect({left, top, left + pixels.Width(), top + pixels.Height()}, screen.Bounds());
      if (at.Empty()) continue;
      for (int y = at.top; y < at.bottom; ++y) {
        for (int x = at.left; x < at.right; ++x) screen.Row(y)[x] = pixels.At(x - left, y - top);
      }
      used = {std::min(used.left, at.left), std::min(used.top, at.top), std::max(used.right, at.right),
              std::max(used.bottom, at.bottom)};
    }
    if (used.Empty()) {
      std::fprintf(stderr, "zoriva-shots: %s: nothing shows\n", path.c_str());
      ok_ = false;
      return;
    }
    const int m = kMargin * scale;
    used = gfx::Intersect({used.left - m, used.top - m, used.right + m, used.bottom + m}, screen.Bounds());
    gfx::Surface cut(used.Width(), used.Height());
    for (int y = 0; y < cut.Height(); ++y) {
      for (int x = 0; x < cut.Width(); ++x) cut.Row(y)[x] = screen.At(used.left + x, used.top + y);
    }
    std::string error;
    if (!gfx::WritePng(cut, path.string(), gfx::PngChannels::kRgb, &error)) {
      std::fprintf(stderr, "zoriva-shots: %s: %s\n", path.c_str(), error.c_str());
      ok_ = false;
      return;
    }
    std::printf("%s\n", path.c_str());
  }

 private:
  pm::headless::HeadlessDisplay* display_ = nullptr;
  std::vector<StepFn> steps_;
  std::vector<ModalFn> modal_;
  size_t next_ = 0;       // Index of the next step.
  size_t nextModal_ = 0;  // Index of the next modal script.
  bool ok_ = true;        // No shot failed.
};

HWND Control(ULONG id) { return probe::MainControl(id); }

bool Checked(ULONG id) { return LONGFROMMR(WinSendMsg(Control(id), BM_QUERYCHECK, 0, 0)) != 0; }

// The shown top-level window that is neither the main frame nor a popup: the help window.
HWND OtherTopLevel(Run& run) {
  HENUM henum = WinBeginEnumWindows(HWND_DESKTOP);
  HWND found = 0;
  for (HWND hwnd = WinGetNextWindow(henum); hwnd != 0 && found == 0; hwnd = WinGetNextWindow(henum)) {
    const pm::TopLevelInfo* info = run.display().TopLevel(hwnd);
    if (hwnd != MainFrame() && info != nullptr && info->visible && !info->popup) found = hwnd;
  }
  WinEndEnumWindows(henum);
  return found;
}

bool MakeShots(const fs::path& out, const fs::path& sampleDir) {
  zoriva::dos::ResetDrives();
  if (!zoriva::dos::MapDrive('D', sampleDir.string())) {
    std::fprintf(stderr, "zoriva-shots: cannot map %s as drive D:\n", sampleDir.c_str());
    return false;
  }
  bool ok = true;

  // The main window after Browse with CR/LF and Hex on, then its File pull-down.
  ok &= Run()
            .Step([](Run& r) {
              if (!Checked(IDC_CRLF)) r.Click(Control(IDC_CRLF));
              if (!Checked(IDC_HEX)) r.Click(Control(IDC_HEX));
              r.Click(Control(IDC_BROWSE));
            })
            .Step([&out](Run& r) {
              r.ShotWindow(MainFrame(), out / "main-window.png");
              r.display().PressChar('f', KC_ALT);
            })
            .Step([&out](Run& r) { r.ShotScreen(out / "menu-file.png"); })
            .Go("D:\\SAMPLE.TXT");

  // Find over the same listing (Ctrl+F, "line", Enter), then the list's context menu, then
  // the Go to dialog with a line number typed.
  ok &= Run()
            .Step([](Run& r) {
              if (!Checked(IDC_CRLF)) r.Click(Control(IDC_CRLF));
              if (!Checked(IDC_HEX)) r.Click(Control(IDC_HEX));
              r.Click(Control(IDC_BROWSE));
            })
            .Step([](Run& r) { r.display().PressChar('f', KC_CTRL); })
            .Step([](Run& r) {
              r.display().TypeText("line");
              r.display().PressKey(VK_NEWLINE);
            })
            .Step([&out](Run& r) {
              r.ShotScreen(out / "find.png");
              r.display().PressKey(VK_ESC);
            })
            .Step([](Run& r) {
              WinSetFocus(HWND_DESKTOP, Control(IDC_LIST));
              r.display().PressKey(VK_F10, KC_SHIFT);
            })
            .Step([&out](Run& r) {
              r.ShotScreen(out / "list-menu.png");
              r.display().PressKey(VK_ESC);
            })
            .Step([](Run& r) {
              r.display().PressChar('g', KC_CTRL);
            })
            .Step([](Run& r) { r.display().TypeText("3"); })
            .Step([&out](Run& r) {
              r.ShotScreen(out / "goto.png");
              r.display().PressKey(VK_ESC);
            })
            .Go("D:\\SAMPLE.TXT");

  // Esc asks one exit question, the Exit button the other; both are cancelled.
  ok &= Run()
            .Step([](Run& r) { r.display().PressKey(VK_ESC); })
            .OnModal([&out](Run& r, HWND box) {
              r.ShotWindow(box, out / "exit-question-esc.png");
              r.Click(FindDescendant(box, MBID_CANCEL));
            })
            .Step([](Run& r) { r.Click(Control(IDC_EXIT)); })
            .OnModal([&out](Run& r, HWND box) {
              r.ShotWindow(box, out / "exit-question.png");
              r.Click(FindDescendant(box, MBID_CANCEL));
            })
            .Go("D:\\SAMPLE.TXT");

  // Browse of a name that names no file.
  ok &= Run()
            .Step([](Run& r) { r.Click(Control(IDC_BROWSE)); })
            .OnModal([&out](Run& r, HWND box) {
              r.ShotWindow(box, out / "open-error.png");
              r.Click(FindDescendant(box, MBID_OK));
            })
            .Go("D:\\NOFILE.TXT");

  // The product information box, and the help window with the general help panel.
  ok &= Run()
            .Step([](Run& r) { r.display().PressChar('h', KC_ALT); r.display().PressChar('p'); })
            .OnModal([&out](Run& r, HWND box) {
              r.ShotWindow(box, out / "product-information.png");
              r.Click(WinWindowFromID(box, IDC_ABOUT_OK));
            })
            .Step([](Run& r) { r.display().PressChar('h', KC_ALT); r.display().PressChar('h'); })
            .Step([&out](Run& r) { r.ShotWindow(OtherTopLevel(r), out / "help-panel-100.png"); })
            .Go("D:\\SAMPLE.TXT");

  zoriva::dos::ResetDrives();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: zoriva-shots OUTPUT-FOLDER [SAMPLE-FOLDER]\n"
                         "  SAMPLE-FOLDER (default OUTPUT-FOLDER) holds sample.txt, shown as D:\\SAMPLE.TXT.\n");
    return 2;
  }
  std::error_code ec;
  const fs::path out = fs::absolute(argv[1], ec);
  const fs::path samples = argc == 3 ? fs::absolute(argv[2], ec) : out;
  if (!fs::is_directory(out, ec)) {
    std::fprintf(stderr, "zoriva-shots: %s is not a folder\n", argv[1]);
    return 2;
  }
  return MakeShots(out, samples) ? 0 : 1;
}
