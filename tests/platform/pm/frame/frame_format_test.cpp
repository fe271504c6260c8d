// The frame class: controls made from FCF_* flags, their formatting with the client on
// every size change, border sizes, frame rectangle arithmetic and command routing.
#include <gtest/gtest.h>

#include "platform/pm/core/metrics.h"
#include "platform/pm/core/pointers.h"
#include "tests/platform/pm/pm_test_fixture.h"

namespace pm::testing {
namespace {

using Rect = std::vector<LONG>;  // x, y, cx, cy

// Drives real frame windows through sizing, messages and simulated input, then compares where the
// frame and its children ended up. MakeFrame builds a frame with a recorder window as its client,
// and a test sizes the frame to get the controls laid out. PosOf reads positions back, giving an
// empty list if the query fails, so a missing control fails its comparison. Messages that reach
// the client land in the shared MessageLog, which tests clear just before the step they measure.
// Posted input takes effect only when Pump runs.
Rect PosOf(HWND hwnd) {
  SWP swp{};
  if (!WinQueryWindowPos(hwnd, &swp)) return {};
  return {swp.x, swp.y, swp.cx, swp.cy};
}

class FrameTest : public PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    // The log is one shared object, so entries left by an earlier test would otherwise be counted
    // in this one.
    MessageLog::Get().Clear();
    WinRegisterClass(hab_, kRecorderClass, RecorderProc, 0, 0);
  }
  // Both windows are created with size 0, so a test must size the frame before it checks any
  // layout. The frame knows its client by the id FID_CLIENT, and the caller destroys the frame.
  HWND MakeFrame(ULONG fcf, HWND* client) {
    FRAMECDATA fcd{sizeof(FRAMECDATA), fcf, 0, 256};  // The program's menu 256 where asked for.
    HWND frame = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "Title", 0, 0, 0, 0, 0, 0, HWND_TOP, 999, &fcd, nullptr);
    *client = WinCreateWindow(frame, kRecorderClass, "", WS_VISIBLE, 0, 0, 0, 0, frame, HWND_BOTTOM, FID_CLIENT,
                              nullptr, nullptr);
    return frame;
  }
};

constexpr LONG T = metrics::kTitleBarHeight;
constexpr LONG HS = metrics::kHorzScrollHeight;
constexpr LONG VS = metrics::kVertScrollWidth;
constexpr LONG SB = metrics::kSizeBorder;
constexpr LONG DB = metrics::kDialogBorder;
constexpr LONG M = metrics::kMenuHeight;

TEST_F(FrameTest, FormatsControlsAndClientForEachFlagSet) {
  struct Case {
    const char* what;
    ULONG fcf;
    POINTL border;
    std::vector<std::pair<USHORT, Rect>> expected;  // In a 400 x 300 frame.
  };
  // Positions count from the frame's lower left corner, with y growing upwards, so the title row
  // starts at 300 - SB - T. In that row the system menu takes one T of width and min/max two,
  // which leaves the title bar 400 - 2 * SB - 3 * T. With both scroll bars and a border of 1, the
  // inside is 398 by 298; the horizontal bar stops VS short of the right edge and the vertical one
  // starts HS above the bottom, leaving the corner between them free.
  const Case cases[] = {
      {"title, system menu, size border, min/max",
       FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINMAX,
       {SB, SB},
       {{FID_SYSMENU, {SB, 300 - SB - T, T, T}},
        {FID_TITLEBAR, {SB + T, 300 - SB - T, 400 - 2 * SB - 3 * T, T}},
        {FID_MINMAX, {400 - SB - 2 * T, 300 - SB - T, 2 * T, T}},
        {FID_CLIENT, {SB, SB, 400 - 2 * SB, 300 - 2 * SB - T}}}},
      {"title, system menu, menu, size border, min/max",
       FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_SIZEBORDER | FCF_MINMAX,
       {SB, SB},
       {{FID_SYSMENU, {SB, 300 - SB - T, T, T}},
        {FID_TITLEBAR, {SB + T, 300 - SB - T, 400 - 2 * SB - 3 * T, T}},
        {FID_MINMAX, {400 - SB - 2 * T, 300 - SB - T, 2 * T, T}},
        {FID_MENU, {SB, 300 - SB - T - M, 400 - 2 * SB, M}},
        {FID_CLIENT, {SB, SB, 400 - 2 * SB, 300 - 2 * SB - T - M}}}},
      {"dialog border only", FCF_DLGBORDER, {DB, DB}, {{FID_CLIENT, {DB, DB, 400 - 2 * DB, 300 - 2 * DB}}}},
      {"both scroll bars, thin border",
       FCF_VERTSCROLL | FCF_HORZSCROLL | FCF_BORDER,
       {1, 1},
       {{FID_HORZSCROLL, {1, 1, 398 - VS, HS}},
        {FID_VERTSCROLL, {399 - VS, 1 + HS, VS, 298 - HS}},
        {FID_CLIENT, {1, 1 + HS, 398 - VS, 298 - HS}}}},
      {"nothing", 0, {0, 0}, {{FID_CLIENT, {0, 0, 400, 300}}}},
  };
  for (const Case& c : cases) {
    HWND client = 0;
    HWND frame = MakeFrame(c.fcf, &client);
    ASSERT_NE(frame, 0u) << c.what;
    ASSERT_TRUE(WinSetWindowPos(frame, 0, 10, 10, 400, 300, SWP_SIZE | SWP_MOVE));
    for (const auto& [id, rect] : c.expected) {
      EXPECT_EQ(PosOf(WinWindowFromID(frame, id)), rect) << c.what << " id " << std::hex << id;
    }
    // Starting from -1 shows that the frame really wrote both values, even in the case that
    // expects a border of 0.
    POINTL border{-1, -1};
    WinSendMsg(frame, WM_QUERYBORDERSIZE, &border, MPVOID);
    EXPECT_EQ(border.x, c.border.x) << c.what;
    EXPECT_EQ(border.y, c.border.y) << c.what;
    // The calculated client rectangle is where the client was put, and the frame rectangle
    // of that client is the frame again.
    RECTL rc{0, 0, 400, 300};
    // TRUE turns a frame rectangle into its client rectangle and FALSE goes the other way. The
    // frame is given at origin 0, 0, so the result can be compared directly with the client's
    // position inside its parent.
    ASSERT_TRUE(WinCalcFrameRect(frame, &rc, TRUE));
    Rect cl = PosOf(client);
    EXPECT_EQ(Rect({rc.xLeft, rc.yBottom, rc.xRight - rc.xLeft, rc.yTop - rc.yBottom}), cl) << c.what;
    ASSERT_TRUE(WinCalcFrameRect(frame, &rc, FALSE));
    EXPECT_EQ(Rect({rc.xLeft, rc.yBottom, rc.xRight, rc.yTop}), Rect({0, 0, 400, 300})) << c.what;
    WinDestroyWindow(frame);
  }
}

TEST_F(FrameTest, ClientIsFormattedInsideTheCallThatSizedTheFrame) {
  HWND client = 0;
  HWND frame = MakeFrame(FCF_TITLEBAR | FCF_SIZEBORDER, &client);
  MessageLog::Get().Clear();
  WinSetWindowPos(frame, 0, 0, 0, 200, 100, SWP_SIZE | SWP_MOVE);
  // There is no Pump between the sizing and this check, so the messages must have been sent during
  // the call itself, in this order.
  EXPECT_EQ(MessageLog::Get().MessagesOf(client), (std::vector<ULONG>{WM_ADJUSTWINDOWPOS, WM_WINDOWPOSCHANGED, WM_SIZE}));
  // A move alone does not touch the client.
  MessageLog::Get().Clear();
  WinSetWindowPos(frame, 0, 50, 50, 0, 0, SWP_MOVE);
  EXPECT_TRUE(MessageLog::Get().MessagesOf(client).empty());
  // A window that becomes the client later is formatted by the next size change.
  HWND late = WinCreateWindow(frame, kRecorderClass, "", WS_VISIBLE, 0, 0, 10, 10, frame, HWND_BOTTOM, 77, nullptr,
                              nullptr);
  // The old client goes first, so that only one window carries FID_CLIENT when the frame looks for
  // its client again.
  WinDestroyWindow(client);
  WinSetWindowUShort(late, QWS_ID, FID_CLIENT);
  WinSetWindowPos(frame, 0, 0, 0, 300, 150, SWP_SIZE);
  EXPECT_EQ(PosOf(late), Rect({SB, SB, 300 - 2 * SB, 150 - 2 * SB - T}));
}

TEST_F(FrameTest, CalcFrameRectRoundTripsForAnyClient) {
  HWND client = 0;
  HWND frame = MakeFrame(FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_HORZSCROLL | FCF_VERTSCROLL, &client);
  // An ordinary rectangle, one with negative corners and an empty one: the arithmetic must neither
  // clamp nor reject them.
  for (RECTL start : {RECTL{0, 0, 858, 384}, RECTL{-5, -7, 3, 4}, RECTL{100, 200, 100, 200}}) {
    RECTL r = start;
    ASSERT_TRUE(WinCalcFrameRect(frame, &r, FALSE));
    // FALSE grows the rectangle outwards. The horizontal bar lies below the client and the
    // vertical one to its right, so HS is added at the bottom and VS at the right, while the title
    // bar adds T at the top. The empty rectangle therefore becomes a frame 2 * SB + VS wide and 2
    // * SB + HS + T high.
    EXPECT_EQ(r.xLeft, start.xLeft - SB);
    EXPECT_EQ(r.yBottom, start.yBottom - SB - HS);
    EXPECT_EQ(r.xRight, start.xRight + SB + VS);
    EXPECT_EQ(r.yTop, start.yTop + SB + T);
    ASSERT_TRUE(WinCalcFrameRect(frame, &r, TRUE));
    EXPECT_EQ(std::vector<LONG>({r.xLeft, r.yBottom, r.xRight, r.yTop}),
              std::vector<LONG>({start.xLeft, start.yBottom, start.xRight, start.yTop}));
  }
  EXPECT_FALSE(WinCalcFrameRect(0, nullptr, TRUE));
}

TEST_F(FrameTest, CommandsAndEveryCloseGoToTheClient) {
  HWND client = 0;
  HWND frame = MakeFrame(FCF_TITLEBAR | FCF_SYSMENU, &client);
  MessageLog::Get().Clear();
  WinSendMsg(frame, WM_COMMAND, MPFROMSHORT(263), MPFROM2SHORT(CMDSRC_MENU, FALSE));
  WinSendMsg(frame, WM_CLOSE, MPVOID, MPVOID);
  // The system command reaches the client as a plain WM_CLOSE, which is why the expected list
  // holds two of them in a row.
  WinSendMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
  // What the frame controls report to the frame is the client's to act on.
  WinSendMsg(frame, WM_VSCROLL, MPFROMSHORT(FID_VERTSCROLL), MPFROM2SHORT(0, SB_LINEUP));
  WinSendMsg(frame, WM_HSCROLL, MPFROMSHORT(FID_HORZSCROLL), MPFROM2SHORT(0, SB_PAGERIGHT));
  WinSendMsg(frame, WM_INITMENU, MPFROMSHORT(256), MPVOID);
  EXPECT_EQ(MessageLog::Get().MessagesOf(client),
            (std::vector<ULONG>{WM_COMMAND, WM_CLOSE, WM_CLOSE, WM_VSCROLL, WM_HSCROLL, WM_INITMENU}));
  // Index 3 counts from the last Clear over the whole log, so it is the scroll message only while
  // no other recorded window adds entries. The check shows that mp2 is passed on unchanged.
  EXPECT_EQ(MessageLog::Get().entries[3].mp2, MPFROM2SHORT(0, SB_LINEUP));
  // The client's default processing of WM_CLOSE ends the loop.
  QMSG q{};
  // WinGetMsg returns FALSE exactly when it takes WM_QUIT from the queue.
  EXPECT_FALSE(WinGetMsg(hab_, &q, 0, 0, 0));
  EXPECT_EQ(q.msg, WM_QUIT);
}

TEST_F(FrameTest, SystemCommandsMinimizeMaximizeRestore) {
  HWND client = 0;
  HWND frame = MakeFrame(FCF_TITLEBAR | FCF_SIZEBORDER | FCF_MINMAX, &client);
  WinSetWindowPos(frame, 0, 100, 100, 400, 300, SWP_SIZE | SWP_MOVE | SWP_SHOW);
  WinSendMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_MAXIMIZE), MPVOID);
  // A maximised frame hangs over the 1920 x 1080 screen by SB on each side, which puts its sizing
  // border out of sight. The client gets the full width, and the height less the title bar: 1080 +
  // 2 * SB - 2 * SB - T.
  EXPECT_EQ(PosOf(frame), Rect({-SB, -SB, 1920 + 2 * SB, 1080 + 2 * SB}));
  EXPECT_EQ(PosOf(client), Rect({SB, SB, 1920, 1080 - T}));
  WinSendMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_RESTORE), MPVOID);
  EXPECT_EQ(PosOf(frame), Rect({100, 100, 400, 300}));
  WinSendMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_MINIMIZE), MPVOID);
  EXPECT_NE(WinQueryWindowULong(frame, QWL_STYLE) & WS_MINIMIZED, 0u);
  EXPECT_EQ(PosOf(client), Rect({SB, SB, 400 - 2 * SB, 300 - 2 * SB - T}));  // Left as it was.
  WinSendMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_RESTORE), MPVOID);
  EXPECT_EQ(PosOf(frame), Rect({100, 100, 400, 300}));
  // The frame was maximised earlier, yet restoring from minimised leads to the normal state, so
  // both bits must be clear.
  EXPECT_EQ(WinQueryWindowULong(frame, QWL_STYLE) & (WS_MINIMIZED | WS_MAXIMIZED), 0u);
}

TEST_F(FrameTest, FrameControlsTurnClicksIntoSystemCommands) {
  HWND client = 0;
  HWND frame = MakeFrame(FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINMAX, &client);
  WinSetWindowPos(frame, 0, 100, 100, 400, 300, SWP_SIZE | SWP_MOVE | SWP_SHOW);
  // Maps a point inside a frame control to the screen as the control lies at that moment. A point
  // taken before the frame moved or changed size is stale and has to be computed again.
  auto screenPoint = [&](USHORT id, LONG dx, LONG dy) {
    POINTL pt{dx, dy};
    WinMapWindowPoints(WinWindowFromID(frame, id), HWND_DESKTOP, &pt, 1);
    return pt;
  };
  // Dragging the title bar moves the frame with the pointer.
  POINTL grab = screenPoint(FID_TITLEBAR, 50, 5);
  // The frame follows the pointer's offset from the grab point: 30 right and 20 down take it from
  // 100, 100 to 130, 80.
  display().ButtonDown(grab);
  display().MoveMouse(grab.x + 30, grab.y - 20);
  display().ButtonUp(POINTL{grab.x + 30, grab.y - 20});
  Pump();
  EXPECT_EQ(PosOf(frame), Rect({130, 80, 400, 300}));
  // A double click on the title bar maximises, another restores.
  POINTL title = screenPoint(FID_TITLEBAR, 50, 5);
  display().DoubleClick(title.x, title.y);
  Pump();
  EXPECT_NE(WinQueryWindowULong(frame, QWL_STYLE) & WS_MAXIMIZED, 0u);
  title = screenPoint(FID_TITLEBAR, 50, 5);
  display().DoubleClick(title.x, title.y);
  Pump();
  EXPECT_EQ(PosOf(frame), Rect({130, 80, 400, 300}));
  // The left min/max button minimises.
  POINTL minButton = screenPoint(FID_MINMAX, 3, 3);
  display().Click(minButton.x, minButton.y);
  Pump();
  EXPECT_NE(WinQueryWindowULong(frame, QWL_STYLE) & WS_MINIMIZED, 0u);
  // Brings the frame back to its normal state, so that the system menu is at its usual place for
  // the next click.
  WinSendMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_RESTORE), MPVOID);
  // A double click on the system menu closes: the client gets WM_CLOSE.
  MessageLog::Get().Clear();
  POINTL sys = screenPoint(FID_SYSMENU, 3, 3);
  display().DoubleClick(sys.x, sys.y);
  Pump();
  auto msgs = MessageLog::Get().MessagesOf(client);
  EXPECT_EQ(std::count(msgs.begin(), msgs.end(), WM_CLOSE), 1);
}

TEST_F(FrameTest, KeyboardMovesAndSizesTheFrameAfterTheSystemCommand) {
  HWND client = 0;
  HWND frame = MakeFrame(FCF_TITLEBAR | FCF_SIZEBORDER, &client);
  WinSetWindowPos(frame, 0, 100, 100, 400, 300, SWP_SIZE | SWP_MOVE | SWP_SHOW);
  WinSetFocus(HWND_DESKTOP, client);
  struct Case {
    USHORT sc;
    std::vector<USHORT> keys;
    Rect expected;
  };
  // The cases build on one another, each starting where the last one ended. An arrow key moves by
  // 8: two to the right and one up turn 100, 100 into 116, 108. When sizing, Left takes 8 off the
  // width and two Downs take 16 off the height, giving 392 x 284, while the lower left corner
  // stays put. Esc drops only the move of its own case.
  const Case cases[] = {
      {SC_MOVE, {VK_RIGHT, VK_RIGHT, VK_UP, VK_NEWLINE}, {116, 108, 400, 300}},
      {SC_SIZE, {VK_LEFT, VK_DOWN, VK_DOWN, VK_NEWLINE}, {116, 108, 392, 284}},
      {SC_MOVE, {VK_LEFT, VK_ESC}, {116, 108, 392, 284}},  // Esc puts it back.
  };
  for (const Case& c : cases) {
    // The call returns with tracking already started, so the keys queued next are handled by it
    // once Pump runs.
    WinSendMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(c.sc), MPVOID);
    for (USHORT vk : c.keys) display().PressKey(vk);
    MessageLog::Get().Clear();
    Pump();
    EXPECT_EQ(PosOf(frame), c.expected) << c.sc;
    auto msgs = MessageLog::Get().MessagesOf(client);
    EXPECT_EQ(std::count(msgs.begin(), msgs.end(), WM_CHAR), 0);  // Tracking takes every key.
  }
  display().PressKey(VK_RIGHT);  // Tracking has ended: the key reaches the focus window.
  MessageLog::Get().Clear();
  Pump();
  EXPECT_EQ(PosOf(frame), (Rect{116, 108, 392, 284}));
  auto msgs = MessageLog::Get().MessagesOf(client);
  // One key press gives two WM_CHAR messages, key down and key up.
  EXPECT_EQ(std::count(msgs.begin(), msgs.end(), WM_CHAR), 2);
}

TEST_F(FrameTest, IconAndTitleAndProgramResources) {
  HWND client = 0;
  HWND frame = MakeFrame(FCF_TITLEBAR, &client);
  WinSendMsg(frame, WM_SETICON, MPFROMLONG(1234), MPVOID);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(frame, WM_QUERYICON, MPVOID, MPVOID)), 1234u);
  WinSetWindowText(frame, "New title");
  char buf[32];
  // The text was set on the frame but is read from the title bar control, so this proves that the
  // frame passes it on.
  WinQueryWindowText(WinWindowFromID(frame, FID_TITLEBAR), sizeof buf, buf);
  EXPECT_STREQ(buf, "New title");
  // The program's main frame flags: accelerator table and icon 256 come from the resources.
  FRAMECDATA fcd{sizeof(FRAMECDATA), 0xD83F, 0, 256};
  // This frame is given no client and no size, so whatever is checked below must come from its
  // creation alone.
  HWND main = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "OS/2 File Browser", 0, 0, 0, 0, 0, 0, HWND_TOP, 256, &fcd,
                              nullptr);
  ASSERT_NE(main, 0u);
  EXPECT_NE(WinQueryAccelTable(0, main), 0u);
  EXPECT_NE(WinQueryWindowULong(main, QWL_STYLE) & FS_SIZEBORDER, 0u);
  EXPECT_NE(WinWindowFromID(main, FID_TITLEBAR), 0u);
  EXPECT_NE(WinWindowFromID(main, FID_SYSMENU), 0u);
  EXPECT_NE(WinWindowFromID(main, FID_MINMAX), 0u);
  EXPECT_NE(WinWindowFromID(main, FID_MENU), 0u);
  EXPECT_EQ(WinWindowFromID(main, FID_HORZSCROLL), 0u);
}

// The icon FCF_ICON loads is the frame's own: released when another replaces it and with the
// frame, so that opening a dialog again and again does not pile icons up. An icon given with
// WM_SETICON stays the giver's.
TEST_F(FrameTest, FrameReleasesOnlyTheIconItLoadedItself) {
  // Looks the handle up in the pointer table, which also works for a handle already released: it
  // is simply not found.
  auto alive = [](HPOINTER hptr) { return PointerTable::Instance().Find(hptr) != nullptr; };
  auto iconOf = [](HWND frame) { return static_cast<HPOINTER>(LONGFROMMR(WinSendMsg(frame, WM_QUERYICON, MPVOID, MPVOID))); };
  FRAMECDATA fcd{sizeof(FRAMECDATA), FCF_ICON | FCF_DLGBORDER, 0, 257};
  for (bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "replaced by WM_SETICON" : "kept");
    HWND frame = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "", 0, 0, 0, 0, 0, 0, HWND_TOP, 257, &fcd, nullptr);
    ASSERT_NE(frame, 0u);
    const HPOINTER own = iconOf(frame);
    ASSERT_NE(own, 0u);
    ASSERT_TRUE(alive(own));
    // A second load of the same resource, held by the test. In the run without replacement the
    // frame never sees it, and it must outlive the frame there too.
    const HPOINTER given = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, 257);
    if (replaced) {
      WinSendMsg(frame, WM_SETICON, MPFROMLONG(given), MPVOID);
      EXPECT_EQ(iconOf(frame), given);
      EXPECT_FALSE(alive(own));
    }
    WinDestroyWindow(frame);
    // When kept, the icon dies here with the frame; when replaced, it was already gone and must
    // stay so.
    EXPECT_FALSE(alive(own));
    EXPECT_TRUE(alive(given));
    // Success shows that the handle was still the test's to release, and it leaves no icon behind
    // for the next run.
    EXPECT_TRUE(WinDestroyPointer(given));
  }
}

}  // namespace
}  // namespace pm::testing
