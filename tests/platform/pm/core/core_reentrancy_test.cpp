// Robustness of the core against its callers: dead handles and null pointers, windows that
// destroy themselves (or their frame) inside the notices of a call, destruction handlers that
// reach into the tree being destroyed, and modal loops nested inside modal loops.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/pm/core/window_state.h"
#include "tests/platform/pm/pm_test_fixture.h"

namespace pm::testing {
namespace {

// What a "Reactor" window does when it receives a chosen message: any action, once. A null
// window stands for any Reactor (the only way to name one that is being created).
struct Reaction {
  HWND hwnd = 0;
  ULONG msg = 0;
  std::function<void(HWND)> action;
};
Reaction& TheReaction() {
  static Reaction r;
  return r;
}

MRESULT ReactorProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Reaction& r = TheReaction();
  if (r.action && (r.hwnd == 0 || r.hwnd == hwnd) && r.msg == msg) {
    std::function<void(HWND)> action = std::move(r.action);
    r.action = nullptr;
    action(hwnd);
    if (msg == WM_CREATE) return MRFROMLONG(FALSE);
  }
  return RecorderProc(hwnd, msg, mp1, mp2);
}

inline constexpr const char kReactorClass[] = "Reactor";

class ReentrancyTest : public PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    MessageLog::Get().Clear();
    TheReaction() = Reaction{};
    ASSERT_TRUE(WinRegisterClass(hab_, kRecorderClass, RecorderProc, 0, 0));
    ASSERT_TRUE(WinRegisterClass(hab_, kReactorClass, ReactorProc, 0, 0));
  }
  void TearDown() override {
    TheReaction() = Reaction{};
    PmTest::TearDown();
  }
  HWND Make(HWND parent, const char* cls, LONG x, LONG y, LONG cx, LONG cy, ULONG id = 1,
            ULONG style = WS_VISIBLE) {
    return WinCreateWindow(parent, cls, "", style, x, y, cx, cy, parent, HWND_BOTTOM, id, nullptr, nullptr);
  }
  // Arms the reaction: when `hwnd` next receives `msg`, `action` runs first.
  static void On(HWND hwnd, ULONG msg, std::function<void()> action) {
    TheReaction() = Reaction{hwnd, msg, [action = std::move(action)](HWND) { action(); }};
  }
};

TEST_F(ReentrancyTest, DeadHandlesAndNullPointersAreRefusedQuietly) {
  HWND dead = Make(HWND_DESKTOP, kRecorderClass, 0, 0, 10, 10);
  ASSERT_TRUE(WinDestroyWindow(dead));
  SWP swp{};
  RECTL rcl{};
  POINTL ptl{1, 1};
  char text[8] = "x";
  struct Case {
    const char* what;
    std::function<LONG()> call;
  } const cases[] = {
      {"destroy twice", [&] { return LONG(WinDestroyWindow(dead)); }},
      {"destroy the desktop", [&] { return LONG(WinDestroyWindow(HWND_DESKTOP)); }},
      {"set position", [&] { return LONG(WinSetWindowPos(dead, 0, 1, 1, 1, 1, SWP_SIZE | SWP_MOVE | SWP_SHOW)); }},
      {"query position", [&] { return LONG(WinQueryWindowPos(dead, &swp)); }},
      {"query rectangle", [&] { return LONG(WinQueryWindowRect(dead, &rcl)); }},
      {"show", [&] { return LONG(WinShowWindow(dead, TRUE)); }},
      {"enable", [&] { return LONG(WinEnableWindow(dead, FALSE)); }},
      {"focus", [&] { return LONG(WinSetFocus(HWND_DESKTOP, dead)); }},
      {"activate", [&] { return LONG(WinSetActiveWindow(HWND_DESKTOP, dead)); }},
      {"set text", [&] { return LONG(WinSetWindowText(dead, "a")); }},
      {"query text", [&] { return LONG(WinQueryWindowText(dead, sizeof text, text)); }},
      {"window from id", [&] { return LONG(WinWindowFromID(dead, 1)); }},
      {"window from point", [&] { return LONG(WinWindowFromPoint(dead, &ptl, TRUE)); }},
      {"enumerate", [&] { return LONG(WinBeginEnumWindows(dead)); }},
      {"next of no enumeration", [&] { return LONG(WinGetNextWindow(0x12345)); }},
      {"end no enumeration", [&] { return LONG(WinEndEnumWindows(0x12345)); }},
      {"modal loop", [&] { return LONG(WinProcessDlg(dead) != DID_ERROR); }},
      {"dismiss", [&] { return LONG(WinDismissDlg(dead, 1)); }},
      {"frame rectangle", [&] { return LONG(WinCalcFrameRect(dead, &rcl, TRUE)); }},
      {"map points", [&] { return LONG(WinMapWindowPoints(dead, HWND_DESKTOP, &ptl, 1)); }},
      {"reparent", [&] { return LONG(WinSetParent(dead, HWND_DESKTOP, FALSE)); }},
      {"subclass", [&] { return LONG(WinSubclassWindow(dead, RecorderProc) != nullptr); }},
      {"update", [&] { return LONG(WinUpdateWindow(dead)); }},
      {"invalidate", [&] { return LONG(WinInvalidateRect(dead, nullptr, TRUE)); }},
      {"create under a dead parent",
       [&] { return LONG(WinCreateWindow(dead, kRecorderClass, "", 0, 0, 0, 1, 1, 0, HWND_TOP, 1, nullptr, nullptr)); }},
      {"create with a dead owner",
       [&] { return LONG(WinCreateWindow(HWND_DESKTOP, kRecorderClass, "", 0, 0, 0, 1, 1, dead, HWND_TOP, 1, nullptr,
                                         nullptr)); }},
      {"create of no class",
       [&] { return LONG(WinCreateWindow(HWND_DESKTOP, nullptr, "", 0, 0, 0, 1, 1, 0, HWND_TOP, 1, nullptr, nullptr)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.call(), 0);
  }

  // Null pointers on a live window.
  HWND live = Make(HWND_DESKTOP, kRecorderClass, 0, 0, 10, 10);
  EXPECT_FALSE(WinQueryWindowPos(live, nullptr));
  EXPECT_FALSE(WinQueryWindowRect(live, nullptr));
  EXPECT_FALSE(WinCalcFrameRect(live, nullptr, TRUE));
  EXPECT_EQ(WinQueryWindowText(live, 8, nullptr), 0);
  EXPECT_EQ(WinQueryWindowText(live, 0, text), 0);
  EXPECT_EQ(WinWindowFromPoint(live, nullptr, TRUE), 0u);
  EXPECT_TRUE(WinSetWindowText(live, nullptr));
  EXPECT_EQ(WinQueryWindowTextLength(live), 0);
  EXPECT_EQ(WinDispatchMsg(hab_, nullptr), nullptr);
  EXPECT_FALSE(WinGetMsg(hab_, nullptr, 0, 0, 0));
}

// A window destroys itself, or the frame it belongs to, inside each notice of the call that
// changes it. The call returns, the handles are dead, and the system goes on working.
TEST_F(ReentrancyTest, WindowsMayDestroyThemselvesInsideTheNoticesOfACall) {
  struct Case {
    const char* what;
    ULONG msg;                       // The notice that destroys.
    std::function<void(HWND)> call;  // The call that sends it to the window.
    bool topLevelOnly = false;       // Only a top-level window gets the notice.
  } const cases[] = {
      {"creation", WM_CREATE, nullptr},
      {"adjusting the position", WM_ADJUSTWINDOWPOS,
       [](HWND h) { WinSetWindowPos(h, 0, 5, 5, 30, 30, SWP_SIZE | SWP_MOVE | SWP_ACTIVATE); }},
      {"hiding", WM_SHOW, [](HWND h) { WinSetWindowPos(h, 0, 5, 5, 30, 30, SWP_SIZE | SWP_MOVE | SWP_HIDE); }},
      {"position changed", WM_WINDOWPOSCHANGED,
       [](HWND h) { WinSetWindowPos(h, 0, 5, 5, 30, 30, SWP_SIZE | SWP_MOVE | SWP_ACTIVATE); }},
      {"size", WM_SIZE, [](HWND h) { WinSetWindowPos(h, 0, 0, 0, 30, 30, SWP_SIZE | SWP_ACTIVATE); }},
      {"maximising", WM_QUERYBORDERSIZE, [](HWND h) { WinSetWindowPos(h, 0, 0, 0, 0, 0, SWP_MAXIMIZE); }},
      {"focus", WM_SETFOCUS, [](HWND h) { WinSetFocus(HWND_DESKTOP, h); }},
      // A client is never activated itself; its frame is.
      {"activation", WM_ACTIVATE, [](HWND h) { WinSetActiveWindow(HWND_DESKTOP, h); }, true},
      {"enabling", WM_ENABLE, [](HWND h) { WinEnableWindow(h, FALSE); }},
      {"hit testing", WM_HITTEST,
       [](HWND h) {
         POINTL pt{1, 1};
         WinMapWindowPoints(h, HWND_DESKTOP, &pt, 1);
         WinWindowFromPoint(HWND_DESKTOP, &pt, TRUE);
       }},
      {"painting", WM_PAINT,
       [](HWND h) {
         WinInvalidateRect(h, nullptr, FALSE);
         WinUpdateWindow(WinQueryWindow(h, QW_PARENT));
       }},
      {"a posted message", WM_USER,
       [this](HWND h) {
         WinPostMsg(h, WM_USER, MPVOID, MPVOID);
         WinPostMsg(h, WM_USER, MPVOID, MPVOID);
         Pump();
       }},
  };
  for (const Case& c : cases) {
    for (bool wholeFrame : {false, true}) {
      if (wholeFrame && c.topLevelOnly) continue;
      SCOPED_TRACE(std::string(c.what) + (wholeFrame ? ", taking its frame down" : ", itself"));
      // The reacting window is a top-level window, or the client of a frame.
      HWND frame = 0;
      HWND hwnd = 0;
      if (wholeFrame) {
        ULONG fcf = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MENU | FCF_HORZSCROLL;
        frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &fcf, nullptr, "Frame", 0, 0, 256, nullptr);
        ASSERT_NE(frame, 0u);
      }
      HWND parent = wholeFrame ? frame : HWND_DESKTOP;
      if (c.msg == WM_CREATE) {
        TheReaction() = Reaction{0, WM_CREATE, [&](HWND self) { WinDestroyWindow(wholeFrame ? frame : self); }};
        hwnd = WinCreateWindow(parent, kReactorClass, "", WS_VISIBLE, 0, 0, 20, 20, parent, HWND_TOP,
                               wholeFrame ? FID_CLIENT : 1, nullptr, nullptr);
        EXPECT_EQ(hwnd, 0u);
      } else {
        hwnd = WinCreateWindow(parent, kReactorClass, "", WS_VISIBLE, 0, 0, 20, 20, parent, HWND_TOP,
                               wholeFrame ? FID_CLIENT : 1, nullptr, nullptr);
        ASSERT_NE(hwnd, 0u);
        if (wholeFrame) WinSetWindowPos(frame, 0, 100, 100, 200, 150, SWP_SIZE | SWP_MOVE | SWP_SHOW);
        const HWND target = wholeFrame ? frame : hwnd;
        On(hwnd, c.msg, [target] { WinDestroyWindow(target); });
        c.call(hwnd);
        EXPECT_FALSE(WinIsWindow(hab_, hwnd));
      }
      if (wholeFrame) {
        EXPECT_FALSE(WinIsWindow(hab_, frame));
      }
      EXPECT_EQ(WinQueryFocus(HWND_DESKTOP) == 0 || WinIsWindow(hab_, WinQueryFocus(HWND_DESKTOP)), true);
      // The system goes on working.
      HWND next = Make(HWND_DESKTOP, kRecorderClass, 0, 0, 10, 10);
      EXPECT_TRUE(WinSetWindowPos(next, 0, 1, 1, 11, 11, SWP_SIZE | SWP_MOVE));
      EXPECT_TRUE(WinDestroyWindow(next));
    }
  }
}

TEST_F(ReentrancyTest, DestroyHandlersMayReachIntoTheTreeBeingDestroyed) {
  HWND top = Make(HWND_DESKTOP, kReactorClass, 0, 0, 100, 100);
  HWND a = Make(top, kReactorClass, 0, 0, 10, 10, 1);
  HWND b = Make(top, kRecorderClass, 20, 0, 10, 10, 2);
  HWND bChild = Make(b, kRecorderClass, 0, 0, 5, 5, 3);
  HWND made = 0;
  // The top window destroys its second child itself, and its first child, told of its own
  // end, tries to take the top window, a window already gone, focus and a new child with it.
  On(top, WM_DESTROY, [&] {
    EXPECT_TRUE(WinDestroyWindow(b));
    On(a, WM_DESTROY, [&] {
      EXPECT_FALSE(WinDestroyWindow(top));
      EXPECT_FALSE(WinDestroyWindow(bChild));
      EXPECT_FALSE(WinSetFocus(HWND_DESKTOP, a));
      EXPECT_EQ(Make(a, kRecorderClass, 0, 0, 1, 1), 0u);
      made = Make(HWND_DESKTOP, kRecorderClass, 0, 0, 1, 1);
    });
  });
  MessageLog::Get().Clear();
  EXPECT_TRUE(WinDestroyWindow(top));
  for (HWND h : {top, a, b, bChild}) EXPECT_FALSE(WinIsWindow(hab_, h));
  // Every window got exactly one WM_DESTROY.
  for (HWND h : {top, a, b, bChild}) {
    EXPECT_EQ(MessageLog::Get().Sequence({WM_DESTROY}).size(), 4u);
    int n = 0;
    for (auto& [hwnd, msg] : MessageLog::Get().Sequence({WM_DESTROY})) n += hwnd == h;
    EXPECT_EQ(n, 1);
  }
  EXPECT_TRUE(WinIsWindow(hab_, made));
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), 0u);
}

// A modal loop whose window opens a message box while it runs: the inner loop ends first, the
// outer one with its own result, and the owner takes input again only after both.
TEST_F(ReentrancyTest, ModalLoopsNestInsideModalLoops) {
  HWND owner = Make(HWND_DESKTOP, kRecorderClass, 0, 0, 400, 300);
  HWND dialog = WinCreateWindow(HWND_DESKTOP, kReactorClass, "", 0, 50, 50, 200, 100, owner, HWND_TOP, 9, nullptr,
                                nullptr);
  ASSERT_NE(dialog, 0u);
  ULONG boxResult = 0;
  bool ownerEnabledInside = true;
  On(dialog, WM_USER, [&] {
    boxResult = WinMessageBox(HWND_DESKTOP, dialog, "Inner", "Box", 1, MB_OKCANCEL);
    ownerEnabledInside = WinIsWindowEnabled(owner) != FALSE;
    WinDismissDlg(dialog, 42);
  });
  int hooks = 0;
  display().SetModalHook([&](HWND modal) {
    ++hooks;
    if (modal == dialog) {
      WinPostMsg(dialog, WM_USER, MPVOID, MPVOID);
    } else {
      EXPECT_FALSE(WinIsWindowEnabled(dialog)) << "the box takes input from its owner";
      display().PressKey(VK_ESC);
    }
  });
  EXPECT_EQ(WinProcessDlg(dialog), 42u);
  display().SetModalHook(nullptr);
  EXPECT_EQ(hooks, 2);
  EXPECT_EQ(boxResult, static_cast<ULONG>(MBID_CANCEL));
  EXPECT_FALSE(ownerEnabledInside);
  EXPECT_TRUE(WinIsWindowEnabled(owner));
  EXPECT_TRUE(WinIsWindowEnabled(dialog));
  WinDestroyWindow(dialog);

  // A modal window destroyed inside its loop without being dismissed ends the loop with
  // DID_ERROR and gives its owner back its input and the focus.
  HWND doomed = WinCreateWindow(HWND_DESKTOP, kReactorClass, "", 0, 50, 50, 200, 100, owner, HWND_TOP, 9, nullptr,
                                nullptr);
  On(doomed, WM_USER, [&] { WinDestroyWindow(doomed); });
  display().SetModalHook([&](HWND) { WinPostMsg(doomed, WM_USER, MPVOID, MPVOID); });
  EXPECT_EQ(WinProcessDlg(doomed), static_cast<ULONG>(DID_ERROR));
  display().SetModalHook(nullptr);
  EXPECT_FALSE(WinIsWindow(hab_, doomed));
  EXPECT_TRUE(WinIsWindowEnabled(owner));
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), owner);
}

}  // namespace
}  // namespace pm::testing

namespace pm::testing {
namespace {

// Positions are 32-bit words; windows far out in either direction are placed, mapped and
// hit-tested without arithmetic going out of range.
TEST_F(ReentrancyTest, ExtremePositionsAreHandledWithoutOverflow) {
  constexpr LONG kMax = 0x7FFFFFFF;
  constexpr LONG kMin = -kMax - 1;
  for (LONG far : {kMax, kMin}) {
    SCOPED_TRACE(far);
    HWND top = Make(HWND_DESKTOP, kRecorderClass, far, far, kMax, kMax);
    ASSERT_NE(top, 0u);
    HWND child = Make(top, kRecorderClass, far, far, 10, 10);
    ASSERT_NE(child, 0u);
    // Mapping there and back wraps both ways and returns to the start.
    POINTL pt{far, far};
    WinMapWindowPoints(child, HWND_DESKTOP, &pt, 1);
    WinMapWindowPoints(HWND_DESKTOP, child, &pt, 1);
    EXPECT_EQ(pt.x, far);
    EXPECT_EQ(pt.y, far);
    POINTL hit{5, 5};
    WinWindowFromPoint(HWND_DESKTOP, &hit, TRUE);
    display().Click(5, 5);
    Pump();
    WinInvalidateRect(child, nullptr, TRUE);
    WinSetWindowPos(top, 0, 0, 0, 0, 0, SWP_MAXIMIZE);
    WinSetWindowPos(top, 0, 0, 0, 0, 0, SWP_RESTORE);
    RECTL rcl{far, far, far, far};
    WinCalcFrameRect(top, &rcl, TRUE);
    EXPECT_TRUE(WinDestroyWindow(top));
  }
}

// The shell's suggestion stays a place of the screen's own making, whatever size the display
// reports, down to none at all.
TEST_F(ReentrancyTest, TaskPositionsOnOddScreenSizes) {
  for (auto [cx, cy] : {std::pair<LONG, LONG>{0, 0}, {1, 1}, {-100, -50}, {30, 5000}}) {
    SCOPED_TRACE(std::to_string(cx) + " x " + std::to_string(cy));
    display().SetScreenSize(cx, cy);
    for (int i = 0; i < 3; ++i) {
      SWP swp{};
      EXPECT_EQ(WinQueryTaskSizePos(hab_, 0, &swp), 0u);
      EXPECT_EQ(swp.cx, cx * 3 / 4);
      EXPECT_EQ(swp.cy, cy * 3 / 4);
    }
  }
}

}  // namespace
}  // namespace pm::testing

namespace pm::testing {
namespace {

// A procedure whose window is destroyed while it runs, by itself or by another window it
// sends a notice to, still reads its state afterwards: the memory stays until it returns.
struct KeeperState : WindowState {
  std::vector<int> values = std::vector<int>(64, 7);  // Heap memory a checker would see freed.
};
HWND g_keeperPeer = 0;  // Destroys the window named in mp2 when it gets WM_USER.
int g_keeperSum = 0;    // What the keeper read after its window was destroyed.

MRESULT KeeperProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CREATE) {
    SetWindowState(hwnd, std::make_unique<KeeperState>());
    return MRFROMLONG(FALSE);
  }
  if (msg == WM_USER || msg == WM_USER + 1) {
    KeeperState* s = StateOf<KeeperState>(hwnd);
    if (msg == WM_USER) {
      WinDestroyWindow(hwnd);
    } else {
      WinSendMsg(g_keeperPeer, WM_USER, MPVOID, MPFROMHWND(hwnd));
    }
    g_keeperSum = 0;
    for (int v : s->values) g_keeperSum += v;
    return MRFROMLONG(TRUE);
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT PeerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_USER) WinDestroyWindow(HWNDFROMMP(mp2));
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(ReentrancyTest, AProcedureOutlivesTheDestructionOfItsWindow) {
  ASSERT_TRUE(WinRegisterClass(hab_, "Keeper", KeeperProc, 0, 0));
  ASSERT_TRUE(WinRegisterClass(hab_, "Peer", PeerProc, 0, 0));
  g_keeperPeer = Make(HWND_DESKTOP, "Peer", 0, 0, 10, 10);
  for (ULONG msg : {WM_USER, WM_USER + 1}) {
    SCOPED_TRACE(msg == WM_USER ? "destroyed by itself" : "destroyed by the window it told");
    HWND keeper = Make(HWND_DESKTOP, "Keeper", 0, 0, 10, 10);
    // Its child goes with it (freed at once: no procedure of the child's runs).
    HWND child = Make(keeper, "Keeper", 0, 0, 5, 5);
    g_keeperSum = 0;
    EXPECT_EQ(WinSendMsg(keeper, msg, MPVOID, MPVOID), MRFROMLONG(TRUE));
    EXPECT_EQ(g_keeperSum, 64 * 7);
    EXPECT_FALSE(WinIsWindow(hab_, keeper));
    EXPECT_FALSE(WinIsWindow(hab_, child));
    EXPECT_EQ(WinSendMsg(keeper, msg, MPVOID, MPVOID), nullptr) << "the handle is dead at once";
  }
}

}  // namespace
}  // namespace pm::testing
