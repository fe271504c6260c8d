// The main window's keys: each keystroke is offered for translation once to each window on
// its way up (the focus control, the main dialog, the main frame), the frame's accelerators
// and menu keys before the dialog's own keys, and the frame exactly once.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shell/main_frame.h"
#include "res/ids.h"
#include "tests/platform/pm/pm_test_fixture.h"

namespace {

using pm::testing::MessageLog;
using pm::testing::Recorded;

// The procedures the recorder took over, by window.
std::map<HWND, PFNWP>& Subclassed() {
  static std::map<HWND, PFNWP> procs;
  return procs;
}

// Records what a window gets, then hands it to the window's own procedure.
MRESULT RecordingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  MessageLog::Get().entries.push_back(Recorded{hwnd, msg, mp1, mp2});
  return Subclassed().at(hwnd)(hwnd, msg, mp1, mp2);
}

void Record(HWND hwnd) { Subclassed()[hwnd] = WinSubclassWindow(hwnd, RecordingProc); }

class MainKeysTest : public pm::testing::PmTest {
 protected:
  void TearDown() override {
    Subclassed().clear();
    MessageLog::Get().Clear();
    PmTest::TearDown();
  }
};

TEST_F(MainKeysTest, EachKeyVisitsTheFrameOnceBeforeTheDialogsOwnKeys) {
  // What each window does with the key is named by its part: the focus control ("control"),
  // the main dialog ("dialog"), the main frame ("frame") and its action bar ("menu").
  struct Case {
    const char* what;
    std::function<void(pm::headless::HeadlessDisplay&)> keys;
    std::vector<std::string> visits;  // WM_TRANSLATEACCEL as received, key down then key up.
    std::vector<std::string> after;   // Who then got WM_CHAR, WM_HELP or MM_STARTMENUMODE's effect.
  };
  const Case cases[] = {
      // No one translates F2: down and up each climb from the control to the frame, once.
      {"F2", [](auto& d) { d.PressKey(VK_F2); },
       {"control", "dialog", "frame", "control", "dialog", "frame"},
       {"control WM_CHAR", "control WM_CHAR"}},
      // The frame turns F1 into its help request at once; the key up goes all the way.
      {"F1", [](auto& d) { d.PressKey(VK_F1); },
       {"control", "dialog", "frame", "control", "dialog", "frame"},
       {"frame WM_HELP", "control WM_CHAR"}},
      // Alt+F opens the File menu from the frame; the menu then holds the focus and takes
      // the key up itself.
      {"Alt+F", [](auto& d) { d.PressChar('f', KC_ALT); },
       {"control", "dialog", "frame", "menu"},
       {"menu MM_STARTMENUMODE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HWND frame = CreateMainFrame(HWND_DESKTOP, nullptr);
    ASSERT_NE(frame, 0u);
    const HWND dialog = WinWindowFromID(frame, FID_CLIENT);
    WinSetActiveWindow(HWND_DESKTOP, frame);
    const HWND control = WinQueryFocus(HWND_DESKTOP);
    ASSERT_NE(control, dialog);
    ASSERT_EQ(WinQueryWindow(control, QW_PARENT), dialog);
    const HWND menu = WinWindowFromID(frame, FID_MENU);
    ASSERT_NE(menu, 0u);
    const std::map<HWND, std::string> names{
        {control, "control"}, {dialog, "dialog"}, {frame, "frame"}, {menu, "menu"}};
    for (const auto& [hwnd, name] : names) Record(hwnd);
    Pump();
    MessageLog::Get().Clear();

    c.keys(display());
    Pump();
    std::vector<std::string> visits;
    std::vector<std::string> after;
    for (const Recorded& r : MessageLog::Get().entries) {
      auto name = names.find(r.hwnd);
      if (name == names.end()) continue;
      if (r.msg == WM_TRANSLATEACCEL) visits.push_back(name->second);
      // Only the first window a message reaches counts: the rest is its climb.
      const bool first = after.empty() || after.back().rfind(name->second, 0) != 0;
      if (r.msg == WM_CHAR && name->second == "control") after.push_back("control WM_CHAR");
      if (r.msg == WM_HELP && first) after.push_back(name->second + " WM_HELP");
      if (r.msg == MM_STARTMENUMODE) after.push_back(name->second + " MM_STARTMENUMODE");
    }
    EXPECT_EQ(visits, c.visits);
    EXPECT_EQ(after, c.after);
    for (const auto& [hwnd, name] : names) WinSubclassWindow(hwnd, Subclassed().at(hwnd));
    Subclassed().clear();
    WinDestroyWindow(frame);
    Pump();
  }
}

}  // namespace
