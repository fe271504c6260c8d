// Events of the host's window manager and devices beyond keys and buttons: the wheel, close,
// move and state requests, focus changes and dropped files, as a real screen delivers them.
#include <gtest/gtest.h>

#include <string>

#include "res/ids.h"
#include "tests/platform/pm/pm_test_fixture.h"

namespace pm::testing {
namespace {

// Dropped names the client received, copied during the call (the string dies after it).
std::vector<std::string> g_drops;

MRESULT DropClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_DROPFILE) g_drops.emplace_back(static_cast<const char*>(PVOIDFROMMP(mp1)));
  return RecorderProc(hwnd, msg, mp1, mp2);
}

// The active window when a dialog last got a key.
HWND g_activeOnKey = 0;

MRESULT ActiveOnKeyDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CHAR) g_activeOnKey = WinQueryActiveWindow(HWND_DESKTOP);
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

class HostEventsTest : public PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    g_drops.clear();
    WinRegisterClass(hab_, "DropClient", DropClientProc, 0, 0);
    frame_ = MakeFrame(100, 100);
    client_ = WinWindowFromID(frame_, FID_CLIENT);
    MessageLog::Get().Clear();
  }

  HWND MakeFrame(LONG x, LONG y) {
    ULONG fcf = FCF_TITLEBAR | FCF_SYSMENU | FCF_MINMAX | FCF_SIZEBORDER;
    HWND client = 0;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &fcf, "DropClient", "Main", 0, NULLHANDLE, 1, &client);
    WinSetWindowPos(frame, 0, x, y, 400, 300, SWP_SIZE | SWP_MOVE | SWP_SHOW);
    return frame;
  }

  static InputEvent HostEvent(InputEvent::Type type, HWND hwnd) {
    InputEvent ev;
    ev.type = type;
    ev.hwnd = hwnd;
    return ev;
  }

  HWND frame_ = 0, client_ = 0;
};

TEST_F(HostEventsTest, WheelScrollsTheListUnderThePointerThreeLinesANotch) {
  HWND list = WinCreateWindow(client_, WC_LISTBOX, "", WS_VISIBLE, 10, 10, 200, 160, client_, HWND_TOP, 7, nullptr,
                              nullptr);
  for (int i = 0; i < 100; ++i) WinSendMsg(list, LM_INSERTITEM, MPFROMLONG(LIT_END), MPFROMP("line"));
  WinUpdateWindow(frame_);  // A paint brings the list's scroll bar up to date.
  POINTL over{};
  WinMapWindowPoints(list, HWND_DESKTOP, &over, 1);
  over.x += 50;
  over.y += 50;
  auto top = [&] { return LONGFROMMR(WinSendMsg(list, LM_QUERYTOPINDEX, MPVOID, MPVOID)); };
  struct Step {
    LONG notches;
    LONG top;
  };
  // Down two notches, up one, then far up: the top stops at the first item.
  for (Step step : {Step{-2, 6}, Step{1, 3}, Step{5, 0}}) {
    InputEvent ev;
    ev.type = InputEvent::Type::Wheel;
    ev.pt = over;
    ev.wheel = step.notches;
    display().Push(ev);
    Pump();
    EXPECT_EQ(top(), step.top) << "after " << step.notches << " notches";
  }
  // Over the client beside the list nothing scrolls and nothing else is sent.
  MessageLog::Get().Clear();
  InputEvent beside;
  beside.type = InputEvent::Type::Wheel;
  beside.pt = POINTL{over.x + 250, over.y};
  beside.wheel = -1;
  display().Push(beside);
  Pump();
  EXPECT_EQ(top(), 0);
  EXPECT_TRUE(MessageLog::Get().Sequence({WM_VSCROLL}).empty());
}

TEST_F(HostEventsTest, HostRequestsBecomeTheFramesSystemCommands) {
  using T = InputEvent::Type;
  display().Push(HostEvent(T::Minimized, frame_));
  Pump();
  EXPECT_NE(WinQueryWindowULong(frame_, QWL_STYLE) & WS_MINIMIZED, 0u);
  display().Push(HostEvent(T::Restored, frame_));
  Pump();
  EXPECT_EQ(WinQueryWindowULong(frame_, QWL_STYLE) & (WS_MINIMIZED | WS_MAXIMIZED), 0u);
  display().Push(HostEvent(T::Maximized, frame_));
  Pump();
  EXPECT_NE(WinQueryWindowULong(frame_, QWL_STYLE) & WS_MAXIMIZED, 0u);
  display().Push(HostEvent(T::Restored, frame_));
  Pump();

  // A disabled frame (the owner of a modal dialog) refuses a close; enabled, the close
  // request reaches the client as WM_CLOSE, whose default ends the program.
  WinEnableWindow(frame_, FALSE);
  display().Push(HostEvent(T::CloseRequest, frame_));
  Pump();
  EXPECT_TRUE(MessageLog::Get().Sequence({WM_CLOSE}).empty());
  WinEnableWindow(frame_, TRUE);
  display().Push(HostEvent(T::CloseRequest, frame_));
  Pump();
  EXPECT_EQ(MessageLog::Get().Sequence({WM_CLOSE}), (std::vector<std::pair<HWND, ULONG>>{{client_, WM_CLOSE}}));
  EXPECT_EQ(quits_, 1);
  // A dead handle is ignored.
  display().Push(HostEvent(T::CloseRequest, 0x7FFFFFFF));
  Pump();
}

TEST_F(HostEventsTest, HostMoveAndSizeAreTakenOverOnlyWhenTheyDiffer) {
  InputEvent moved = HostEvent(InputEvent::Type::HostMoved, frame_);
  moved.rcl = RECTL{250, 40, 250 + 500, 40 + 320};
  display().Push(moved);
  Pump();
  SWP swp{};
  WinQueryWindowPos(frame_, &swp);
  EXPECT_EQ((std::vector<LONG>{swp.x, swp.y, swp.cx, swp.cy}), (std::vector<LONG>{250, 40, 500, 320}));
  MessageLog::Get().Clear();
  display().Push(moved);  // The same place again: no size message for the client.
  moved.rcl = RECTL{0, 0, 0, 0};  // An empty rectangle is refused.
  display().Push(moved);
  Pump();
  EXPECT_TRUE(MessageLog::Get().Sequence({WM_SIZE}).empty());
  WinQueryWindowPos(frame_, &swp);
  EXPECT_EQ(swp.cx, 500);
}

TEST_F(HostEventsTest, HostFocusActivatesAndDeactivates) {
  HWND other = MakeFrame(600, 100);
  WinSetActiveWindow(HWND_DESKTOP, other);
  MessageLog::Get().Clear();
  display().Push(HostEvent(InputEvent::Type::FocusGained, frame_));
  Pump();
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), frame_);
  // Losing the focus to another program leaves no window of ours active.
  display().Push(HostEvent(InputEvent::Type::FocusLost, other));  // Not the active one: no change.
  Pump();
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), frame_);
  display().Push(HostEvent(InputEvent::Type::FocusLost, frame_));
  Pump();
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), 0u);
  // A modal dialog's disabled owner taking the host focus activates the dialog instead:
  // the dialog sees itself active when the next key reaches it.
  HWND dlg = WinLoadDlg(HWND_DESKTOP, frame_, ActiveOnKeyDlgProc, NULLHANDLE, IDD_ABOUT, nullptr);
  ASSERT_NE(dlg, 0u);
  display().SetModalHook([&](HWND) {
    WinSetActiveWindow(HWND_DESKTOP, other);
    display().Push(HostEvent(InputEvent::Type::FocusGained, frame_));
    display().PressKey(VK_ESC);
  });
  g_activeOnKey = 0;
  EXPECT_EQ(WinProcessDlg(dlg), DID_CANCEL);
  EXPECT_EQ(g_activeOnKey, dlg);
}

TEST_F(HostEventsTest, DroppedFileReachesTheClientByItsDosName) {
  InputEvent drop = HostEvent(InputEvent::Type::FileDrop, frame_);
  drop.path = "/tmp/notes.txt";
  display().Push(drop);
  drop.path = "/" + std::string(400, 'x');  // Longer than any DOS name: not offered.
  display().Push(drop);
  drop.hwnd = 0;  // Found by the point when the host gives no window.
  drop.path = "/tmp/b.txt";
  drop.pt = POINTL{300, 200};
  display().Push(drop);
  Pump();
  EXPECT_EQ(g_drops, (std::vector<std::string>{"C:\\tmp\\notes.txt", "C:\\tmp\\b.txt"}));
}

}  // namespace
}  // namespace pm::testing
