// The main frame on its own: made invisible at size zero, sized by its dialog and shown;
// its owner taken from a client's frame; a main dialog created without the program's
// record runs on a zero-filled one of its own, released with it.
#include <gtest/gtest.h>

#include "shell/main_frame.h"
#include "res/ids.h"
#include "tests/platform/pm/pm_test_fixture.h"

namespace {

class MainFrameTest : public pm::testing::PmTest {};

TEST_F(MainFrameTest, FrameIsShownSizedWithItsOwnerResolvedAndOwnRecord) {
  // A frame with a client, as another program's window would be.
  FRAMECDATA fcd{sizeof(FRAMECDATA), FCF_TITLEBAR, 0, 0};
  const HWND hwndOtherFrame =
      WinCreateWindow(HWND_DESKTOP, WC_FRAME, "other", 0, 0, 0, 100, 100, 0, HWND_TOP, 1, &fcd, nullptr);
  ASSERT_NE(hwndOtherFrame, 0u);
  const HWND hwndClient =
      WinCreateWindow(hwndOtherFrame, WC_STATIC, "", 0, 0, 0, 10, 10, hwndOtherFrame, HWND_TOP, FID_CLIENT, nullptr, nullptr);
  ASSERT_NE(hwndClient, 0u);

  struct Case {
    HWND hwndOwner;
    HWND expectedOwner;
  };
  for (const Case c : {Case{hwndClient, hwndOtherFrame}, Case{hwndOtherFrame, hwndOtherFrame}, Case{HWND_DESKTOP, HWND_DESKTOP}}) {
    const HWND hwndFrame = CreateMainFrame(c.hwndOwner, nullptr);
    ASSERT_NE(hwndFrame, 0u);
    EXPECT_EQ(WinQueryWindow(hwndFrame, QW_OWNER), c.expectedOwner);
    EXPECT_EQ(WinQueryWindow(hwndFrame, QW_PARENT), HWND_DESKTOP);
    EXPECT_EQ(WinQueryWindowUShort(hwndFrame, QWS_ID), IDD_MAIN);
    EXPECT_TRUE(WinIsWindowVisible(hwndFrame));
    SWP swp{};
    WinQueryWindowPos(hwndFrame, &swp);
    EXPECT_GT(swp.cx, 0);
    EXPECT_GT(swp.cy, 0);
    // The dialog's own record starts zeroed: no file.
    const HWND hwndDlg = WinWindowFromID(hwndFrame, FID_CLIENT);
    char sz[64] = "";
    WinQueryDlgItemText(hwndDlg, IDC_FILENAME, sizeof sz, sz);
    EXPECT_STREQ(sz, "~OpenFile");
    EXPECT_NE(WinQueryWindowPtr(hwndDlg, QWL_USER), nullptr);
    WinDestroyWindow(hwndFrame);
  }
}

}  // namespace
