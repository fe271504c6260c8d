// Proportional layout of a client dialog's children when its frame is resized: the formulas,
// the return to the recorded size, the one mirrored correction, the size-change test of
// WM_WINDOWPOSCHANGED, and the cases that must lay out nothing.
#include <cstdint>
#include <string>
#include <utility>

#include "tests/layout/layout_test_support.h"

namespace layout_test {
namespace {

constexpr ULONG kPlainFrame = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_NOBYTEALIGN;

// value * current / reference with a 32-bit product, truncated toward zero.
LONG Scale(LONG value, LONG current, LONG reference) {
  return static_cast<LONG>(static_cast<int64_t>(value) * current / reference);
}

// The children of the proportional tests, on the 300 x 250 test dialog.
const std::vector<ChildSpec> kChildren = {
    {7, 20, 50, 30},      // x = 7: 10.5 at 150 % width, truncated to 10
    {-7, 40, 60, 21},     // x = -7: -10.5 truncated to -10
    {101, 101, 101, 51},  // odd values everywhere
    {0, 0, 300, 250},     // the whole dialog
    {250, 200, 49, 49},
};

class ProportionalTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    hwndFrame_ = CreateFrame(kPlainFrame);
    hwndDlg_ = LoadClient(hwndFrame_, kChildren);
    ASSERT_NE(hwndDlg_, 0u);
    pswp_ = EntriesOf(hwndDlg_);
    ASSERT_NE(pswp_, nullptr);
    ASSERT_EQ(pswp_[0].cx, 300);
    ASSERT_EQ(pswp_[0].cy, 250);
  }

  // Every recorded child stands where the formulas put it for a dialog of cx by cy.
  void ExpectProportional(LONG cx, LONG cy) {
    for (const SWP* p = &pswp_[1]; p->hwnd != 0; ++p) {
      const SWP swp = PosOf(p->hwnd);
      EXPECT_EQ(swp.x, Scale(p->x, cx, 300)) << "child at x " << p->x;
      EXPECT_EQ(swp.y, Scale(p->y, cy, 250)) << "child at y " << p->y;
      EXPECT_EQ(swp.cx, Scale(p->cx, cx, 300)) << "child of width " << p->cx;
      EXPECT_EQ(swp.cy, Scale(p->cy, cy, 250)) << "child of height " << p->cy;
    }
  }

  HWND hwndFrame_ = 0;
  HWND hwndDlg_ = 0;
  SWP* pswp_ = nullptr;
};

TEST_F(ProportionalTest, ChildrenFollowTheDialogSizeAndReturnExactlyToTheirRecordedPlaces) {
  struct Case {
    LONG cx, cy;
  } const cases[] = {{450, 250}, {450, 375}, {180, 150}, {301, 249}, {1, 1}, {2000, 1000}, {300, 250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cx) + " x " + std::to_string(c.cy));
    SizeClient(hwndFrame_, c.cx, c.cy);
    ASSERT_EQ(PosOf(hwndDlg_).cx, c.cx);
    ASSERT_EQ(PosOf(hwndDlg_).cy, c.cy);
    ExpectProportional(c.cx, c.cy);
  }
  // The last case is the recorded size: every child is back on its recorded place and size.
  for (size_t i = 0; i < kChildren.size(); ++i) {
    const SWP swp = PosOf(probes_[i]);
    EXPECT_EQ(swp.x, kChildren[i].x);
    EXPECT_EQ(swp.y, kChildren[i].y);
    EXPECT_EQ(swp.cx, kChildren[i].cx);
    EXPECT_EQ(swp.cy, kChildren[i].cy);
  }
}

TEST_F(ProportionalTest, HalfPixelsAreTruncatedTowardZero) {
  SizeClient(hwndFrame_, 450, 250);
  EXPECT_EQ(PosOf(probes_[0]).x, 10);
  EXPECT_EQ(PosOf(probes_[1]).x, -10);
  EXPECT_EQ(PosOf(probes_[1]).cy, 21);
}

TEST_F(ProportionalTest, ZeroCurrentSizeMovesNothingAndTheNextResizeStartsFromTheTable) {
  SizeClient(hwndFrame_, 450, 375);
  for (const auto& size : {std::pair{0, 375}, std::pair{450, 0}}) {
    Context().requests.clear();
    Context().sizes.clear();
    ASSERT_TRUE(WinSetWindowPos(hwndDlg_, 0, 0, 0, size.first, size.second, SWP_SIZE));
    EXPECT_FALSE(Context().sizes.empty()) << "the dialog was told of its new size";
    EXPECT_TRUE(Context().requests.empty()) << "no child is placed for a zero width or height";
  }
  SizeClient(hwndFrame_, 600, 500);
  ExpectProportional(600, 500);
}

TEST_F(ProportionalTest, ZeroRecordedSizeIsNeverLaidOut) {
  for (const auto& zero : {std::pair{0, 250}, std::pair{300, 0}}) {
    pswp_[0].cx = zero.first;
    pswp_[0].cy = zero.second;
    Context().requests.clear();
    SizeClient(hwndFrame_, 450, 375);
    SizeClient(hwndFrame_, 400, 300);
    WinSendMsg(hwndDlg_, WM_SIZE, MPVOID, MPVOID);
    EXPECT_TRUE(Context().requests.empty());
  }
}

TEST_F(ProportionalTest, DialogWithoutTableIsNotLaidOut) {
  PLAYOUTRECORD pRecord = RecordOf(hwndDlg_);
  LayoutTable* pTable = pRecord->pLayout;
  pRecord->pLayout = nullptr;
  Context().requests.clear();
  SizeClient(hwndFrame_, 450, 375);
  WinSendMsg(hwndDlg_, WM_SIZE, MPVOID, MPVOID);
  WinSendMsg(hwndDlg_, WM_VSCROLL, MPVOID, MPFROM2SHORT(0, SB_LINEUP));
  EXPECT_TRUE(Context().requests.empty());
  pRecord->pLayout = pTable;
}

TEST_F(ProportionalTest, ChildThatSettlesElsewhereGetsExactlyOneMirroredRequest) {
  struct Case {
    const char* what;
    Deviation deviation;
    bool fCorrected;
  } const cases[] = {
      {"takes the asked place", {}, false},
      {"settles 2 pixels low", {0, -2, 0, 0}, true},
      {"settles 3 pixels right", {3, 0, 0, 0}, true},
      {"settles elsewhere in every respect", {1, -1, 2, 3}, true},
      {"takes the asked position with another height", {0, 0, 0, 5}, false},
      {"takes the asked position with another width", {0, 0, -4, 0}, false},
  };
  const LONG cx = 450;
  const LONG cy = 375;
  SizeClient(hwndFrame_, cx, cy);
  const SWP& entry = pswp_[1];
  const HWND hwndChild = entry.hwnd;
  const LONG x = Scale(entry.x, cx, 300);
  const LONG y = Scale(entry.y, cy, 250);
  const LONG w = Scale(entry.cx, cx, 300);
  const LONG h = Scale(entry.cy, cy, 250);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Start each case from somewhere else, so that the layout moves the child.
    WinSetWindowPos(hwndChild, 0, 0, 0, 5, 5, SWP_SIZE | SWP_MOVE | SWP_NOADJUST);
    Context().deviations[hwndChild] = c.deviation;
    Context().requests.clear();
    // One layout, exactly as the dialog procedure hands WM_SIZE to the engine.
    WinSendMsg(hwndDlg_, WM_SIZE, MPVOID, MPVOID);

    std::vector<Request> toChild;
    for (const Request& r : Context().requests) {
      if (r.hwnd == hwndChild) toChild.push_back(r);
    }
    const Deviation& d = c.deviation;
    ASSERT_EQ(toChild.size(), c.fCorrected ? 2u : 1u);
    EXPECT_EQ(toChild[0].fl & (SWP_SIZE | SWP_MOVE), SWP_SIZE | SWP_MOVE);
    EXPECT_EQ(toChild[0].x, x);
    EXPECT_EQ(toChild[0].y, y);
    EXPECT_EQ(toChild[0].cx, w);
    EXPECT_EQ(toChild[0].cy, h);
    if (c.fCorrected) {
      // The correction mirrors the deviation, so a child that deviates the same way again
      // lands where it was first asked to go.
      EXPECT_EQ(toChild[1].fl & (SWP_SIZE | SWP_MOVE), SWP_SIZE | SWP_MOVE);
      EXPECT_EQ(toChild[1].x, x - d.dx);
      EXPECT_EQ(toChild[1].y, y - d.dy);
      EXPECT_EQ(toChild[1].cx, w - d.dcx);
      EXPECT_EQ(toChild[1].cy, h - d.dcy);
      const SWP swp = PosOf(hwndChild);
      EXPECT_EQ(swp.x, x);
      EXPECT_EQ(swp.y, y);
      EXPECT_EQ(swp.cx, w);
      EXPECT_EQ(swp.cy, h);
    } else {
      EXPECT_EQ(PosOf(hwndChild).cy, h + d.dcy);
    }
  }
}

TEST_F(ProportionalTest, EachChildIsSettledBeforeTheNextIsPlaced) {
  for (HWND h : probes_) Context().deviations[h] = Deviation{0, -2, 0, 0};
  Context().requests.clear();
  SizeClient(hwndFrame_, 450, 375);
  // However often the window system reports the size change, each layout asks every child
  // once and corrects it once, before the next child.
  const std::vector<Request>& r = Context().requests;
  ASSERT_FALSE(r.empty());
  ASSERT_EQ(r.size() % (2 * probes_.size()), 0u);
  for (size_t i = 0; i < r.size(); i += 2) {
    EXPECT_EQ(r[i].hwnd, r[i + 1].hwnd);
    EXPECT_EQ(r[i + 1].y, r[i].y + 2);
  }
  ExpectProportional(450, 375);
}

TEST_F(ProportionalTest, OnlyASizeChangeBecomesAWmSize) {
  const SWP swpNow = PosOf(hwndDlg_);
  struct Case {
    const char* what;
    LONG dx, dy, dcx, dcy;
    bool fSize;
  } const cases[] = {
      {"pure move", 30, -20, 0, 0, false},
      {"nothing", 0, 0, 0, 0, false},
      {"wider", 0, 0, 150, 0, true},
      {"lower", 0, 0, 0, -50, true},
      {"moved and sized", 5, 5, 10, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SWP two[2] = {swpNow, swpNow};
    two[0].x += c.dx;
    two[0].y += c.dy;
    two[0].cx += c.dcx;
    two[0].cy += c.dcy;
    Context().sizes.clear();
    DlgLayoutProc(hwndFrame_, hwndDlg_, WM_WINDOWPOSCHANGED, MPFROMP(two), MPVOID);
    if (c.fSize) {
      // Sent, not posted: the dialog has it before the engine returns.
      ASSERT_EQ(Context().sizes.size(), 1u);
      EXPECT_EQ(Context().sizes[0].first, static_cast<ULONG>(swpNow.cx) | (static_cast<ULONG>(swpNow.cy) << 16));
      EXPECT_EQ(Context().sizes[0].second,
                static_cast<ULONG>(two[0].cx) | (static_cast<ULONG>(two[0].cy) << 16));
    } else {
      EXPECT_TRUE(Context().sizes.empty());
    }
  }

  // Moving the frame on the screen sends the dialog no WM_SIZE and places no child.
  Context().sizes.clear();
  Context().requests.clear();
  const SWP swpFrame = PosOf(hwndFrame_);
  WinSetWindowPos(hwndFrame_, 0, swpFrame.x + 40, swpFrame.y + 30, 0, 0, SWP_MOVE);
  EXPECT_EQ(PosOf(hwndFrame_).x, swpFrame.x + 40);
  EXPECT_TRUE(Context().sizes.empty());
  EXPECT_TRUE(Context().requests.empty());
}

// Counts the paints the list box receives, then lets its own procedure go on.
int g_listPaints = 0;
PFNWP g_listProc = nullptr;
MRESULT CountPaintsProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_PAINT) ++g_listPaints;
  return g_listProc(hwnd, msg, mp1, mp2);
}

TEST_F(LayoutTest, ListBoxLaidOutAnewKeepsItsEntriesScrollPositionAndSelection) {
  HWND hwndFrame = CreateFrame(kPlainFrame);
  HWND hwndList = 0;
  Context().onInitDlg = [&hwndList](HWND hwndDlg) {
    hwndList = WinCreateWindow(hwndDlg, WC_LISTBOX, "", WS_VISIBLE | LS_MULTIPLESEL, 10, 10, 200,
                               150, hwndDlg, HWND_BOTTOM, 7, nullptr, nullptr);
  };
  HWND hwndDlg = WinLoadDlg(hwndFrame, hwndFrame, ClientDlgProc, kTestModule, kDlgClient, NewRecord());
  ASSERT_NE(hwndDlg, 0u);
  ASSERT_NE(hwndList, 0u);
  for (int i = 0; i < 40; ++i) {
    const std::string text = "line " + std::to_string(i);
    WinSendMsg(hwndList, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(text.c_str()));
  }
  WinSendMsg(hwndList, LM_SELECTITEM, MPFROMSHORT(3), MPFROMSHORT(TRUE));
  WinSendMsg(hwndList, LM_SELECTITEM, MPFROMSHORT(17), MPFROMSHORT(TRUE));
  WinSendMsg(hwndList, LM_SETTOPINDEX, MPFROMSHORT(12), MPVOID);
  const LONG lTop = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(hwndList, LM_QUERYTOPINDEX, MPVOID, MPVOID)));
  g_listProc = WinSubclassWindow(hwndList, CountPaintsProc);
  g_listPaints = 0;

  for (const auto& size : {std::pair{450, 375}, std::pair{180, 150}, std::pair{300, 250}}) {
    SizeClient(hwndFrame, size.first, size.second);
    EXPECT_EQ(g_listPaints, 0) << "resizing paints nothing while it runs";
    EXPECT_EQ(PosOf(hwndList).cx, Scale(200, size.first, 300));
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(hwndList, LM_QUERYITEMCOUNT, MPVOID, MPVOID)), 40);
    EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(hwndList, LM_QUERYTOPINDEX, MPVOID, MPVOID))), lTop);
    std::vector<SHORT> selected;
    SHORT i = LIT_FIRST;
    while ((i = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(hwndList, LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(i)), MPVOID)))) !=
           LIT_NONE) {
      selected.push_back(i);
      if (selected.size() > 40) break;
    }
    EXPECT_EQ(selected, (std::vector<SHORT>{3, 17}));
  }
}

}  // namespace
}  // namespace layout_test
