// Where the host's window manager may move or size a frame: the title bar drags, the sizing
// border sizes, and the title bar's buttons, the client and disabled frames stay ours. One
// table of points serves both paths: the host's hit test asks FramePartAt, and the frame's
// own mouse handling, driven by a press and a move at the same point, must do the same.
#include <gtest/gtest.h>

#include "platform/display/headless/headless_display.h"
#include "platform/display/sdl/host_windows.h"
#include "platform/pm/pm_api.h"

namespace pm::sdl {
namespace {

class HitRegionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display_ = &headless::InstallHeadlessDisplay(1280, 1024);
    hab_ = WinInitialize(0);
    ASSERT_NE(hab_, 0u);
    hmq_ = WinCreateMsgQueue(hab_, 0);
    frame_ = MakeFrame();
  }
  void TearDown() override {
    WinDestroyMsgQueue(hmq_);
    WinTerminate(hab_);
  }
  static HWND MakeFrame() {
    ULONG fcf = FCF_TITLEBAR | FCF_SYSMENU | FCF_MINMAX | FCF_SIZEBORDER;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &fcf, nullptr, "Frame", 0, NULLHANDLE, 0, nullptr);
    WinSetWindowPos(frame, 0, 50, 60, 400, 300, SWP_SIZE | SWP_MOVE | SWP_SHOW);
    return frame;
  }
  // The centre of a frame part, in frame coordinates.
  POINTL CentreOf(USHORT id) {
    SWP swp{};
    WinQueryWindowPos(WinWindowFromID(frame_, id), &swp);
    return POINTL{swp.x + swp.cx / 2, swp.y + swp.cy / 2};
  }
  void Pump() {
    QMSG qmsg{};
    while (WinPeekMsg(hab_, &qmsg, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(hab_, &qmsg);
  }

  headless::HeadlessDisplay* display_ = nullptr;
  HAB hab_ = 0;
  HMQ hmq_ = 0;
  HWND frame_ = 0;
};

// The frame's rectangle after a drag by (dx, dy) that starts on `part`.
RECTL AfterDrag(const RECTL& r, FramePart part, LONG dx, LONG dy) {
  RECTL out = r;
  switch (part) {
    case FramePart::kNormal: break;
    case FramePart::kTitleBar: out = RECTL{r.xLeft + dx, r.yBottom + dy, r.xRight + dx, r.yTop + dy}; break;
    case FramePart::kLeft: out.xLeft += dx; break;
    case FramePart::kRight: out.xRight += dx; break;
    case FramePart::kTop: out.yTop += dy; break;
    case FramePart::kBottom: out.yBottom += dy; break;
    case FramePart::kTopLeft: out.xLeft += dx; out.yTop += dy; break;
    case FramePart::kTopRight: out.xRight += dx; out.yTop += dy; break;
    case FramePart::kBottomLeft: out.xLeft += dx; out.yBottom += dy; break;
    case FramePart::kBottomRight: out.xRight += dx; out.yBottom += dy; break;
  }
  return out;
}

RECTL ScreenRectOf(HWND hwnd) {
  SWP swp{};
  WinQueryWindowPos(hwnd, &swp);
  return RECTL{swp.x, swp.y, swp.x + swp.cx, swp.y + swp.cy};
}

bool operator==(const RECTL& a, const RECTL& b) {
  return a.xLeft == b.xLeft && a.yBottom == b.yBottom && a.xRight == b.xRight && a.yTop == b.yTop;
}

TEST_F(HitRegionTest, HostAndFrameAgreeOnTitleBarBorderCornersButtonsAndClient) {
  struct Case {
    const char* name;
    POINTL pt;  // Frame coordinates.
    FramePart want;
    SDL_HitTestResult host;
  };
  const Case cases[] = {
      {"TitleBar", CentreOf(FID_TITLEBAR), FramePart::kTitleBar, SDL_HITTEST_DRAGGABLE},
      {"SystemMenu", CentreOf(FID_SYSMENU), FramePart::kNormal, SDL_HITTEST_NORMAL},
      {"MinMax", CentreOf(FID_MINMAX), FramePart::kNormal, SDL_HITTEST_NORMAL},
      {"Middle", POINTL{200, 120}, FramePart::kNormal, SDL_HITTEST_NORMAL},
      {"LeftEdge", POINTL{0, 150}, FramePart::kLeft, SDL_HITTEST_RESIZE_LEFT},
      {"RightEdge", POINTL{399, 150}, FramePart::kRight, SDL_HITTEST_RESIZE_RIGHT},
      {"BottomEdge", POINTL{200, 0}, FramePart::kBottom, SDL_HITTEST_RESIZE_BOTTOM},
      {"TopEdge", POINTL{200, 299}, FramePart::kTop, SDL_HITTEST_RESIZE_TOP},
      {"TopLeft", POINTL{1, 298}, FramePart::kTopLeft, SDL_HITTEST_RESIZE_TOPLEFT},
      {"BottomRight", POINTL{398, 1}, FramePart::kBottomRight, SDL_HITTEST_RESIZE_BOTTOMRIGHT},
      // Along an edge near a corner the border sizes both ways, for the host as for the frame.
      {"LeftNearTop", POINTL{0, 290}, FramePart::kTopLeft, SDL_HITTEST_RESIZE_TOPLEFT},
      {"BottomNearRight", POINTL{390, 0}, FramePart::kBottomRight, SDL_HITTEST_RESIZE_BOTTOMRIGHT},
      {"TopNearRight", POINTL{395, 299}, FramePart::kTopRight, SDL_HITTEST_RESIZE_TOPRIGHT},
      {"LeftNearBottom", POINTL{0, 5}, FramePart::kBottomLeft, SDL_HITTEST_RESIZE_BOTTOMLEFT},
  };
  constexpr LONG dx = 7, dy = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The host's path.
    EXPECT_EQ(FramePartAt(frame_, c.pt), c.want);
    EXPECT_EQ(HitTestOf(FramePartAt(frame_, c.pt)), c.host);
    // The frame's own input: a press at the point and a move; the button stays down, so no
    // button is clicked, and the frame is made anew for the next case.
    const RECTL before = ScreenRectOf(frame_);
    const POINTL screen{before.xLeft + c.pt.x, before.yBottom + c.pt.y};
    display_->ButtonDown(screen);
    display_->MoveMouse(screen.x + dx, screen.y + dy);
    Pump();
    EXPECT_TRUE(ScreenRectOf(frame_) == AfterDrag(before, c.want, dx, dy));
    WinDestroyWindow(frame_);
    display_->ButtonUp(POINTL{screen.x + dx, screen.y + dy});
    Pump();
    frame_ = MakeFrame();
  }
}

TEST_F(HitRegionTest, MaximisedDisabledAndOtherWindowsAreNormal) {
  // A maximised frame has no sizing border; a disabled one (a modal dialog's owner) neither
  // moves nor sizes.
  WinSetWindowPos(frame_, 0, 0, 0, 0, 0, SWP_MAXIMIZE);
  EXPECT_EQ(FramePartAt(frame_, POINTL{0, 150}), FramePart::kNormal);
  WinSetWindowPos(frame_, 0, 0, 0, 0, 0, SWP_RESTORE);
  WinEnableWindow(frame_, FALSE);
  EXPECT_EQ(FramePartAt(frame_, CentreOf(FID_TITLEBAR)), FramePart::kNormal);
  EXPECT_EQ(FramePartAt(frame_, POINTL{0, 150}), FramePart::kNormal);
  // A window that is not a frame has no title bar; a dead handle is nothing.
  EXPECT_EQ(FramePartAt(WinWindowFromID(frame_, FID_TITLEBAR), POINTL{5, 5}), FramePart::kNormal);
  EXPECT_EQ(FramePartAt(0x7FFFFFF0, POINTL{5, 5}), FramePart::kNormal);
}

}  // namespace
}  // namespace pm::sdl
