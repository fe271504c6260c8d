// Where the host's window manager may move or size a frame: the title bar drags, the sizing
// border sizes, and the title bar's buttons, the client and disabled frames stay ours.
#include <gtest/gtest.h>

#include "platform/display/headless/headless_display.h"
#include "platform/display/sdl/host_windows.h"
#include "platform/pm/pm_api.h"

namespace pm::sdl {
namespace {

class HitRegionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::InstallHeadlessDisplay(1280, 1024);
    hab_ = WinInitialize(0);
    ASSERT_NE(hab_, 0u);
    hmq_ = WinCreateMsgQueue(hab_, 0);
    ULONG fcf = FCF_TITLEBAR | FCF_SYSMENU | FCF_MINMAX | FCF_SIZEBORDER;
    frame_ = WinCreateStdWindow(HWND_DESKTOP, 0, &fcf, nullptr, "Frame", 0, NULLHANDLE, 0, nullptr);
    WinSetWindowPos(frame_, 0, 50, 60, 400, 300, SWP_SIZE | SWP_MOVE | SWP_SHOW);
  }
  void TearDown() override {
    WinDestroyMsgQueue(hmq_);
    WinTerminate(hab_);
  }
  // The centre of a frame part, in frame coordinates.
  POINTL CentreOf(USHORT id) {
    SWP swp{};
    WinQueryWindowPos(WinWindowFromID(frame_, id), &swp);
    return POINTL{swp.x + swp.cx / 2, swp.y + swp.cy / 2};
  }

  HAB hab_ = 0;
  HMQ hmq_ = 0;
  HWND frame_ = 0;
};

TEST_F(HitRegionTest, TitleBarDragsBorderSizesButtonsAndClientStayOurs) {
  struct Case {
    const char* name;
    POINTL pt;
    HitRegion want;
  };
  const Case cases[] = {
      {"TitleBar", CentreOf(FID_TITLEBAR), HitRegion::kTitleBar},
      {"SystemMenu", CentreOf(FID_SYSMENU), HitRegion::kNormal},
      {"MinMax", CentreOf(FID_MINMAX), HitRegion::kNormal},
      {"Middle", POINTL{200, 120}, HitRegion::kNormal},
      {"LeftEdge", POINTL{0, 150}, HitRegion::kLeft},
      {"RightEdge", POINTL{399, 150}, HitRegion::kRight},
      {"BottomEdge", POINTL{200, 0}, HitRegion::kBottom},
      {"TopEdge", POINTL{200, 299}, HitRegion::kTop},
      {"TopLeft", POINTL{1, 298}, HitRegion::kTopLeft},
      {"BottomRight", POINTL{398, 1}, HitRegion::kBottomRight},
  };
  for (const Case& c : cases) EXPECT_EQ(RegionAt(frame_, c.pt), c.want) << c.name;

  // A maximised frame has no sizing border; a disabled one (a modal dialog's owner) neither
  // moves nor sizes.
  WinSetWindowPos(frame_, 0, 0, 0, 0, 0, SWP_MAXIMIZE);
  EXPECT_EQ(RegionAt(frame_, POINTL{0, 150}), HitRegion::kNormal);
  WinSetWindowPos(frame_, 0, 0, 0, 0, 0, SWP_RESTORE);
  WinEnableWindow(frame_, FALSE);
  EXPECT_EQ(RegionAt(frame_, CentreOf(FID_TITLEBAR)), HitRegion::kNormal);
  EXPECT_EQ(RegionAt(frame_, POINTL{0, 150}), HitRegion::kNormal);
  // A window that is not a frame has no title bar; a dead handle is nothing.
  EXPECT_EQ(RegionAt(WinWindowFromID(frame_, FID_TITLEBAR), POINTL{5, 5}), HitRegion::kNormal);
  EXPECT_EQ(RegionAt(0x7FFFFFF0, POINTL{5, 5}), HitRegion::kNormal);
}

}  // namespace
}  // namespace pm::sdl
