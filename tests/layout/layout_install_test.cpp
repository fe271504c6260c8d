// Installing dialogs: a client dialog becomes its frame's client, the frame is sized around it
// and fitted on the screen, its children are recorded; an own-frame dialog gets its menu,
// accelerators, place and icon.
#include <malloc.h>

#include <cstdlib>
#include <string>

#include "tests/layout/layout_test_support.h"

namespace layout_test {
namespace {

constexpr ULONG kPlainFrame = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_NOBYTEALIGN;

// The frame size the installation must produce for a dialog of cx by cy, from the frame's
// own answers: its border, the scroll bar height where it has a horizontal bar, and its
// rectangle conversion, whose right and top edges are taken as the size.
struct FrameSize {
  LONG cx, cy;
};

FrameSize ExpectedFrameSize(HWND hwndFrame, LONG cx, LONG cy) {
  POINTL ptlBorder{};
  WinSendMsg(hwndFrame, WM_QUERYBORDERSIZE, MPFROMP(&ptlBorder), MPVOID);
  LONG lRaise = 0;
  if (WinWindowFromID(hwndFrame, FID_HORZSCROLL) != 0) lRaise = WinQuerySysValue(HWND_DESKTOP, SV_CYHSCROLL);
  RECTL rcl{ptlBorder.x, ptlBorder.y + lRaise, cx + ptlBorder.x, cy + ptlBorder.y + lRaise};
  WinCalcFrameRect(hwndFrame, &rcl, FALSE);
  return FrameSize{rcl.xRight, rcl.yTop};
}

TEST_F(LayoutTest, ClientDialogBecomesTheClientOfAFrameSizedAroundIt) {
  struct Case {
    const char* what;
    ULONG fcf;
  } const cases[] = {
      {"title bar and sizing border", kPlainFrame},
      {"menu bar", kPlainFrame | FCF_MENU},
      {"dialog border", FCF_DLGBORDER},
      {"no border", 0},
      {"horizontal scroll bar", kPlainFrame | FCF_HORZSCROLL},
      {"vertical scroll bar", kPlainFrame | FCF_VERTSCROLL},
      {"both scroll bars", kPlainFrame | FCF_HORZSCROLL | FCF_VERTSCROLL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND hwndFrame = CreateFrame(c.fcf, 256);
    PLAYOUTRECORD pRecord = NewRecord();
    HWND hwndDlg = LoadClient(hwndFrame, {{10, 10, 40, 20}}, kDlgClient, kTestModule, pRecord);
    ASSERT_NE(hwndDlg, 0u);
    const RECTL rclDlg = Context().rclAtInitDlg;

    EXPECT_EQ(WinQueryWindowUShort(hwndDlg, QWS_ID), FID_CLIENT);
    EXPECT_EQ(WinWindowFromID(hwndFrame, FID_CLIENT), hwndDlg);
    EXPECT_EQ(RecordOf(hwndDlg), pRecord);
    ASSERT_NE(pRecord->pLayout, nullptr);

    const FrameSize expected = ExpectedFrameSize(hwndFrame, rclDlg.xRight, rclDlg.yTop);
    const SWP swpFrame = PosOf(hwndFrame);
    EXPECT_EQ(swpFrame.cx, expected.cx);
    EXPECT_EQ(swpFrame.cy, expected.cy);
    EXPECT_FALSE(WinIsWindowVisible(hwndFrame)) << "showing the frame is left to whoever loaded the dialog";

    // The client area is exactly as large as the dialog was, and entry 0 holds that size.
    const SWP swpDlg = PosOf(hwndDlg);
    EXPECT_EQ(swpDlg.cx, rclDlg.xRight);
    EXPECT_EQ(swpDlg.cy, rclDlg.yTop);
    const SWP* pswp = EntriesOf(hwndDlg);
    ASSERT_NE(pswp, nullptr);
    EXPECT_EQ(pswp[0].cx, rclDlg.xRight);
    EXPECT_EQ(pswp[0].cy, rclDlg.yTop);
    // The dialog fits its client area, so whatever ran in scroll mode left ranges and positions 0.
    EXPECT_EQ(pswp[0].x, 0);
    EXPECT_EQ(pswp[0].y, 0);
    EXPECT_EQ(pswp[0].ulReserved1, 0u);
    EXPECT_EQ(pswp[0].ulReserved2, 0u);
    WinDestroyWindow(hwndFrame);
  }
}

TEST_F(LayoutTest, ChildrenAreRecordedInEnumerationOrderPassingOverEmptyOnes) {
  struct Case {
    const char* what;
    std::vector<ChildSpec> children;
    std::vector<size_t> recorded;  // Indexes into `children` of those recorded.
  } const cases[] = {
      {"no children", {}, {}},
      {"three with a zero-height middle one", {{10, 10, 40, 20}, {60, 10, 40, 0}, {110, 10, 40, 20}}, {0, 2}},
      {"a zero-width first one", {{10, 10, 0, 20}, {60, 10, 40, 20}}, {1}},
      {"only empty ones", {{10, 10, 0, 20}, {60, 10, 40, 0}, {0, 0, 0, 0}}, {}},
      {"negative positions are kept", {{-7, -3, 40, 20}, {290, 240, 30, 30}}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    probes_.clear();
    HWND hwndFrame = CreateFrame(kPlainFrame);
    HWND hwndDlg = LoadClient(hwndFrame, c.children);
    ASSERT_EQ(probes_.size(), c.children.size());
    SWP* pswp = EntriesOf(hwndDlg);
    ASSERT_NE(pswp, nullptr);

    // The recorded children in the order the enumeration gives them.
    std::vector<HWND> expected;
    for (HWND h : EnumChildren(hwndDlg)) {
      for (size_t i : c.recorded) {
        if (probes_[i] == h) expected.push_back(h);
      }
    }
    ASSERT_EQ(expected.size(), c.recorded.size());
    const ULONG n = static_cast<ULONG>(expected.size()) + 1;
    for (ULONG i = 1; i < n; ++i) {
      const SWP swpNow = PosOf(expected[i - 1]);
      EXPECT_EQ(pswp[i].hwnd, expected[i - 1]) << "entry " << i;
      EXPECT_EQ(pswp[i].x, swpNow.x) << "entry " << i;
      EXPECT_EQ(pswp[i].y, swpNow.y) << "entry " << i;
      EXPECT_EQ(pswp[i].cx, swpNow.cx) << "entry " << i;
      EXPECT_EQ(pswp[i].cy, swpNow.cy) << "entry " << i;
    }
    EXPECT_EQ(pswp[n].hwnd, 0u) << "terminator";
    EXPECT_EQ(pswp[1].ulReserved1, n) << "count in entry 1";
    // One entry for the dialog, one per child (spare ones included), one terminator.
    const size_t c2 = EnumChildren(hwndDlg).size() + 2;
    EXPECT_GE(malloc_usable_size(RecordOf(hwndDlg)->pLayout), c2 * sizeof(SWP));

    // Children passed over are never placed by the engine.
    Context().requests.clear();
    SizeClient(hwndFrame, 450, 375);
    for (size_t i = 0; i < probes_.size(); ++i) {
      bool isRecorded = false;
      for (size_t r : c.recorded) isRecorded = isRecorded || r == i;
      if (isRecorded) continue;
      for (const Request& r : Context().requests) EXPECT_NE(r.hwnd, probes_[i]) << "child " << i << " was placed";
      const SWP swp = PosOf(probes_[i]);
      EXPECT_EQ(swp.x, c.children[i].x);
      EXPECT_EQ(swp.cx, c.children[i].cx);
      EXPECT_EQ(swp.cy, c.children[i].cy);
    }
    WinDestroyWindow(hwndFrame);
  }
}

TEST_F(LayoutTest, ClientDialogWithoutRecordIsPlacedButNotRecorded) {
  // A client dialog given no record is outside the calling contract; it is still placed and
  // made the client, but nothing is recorded, so nothing can leak.
  HWND hwndFrame = CreateFrame(kPlainFrame);
  HWND hwndDlg = LoadClient(hwndFrame, {{10, 10, 40, 20}}, kDlgClient, kTestModule, nullptr);
  ASSERT_NE(hwndDlg, 0u);
  EXPECT_EQ(WinQueryWindowUShort(hwndDlg, QWS_ID), FID_CLIENT);
  EXPECT_EQ(WinQueryWindowPtr(hwndDlg, QWL_USER), nullptr);
  Context().requests.clear();
  SizeClient(hwndFrame, 450, 375);
  EXPECT_TRUE(Context().requests.empty());
  WinDestroyWindow(hwndFrame);
}

TEST_F(LayoutTest, FrameIsPulledBackOverTheTopAndRightEdgesOnly) {
  // The shell's suggestion that the next installation receives: one fresh session is asked
  // nth + 1 times, then a second fresh session on the same screen is asked nth times, so that
  // the engine's own request is the (nth + 1)-th of that session.
  auto prepareSuggestion = [this](LONG cxScreen, LONG cyScreen, int nth) {
    Restart(cxScreen, cyScreen);
    SWP swp{};
    for (int i = 0; i <= nth; ++i) WinQueryTaskSizePos(0, 0, &swp);
    Restart(cxScreen, cyScreen);
    SWP swpSkipped{};
    for (int i = 0; i < nth; ++i) WinQueryTaskSizePos(0, 0, &swpSkipped);
    return POINTL{swp.x, swp.y};
  };

  // The frame's size is fixed by the dialog; learn it once on a roomy screen.
  HWND hwndFrame = CreateFrame(kPlainFrame);
  LoadClient(hwndFrame, {});
  const SWP swpFrame = PosOf(hwndFrame);
  const LONG cx = swpFrame.cx;
  const LONG cy = swpFrame.cy;

  enum class Expect { kFits, kTop, kRight, kBoth };
  struct Case {
    const char* what;
    LONG cxScreen, cyScreen;
    int nth;  // Which suggestion of a session the engine gets.
    Expect expect;
  } const cases[] = {
      {"fits", 1920, 1080, 0, Expect::kFits},
      {"over the top edge", 1920, cy + 40, 0, Expect::kTop},
      {"over the right edge", cx + 10, 1080, 1, Expect::kRight},
      {"taller than the screen", 1920, cy - 50, 0, Expect::kTop},
      {"larger than the screen both ways", cx - 30, cy - 50, 0, Expect::kBoth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const POINTL ptl = prepareSuggestion(c.cxScreen, c.cyScreen, c.nth);
    const bool overTop = ptl.y + cy > c.cyScreen;
    const bool overRight = ptl.x + cx > c.cxScreen;
    // The case must be the one it claims to be with the suggestion this session makes.
    ASSERT_EQ(overTop, c.expect == Expect::kTop || c.expect == Expect::kBoth);
    ASSERT_EQ(overRight, c.expect == Expect::kRight || c.expect == Expect::kBoth);

    HWND hwnd = CreateFrame(kPlainFrame);
    LoadClient(hwnd, {});
    const SWP swp = PosOf(hwnd);
    EXPECT_EQ(swp.cx, cx);
    EXPECT_EQ(swp.cy, cy);
    EXPECT_EQ(swp.y, overTop ? c.cyScreen - cy : ptl.y);
    EXPECT_EQ(swp.x, overRight ? c.cxScreen - cx : ptl.x);
    if (cy > c.cyScreen) {
      EXPECT_LT(swp.y, 0) << "nothing raises a frame taller than the screen";
    }
    if (cx > c.cxScreen) {
      EXPECT_LT(swp.x, 0) << "nothing moves a frame wider than the screen right";
    }
  }
}

TEST_F(LayoutTest, FrameWithHorizontalScrollBarIsLaidOutBeforeInitDlgReturns) {
  struct Case {
    const char* what;
    ULONG fcf;
    ULONG flExpected;  // The flags of each child's one request while loading; 0: none.
    bool fBarsSetUp;   // The bars received their set-up while loading.
  } const cases[] = {
      {"no scroll bars", kPlainFrame, 0, false},
      {"vertical only: not laid out at once", kPlainFrame | FCF_VERTSCROLL, 0, false},
      {"horizontal only: proportional", kPlainFrame | FCF_HORZSCROLL, SWP_SIZE | SWP_MOVE, false},
      {"both: scroll mode", kPlainFrame | FCF_HORZSCROLL | FCF_VERTSCROLL, SWP_MOVE, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    probes_.clear();
    Context().requests.clear();
    Context().barMessages.clear();
    HWND hwndFrame = CreateFrame(c.fcf);
    RecordBars(hwndFrame);
    HWND hwndDlg = LoadClient(hwndFrame, {{10, 10, 40, 20}, {60, 30, 40, 20}});
    ASSERT_NE(hwndDlg, 0u);
    const SWP* pswp = EntriesOf(hwndDlg);
    ASSERT_NE(pswp, nullptr);
    if (c.flExpected == 0) {
      EXPECT_TRUE(Context().requests.empty());
    } else {
      // One request per recorded child, for its recorded place, in table order.
      ASSERT_EQ(Context().requests.size(), 2u);
      for (size_t i = 0; i < 2; ++i) {
        const Request& r = Context().requests[i];
        EXPECT_EQ(r.hwnd, pswp[i + 1].hwnd);
        EXPECT_EQ(r.fl & (SWP_SIZE | SWP_MOVE), c.flExpected);
        EXPECT_EQ(r.x, pswp[i + 1].x);
        EXPECT_EQ(r.y, pswp[i + 1].y);
      }
    }
    if (c.fBarsSetUp) {
      // The dialog fits: both bars disabled with empty ranges.
      const std::vector<BarMessage> expected = {
          {FID_HORZSCROLL, SBM_SETSCROLLBAR, 0, 0}, {FID_HORZSCROLL, SBM_SETTHUMBSIZE, 0, 0},
          {FID_VERTSCROLL, SBM_SETSCROLLBAR, 0, 0}, {FID_VERTSCROLL, SBM_SETTHUMBSIZE, 0, 0}};
      EXPECT_EQ(Context().barMessages, expected);
      EXPECT_FALSE(WinIsWindowEnabled(WinWindowFromID(hwndFrame, FID_HORZSCROLL)));
      EXPECT_FALSE(WinIsWindowEnabled(WinWindowFromID(hwndFrame, FID_VERTSCROLL)));
    } else {
      EXPECT_TRUE(Context().barMessages.empty());
    }
    WinDestroyWindow(hwndFrame);
  }
}

TEST_F(LayoutTest, OwnFrameDialogGetsTheMenuAcceleratorsIconAndPlaceOfItsId) {
  struct Case {
    const char* what;
    HMODULE hmod;
    ULONG id;
    bool fMenu;  // The program has a menu and an accelerator table of this id.
    bool fIcon;  // The program has an icon of this id.
  } const cases[] = {
      {"no resources of its id", kTestModule, kDlgOwnFrame, false, false},
      {"menu, accelerators and icon of its id", kTestModule, kDlgOwnFrameMain, true, true},
      {"the product information dialog: icon only", NULLHANDLE, 257, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND hwndDlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, OwnFrameDlgProc, c.hmod, c.id, nullptr);
    ASSERT_NE(hwndDlg, 0u);
    const RECTL rclDlg = Context().rclAtInitDlg;
    EXPECT_EQ(WinQueryWindowPtr(hwndDlg, QWL_USER), nullptr) << "no record: QWL_USER stays 0";
    EXPECT_EQ(WinWindowFromID(hwndDlg, FID_MENU) != 0, c.fMenu);
    EXPECT_EQ(WinQueryAccelTable(0, hwndDlg) != 0, c.fMenu);

    const SWP swp = PosOf(hwndDlg);
    EXPECT_EQ(swp.cx, rclDlg.xRight);
    EXPECT_EQ(swp.cy, rclDlg.yTop + (c.fMenu ? WinQuerySysValue(HWND_DESKTOP, SV_CYMENU) : 0));
    EXPECT_LE(swp.x + swp.cx, WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN));
    EXPECT_LE(swp.y + swp.cy, WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN));

    const HPOINTER hptr = LONGFROMMR(WinSendMsg(hwndDlg, WM_QUERYICON, MPVOID, MPVOID));
    const HPOINTER hptrApp = WinQuerySysPointer(HWND_DESKTOP, SPTR_APPICON, FALSE);
    EXPECT_NE(hptr, 0u);
    if (c.fIcon) {
      EXPECT_NE(hptr, hptrApp);
    } else {
      EXPECT_EQ(hptr, hptrApp);
    }
    WinDestroyWindow(hwndDlg);
  }
}

TEST_F(LayoutTest, OwnFrameDialogWithRecordKeepsItWithoutTableAndIgnoresSizing) {
  PLAYOUTRECORD pRecord = NewRecord();
  // A stand-in table in the slot shows that the slot is cleared at once.
  void* pStandIn = std::malloc(64);
  pRecord->pLayout = static_cast<LayoutTable*>(pStandIn);
  std::vector<HWND> children;
  Context().onInitDlg = [&children](HWND hwndDlg) {
    children.push_back(WinCreateWindow(hwndDlg, kProbeClass, "", WS_VISIBLE, 10, 10, 40, 20, hwndDlg, HWND_BOTTOM,
                                       1, nullptr, nullptr));
  };
  HWND hwndDlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, OwnFrameDlgProc, kTestModule, kDlgOwnFrame, pRecord);
  ASSERT_NE(hwndDlg, 0u);
  EXPECT_EQ(RecordOf(hwndDlg), pRecord);
  EXPECT_EQ(pRecord->pLayout, nullptr);
  std::free(pStandIn);

  // Even with a table in the slot, an own-frame dialog is never laid out or scrolled.
  auto* pswp = static_cast<SWP*>(std::calloc(3, sizeof(SWP)));
  pswp[0].cx = 10;
  pswp[0].cy = 10;
  pswp[0].x = 100;
  pswp[0].y = 100;
  pswp[1] = PosOf(children[0]);
  pswp[1].ulReserved1 = 2;
  pRecord->pLayout = reinterpret_cast<LayoutTable*>(pswp);
  Context().requests.clear();
  Context().sizes.clear();
  SWP two[2] = {PosOf(hwndDlg), PosOf(hwndDlg)};
  two[0].cx += 10;
  DlgLayoutProc(hwndDlg, hwndDlg, WM_SIZE, MPVOID, MPVOID);
  DlgLayoutProc(hwndDlg, hwndDlg, WM_WINDOWPOSCHANGED, MPFROMP(two), MPVOID);
  DlgLayoutProc(hwndDlg, hwndDlg, WM_HSCROLL, MPVOID, MPFROM2SHORT(0, SB_LINERIGHT));
  DlgLayoutProc(hwndDlg, hwndDlg, WM_VSCROLL, MPVOID, MPFROM2SHORT(0, SB_LINEDOWN));
  EXPECT_TRUE(Context().requests.empty());
  EXPECT_TRUE(Context().sizes.empty());
  // The record and the table are released with the dialog.
  WinDestroyWindow(hwndDlg);
}

}  // namespace
}  // namespace layout_test
