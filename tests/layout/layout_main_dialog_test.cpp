// The main dialog template in a frame like the main window's: recorded at its template size and
// laid out at 150 % and 60 % of it, every control where the proportional formulas put it.
#include <cstdint>
#include <string>
#include <vector>

#include "res/ids.h"
#include "tests/layout/layout_test_support.h"

namespace layout_test {
namespace {

// The main frame's creation flags: title bar, system menu, menu, sizing border, minimise and
// maximise buttons, task list entry, icon and accelerators; no scroll bars.
constexpr ULONG kMainFrame = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_SIZEBORDER | FCF_MINMAX | FCF_TASKLIST |
                             FCF_NOBYTEALIGN | FCF_ICON | FCF_ACCELTABLE;

LONG Scale(LONG value, LONG current, LONG reference) {
  return static_cast<LONG>(static_cast<int64_t>(value) * current / reference);
}

TEST_F(LayoutTest, MainDialogControlsFollowTheProportionalFormulas) {
  HWND hwndFrame = CreateFrame(kMainFrame, IDD_MAIN);
  HWND hwndDlg = WinLoadDlg(hwndFrame, hwndFrame, ClientDlgProc, NULLHANDLE, IDD_MAIN, NewRecord());
  ASSERT_NE(hwndDlg, 0u);
  const RECTL rclDlg = Context().rclAtInitDlg;
  const SWP* pswp = EntriesOf(hwndDlg);
  ASSERT_NE(pswp, nullptr);

  // All seven controls are recorded, in enumeration order, as the template placed them.
  const std::vector<HWND> children = EnumChildren(hwndDlg);
  ASSERT_EQ(children.size(), 7u);
  ASSERT_EQ(pswp[1].ulReserved1, 8u);
  for (ULONG i = 1; i < 8; ++i) EXPECT_EQ(pswp[i].hwnd, children[i - 1]);
  EXPECT_EQ(pswp[8].hwnd, 0u);
  const LONG w0 = pswp[0].cx;
  const LONG h0 = pswp[0].cy;
  EXPECT_EQ(w0, rclDlg.xRight);
  EXPECT_EQ(h0, rclDlg.yTop);
  for (const ULONG id : {IDC_FILENAME, IDC_BROWSE, IDC_EXIT, IDC_FILEINFO, IDC_CRLF, IDC_HEX, IDC_LIST}) {
    EXPECT_NE(WinWindowFromID(hwndDlg, id), 0u) << "control " << id;
  }
  // Worked by hand from the template (858 x 384 pixels; list at 20, 0, 810 x 340; Exit at
  // 734, 360, 100 x 24) for a client area of 60 %, 514 x 230: every product truncated.
  ASSERT_EQ(w0, 858);
  ASSERT_EQ(h0, 384);
  struct Worked {
    ULONG id;
    LONG x, y, cx, cy;
  } const worked[] = {
      {IDC_LIST, 11, 0, 485, 203},  // 10280 / 858, 416340 / 858, 78200 / 384
      {IDC_EXIT, 439, 215, 59, 14},  // 377276 / 858, 82800 / 384, 51400 / 858, 5520 / 384
  };

  struct Case {
    const char* what;
    LONG cx, cy;
  } const cases[] = {
      {"150 %", w0 * 3 / 2, h0 * 3 / 2},
      {"60 %", w0 * 3 / 5, h0 * 3 / 5},
      {"recorded size", w0, h0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SizeClient(hwndFrame, c.cx, c.cy);
    ASSERT_EQ(PosOf(hwndDlg).cx, c.cx);
    ASSERT_EQ(PosOf(hwndDlg).cy, c.cy);
    for (ULONG i = 1; i < 8; ++i) {
      const SWP swp = PosOf(pswp[i].hwnd);
      const std::string control = "control " + std::to_string(WinQueryWindowUShort(pswp[i].hwnd, QWS_ID));
      EXPECT_EQ(swp.x, Scale(pswp[i].x, c.cx, w0)) << control;
      EXPECT_EQ(swp.y, Scale(pswp[i].y, c.cy, h0)) << control;
      EXPECT_EQ(swp.cx, Scale(pswp[i].cx, c.cx, w0)) << control;
      EXPECT_EQ(swp.cy, Scale(pswp[i].cy, c.cy, h0)) << control;
    }
    if (c.cx == 514) {
      for (const Worked& k : worked) {
        const SWP swp = PosOf(WinWindowFromID(hwndDlg, k.id));
        EXPECT_EQ((std::vector<LONG>{swp.x, swp.y, swp.cx, swp.cy}), (std::vector<LONG>{k.x, k.y, k.cx, k.cy}))
            << "control " << k.id;
      }
    }
  }
  WinDestroyWindow(hwndFrame);
}

}  // namespace
}  // namespace layout_test
