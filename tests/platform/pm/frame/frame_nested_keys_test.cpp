// A frame inside another frame (a dialog as a client): a keystroke climbs from the focus
// control to the inner frame, which offers it to the outer frame before its own keys and
// accelerators; each window is asked once.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "res/ids.h"
#include "tests/platform/pm/pm_test_fixture.h"

namespace pm::testing {
namespace {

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

class NestedFrameKeysTest : public PmTest {
 protected:
  void TearDown() override {
    Subclassed().clear();
    MessageLog::Get().Clear();
    PmTest::TearDown();
  }
};

TEST_F(NestedFrameKeysTest, OuterFrameTranslatesFirstAndEachWindowIsAskedOnce) {
  WinRegisterClass(hab_, kRecorderClass, RecorderProc, 0, 0);
  struct Case {
    const char* what;
    USHORT vk;
    bool outerTable;                  // The outer frame has table 256 (Esc: IDM_EXIT).
    bool innerTable;                  // The inner frame has it.
    std::vector<std::string> visits;  // WM_TRANSLATEACCEL of the key down, in order.
    std::string command;              // The frame that got the command first; "" for none.
  };
  const Case cases[] = {
      {"no table", VK_ESC, false, false, {"control", "inner", "outer"}, ""},
      {"outer table", VK_ESC, true, false, {"control", "inner", "outer"}, "outer"},
      {"inner table", VK_ESC, false, true, {"control", "inner", "outer"}, "inner"},
      {"both: the outer one wins", VK_ESC, true, true, {"control", "inner", "outer"}, "outer"},
      {"a key no table has", VK_F2, true, true, {"control", "inner", "outer"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FRAMECDATA fcd{sizeof(FRAMECDATA), FCF_TITLEBAR, 0, 0};
    const HWND outer = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "outer", 0, 0, 0, 0, 0, 0, HWND_TOP, 1, &fcd, nullptr);
    const HWND inner = WinCreateWindow(outer, WC_FRAME, "", WS_VISIBLE, 0, 0, 0, 0, outer, HWND_TOP, FID_CLIENT,
                                       nullptr, nullptr);
    const HWND control = WinCreateWindow(inner, kRecorderClass, "", WS_VISIBLE, 0, 0, 10, 10, inner, HWND_TOP,
                                         FID_CLIENT, nullptr, nullptr);
    ASSERT_NE(control, 0u);
    WinSetWindowPos(outer, 0, 100, 100, 300, 200, SWP_SIZE | SWP_MOVE | SWP_SHOW);
    // Each frame gets a table of its own: a frame destroys its table with itself.
    if (c.outerTable) WinSetAccelTable(hab_, WinLoadAccelTable(hab_, NULLHANDLE, IDD_MAIN), outer);
    if (c.innerTable) WinSetAccelTable(hab_, WinLoadAccelTable(hab_, NULLHANDLE, IDD_MAIN), inner);
    WinSetFocus(HWND_DESKTOP, control);
    for (HWND h : {outer, inner}) Subclassed()[h] = WinSubclassWindow(h, RecordingProc);
    const std::map<HWND, std::string> names{{control, "control"}, {inner, "inner"}, {outer, "outer"}};
    Pump();
    MessageLog::Get().Clear();

    display().KeyDown(c.vk, 0);
    Pump();
    std::vector<std::string> visits;
    std::string command;
    for (const Recorded& r : MessageLog::Get().entries) {
      auto name = names.find(r.hwnd);
      if (name == names.end()) continue;
      if (r.msg == WM_TRANSLATEACCEL) visits.push_back(name->second);
      if (r.msg == WM_COMMAND && command.empty()) command = name->second;
    }
    EXPECT_EQ(visits, c.visits);
    EXPECT_EQ(command, c.command);
    for (HWND h : {outer, inner}) WinSubclassWindow(h, Subclassed().at(h));
    Subclassed().clear();
    WinDestroyWindow(outer);
    display().KeyUp(c.vk, 0);
    Pump();
  }
}

}  // namespace
}  // namespace pm::testing
