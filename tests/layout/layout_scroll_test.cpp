// Scroll mode for a frame with both scroll bars: ranges, thumb sizes and enabling at every
// resize, scrolling by line, page and slider with clamping and the move order, and frames with
// a single scroll bar, which never scroll.
#include <string>

#include "tests/layout/layout_test_support.h"

namespace layout_test {
namespace {

constexpr ULONG kBaseFrame = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_NOBYTEALIGN;
constexpr ULONG kScrollFrame = kBaseFrame | FCF_HORZSCROLL | FCF_VERTSCROLL;

const std::vector<ChildSpec> kChildren = {
    {10, 220, 80, 20},
    {100, 120, 150, 60},
    {-5, 0, 40, 30},
    {240, 10, 60, 240},
};

ULONG Pack(LONG lo, LONG hi) { return (static_cast<ULONG>(lo) & 0xFFFF) | (static_cast<ULONG>(hi) << 16); }

// The bar messages of one scroll-mode set-up of a bar: disabled and empty when the dialog fits,
// otherwise the range, the position and the thumb's visible part and total.
std::vector<BarMessage> SetUpMessages(USHORT id, LONG lRange, LONG lPos, LONG lVisible, LONG lTotal) {
  if (lRange == 0) return {{id, SBM_SETSCROLLBAR, 0, 0}, {id, SBM_SETTHUMBSIZE, 0, 0}};
  return {{id, SBM_SETSCROLLBAR, static_cast<ULONG>(lPos), Pack(0, lRange)},
          {id, SBM_SETTHUMBSIZE, Pack(lVisible, lTotal), 0}};
}

class ScrollTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    hwndFrame_ = CreateFrame(kScrollFrame);
    RecordBars(hwndFrame_);
    hwndDlg_ = LoadClient(hwndFrame_, kChildren);
    ASSERT_NE(hwndDlg_, 0u);
    pswp_ = EntriesOf(hwndDlg_);
    ASSERT_NE(pswp_, nullptr);
    ASSERT_EQ(pswp_[0].cx, 300);
    ASSERT_EQ(pswp_[0].cy, 250);
    hwndHorz_ = WinWindowFromID(hwndFrame_, FID_HORZSCROLL);
    hwndVert_ = WinWindowFromID(hwndFrame_, FID_VERTSCROLL);
  }

  // Resizes the client area and checks the scroll state, the bars and the children that every
  // scroll-mode resize must leave: horizontal position 0, vertical position at its range.
  void ResizeAndExpect(LONG cx, LONG cy, LONG lRangeH, LONG lRangeV) {
    Context().barMessages.clear();
    SizeClient(hwndFrame_, cx, cy);
    const RECTL rcl = ClientRect(hwndFrame_);
    ASSERT_EQ(rcl.xRight - rcl.xLeft, cx);
    ASSERT_EQ(rcl.yTop - rcl.yBottom, cy);
    EXPECT_EQ(pswp_[0].x, lRangeH);
    EXPECT_EQ(pswp_[0].y, lRangeV);
    EXPECT_EQ(static_cast<LONG>(pswp_[0].ulReserved1), 0);
    EXPECT_EQ(static_cast<LONG>(pswp_[0].ulReserved2), lRangeV);
    EXPECT_EQ(WinIsWindowEnabled(hwndHorz_) != 0, lRangeH != 0);
    EXPECT_EQ(WinIsWindowEnabled(hwndVert_) != 0, lRangeV != 0);
    // The window system may report one size change more than once; every report gives the
    // same set-up of both bars.
    std::vector<BarMessage> setUp = SetUpMessages(FID_HORZSCROLL, lRangeH, 0, rcl.xRight, 300);
    for (const BarMessage& m : SetUpMessages(FID_VERTSCROLL, lRangeV, lRangeV, rcl.yTop, 250)) setUp.push_back(m);
    const std::vector<BarMessage>& got = Context().barMessages;
    ASSERT_FALSE(got.empty());
    ASSERT_EQ(got.size() % setUp.size(), 0u);
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], setUp[i % setUp.size()]) << "bar message " << i;
    ExpectChildrenAt(0, lRangeV, lRangeV);
  }

  // Every recorded child stands at (x - Ph, y - Rv + Pv) with its recorded size.
  void ExpectChildrenAt(LONG lPosH, LONG lPosV, LONG lRangeV) {
    for (const SWP* p = &pswp_[1]; p->hwnd != 0; ++p) {
      const SWP swp = PosOf(p->hwnd);
      EXPECT_EQ(swp.x, p->x - lPosH);
      EXPECT_EQ(swp.y, p->y - lRangeV + lPosV);
      EXPECT_EQ(swp.cx, p->cx);
      EXPECT_EQ(swp.cy, p->cy);
    }
  }

  enum class Order { kNone, kForward, kBackward };
  struct Step {
    ULONG msg;
    USHORT command;
    USHORT slider;
    LONG lPosH, lPosV;  // The positions after the step.
    Order order;        // How the children were moved; kNone: not at all, and the bar got nothing.
  };

  // Runs scroll steps one after another and checks positions, moves and the bar's message.
  void RunSteps(const std::vector<Step>& steps, MPARAM mp1 = MPVOID) {
    const LONG lRangeV = pswp_[0].y;
    int iStep = 0;
    for (const Step& s : steps) {
      SCOPED_TRACE("step " + std::to_string(iStep++) + ", command " + std::to_string(s.command));
      Context().requests.clear();
      Context().barMessages.clear();
      WinSendMsg(hwndDlg_, s.msg, mp1, MPFROM2SHORT(s.slider, s.command));
      EXPECT_EQ(static_cast<LONG>(pswp_[0].ulReserved1), s.lPosH);
      EXPECT_EQ(static_cast<LONG>(pswp_[0].ulReserved2), s.lPosV);
      ExpectChildrenAt(s.lPosH, s.lPosV, lRangeV);
      const std::vector<Request>& r = Context().requests;
      if (s.order == Order::kNone) {
        EXPECT_TRUE(r.empty());
        EXPECT_TRUE(Context().barMessages.empty());
        continue;
      }
      const ULONG n = pswp_[1].ulReserved1;
      ASSERT_EQ(r.size(), n - 1);
      for (ULONG i = 0; i < n - 1; ++i) {
        const ULONG entry = s.order == Order::kForward ? i + 1 : n - 1 - i;
        EXPECT_EQ(r[i].hwnd, pswp_[entry].hwnd) << "move " << i;
        EXPECT_EQ(r[i].fl & (SWP_SIZE | SWP_MOVE), SWP_MOVE) << "move " << i;
      }
      const bool fVert = s.msg == WM_VSCROLL;
      const std::vector<BarMessage> expected = {
          {fVert ? FID_VERTSCROLL : FID_HORZSCROLL, SBM_SETPOS, static_cast<ULONG>(fVert ? s.lPosV : s.lPosH), 0}};
      EXPECT_EQ(Context().barMessages, expected);
    }
  }

  HWND hwndFrame_ = 0;
  HWND hwndDlg_ = 0;
  HWND hwndHorz_ = 0;
  HWND hwndVert_ = 0;
  SWP* pswp_ = nullptr;
};

TEST_F(ScrollTest, VerticalScrollingByLinePageAndSlider) {
  // H0 = 250 in a client area 150 high: Rv = 100, Pv = 100, every child at its recorded y.
  ResizeAndExpect(300, 150, 0, 100);
  const LONG yTop = ClientRect(hwndFrame_).yTop;
  ASSERT_GT(yTop, 99) << "a page up from 99 must reach past 0";
  ASSERT_GT(40 + yTop, 100) << "a page down from 40 must reach past the range";
  RunSteps({
      {WM_VSCROLL, SB_LINEUP, 0, 0, 99, Order::kForward},          // 1 pixel down
      {WM_VSCROLL, SB_PAGEUP, 0, 0, 0, Order::kForward},           // 99 - yTop, clamped to 0
      {WM_VSCROLL, SB_PAGEUP, 0, 0, 0, Order::kNone},              // already at 0
      {WM_VSCROLL, SB_LINEUP, 0, 0, 0, Order::kNone},
      {WM_VSCROLL, SB_LINEDOWN, 0, 0, 1, Order::kBackward},        // children move up
      {WM_VSCROLL, SB_SLIDERTRACK, 5000, 0, 100, Order::kBackward},  // beyond the range
      {WM_VSCROLL, SB_ENDSCROLL, 30, 0, 100, Order::kNone},
      {WM_VSCROLL, 0, 30, 0, 100, Order::kNone},
      {WM_VSCROLL, SB_SLIDERPOSITION, 40, 0, 40, Order::kForward},
      {WM_VSCROLL, SB_PAGEDOWN, 0, 0, 100, Order::kBackward},      // 40 + yTop, clamped to 100
      {WM_VSCROLL, SB_LINEDOWN, 0, 0, 100, Order::kNone},
      {WM_HSCROLL, SB_LINELEFT, 0, 0, 100, Order::kNone},          // the dialog fits horizontally
      {WM_HSCROLL, SB_LINERIGHT, 0, 0, 100, Order::kNone},
      {WM_HSCROLL, SB_SLIDERTRACK, 50, 0, 100, Order::kNone},
  });
}

TEST_F(ScrollTest, HorizontalScrollingFromAnySender) {
  // W0 = 300 in a client area 200 wide: Rh = 100, Ph = 0.
  ResizeAndExpect(200, 250, 100, 0);
  const LONG xRight = ClientRect(hwndFrame_).xRight;
  ASSERT_GT(1 + xRight, 100);
  const std::vector<Step> steps = {
      {WM_HSCROLL, SB_LINELEFT, 0, 0, 0, Order::kNone},            // at 0 nothing moves
      {WM_HSCROLL, SB_LINERIGHT, 0, 1, 0, Order::kForward},        // children move left
      {WM_HSCROLL, SB_PAGERIGHT, 0, 100, 0, Order::kForward},      // 1 + xRight, clamped
      {WM_HSCROLL, SB_LINELEFT, 0, 99, 0, Order::kBackward},       // children move right
      {WM_HSCROLL, SB_PAGELEFT, 0, 0, 0, Order::kBackward},
      {WM_HSCROLL, SB_SLIDERTRACK, 65535, 100, 0, Order::kForward},  // unsigned, clamped
      {WM_HSCROLL, SB_ENDSCROLL, 0, 100, 0, Order::kNone},
      {WM_VSCROLL, SB_LINEUP, 0, 100, 0, Order::kNone},            // fits vertically
      {WM_VSCROLL, SB_PAGEDOWN, 0, 100, 0, Order::kNone},
  };
  RunSteps(steps);
  // A scroll bar control inside the dialog reports with its own id; it scrolls the frame all the same.
  WinSendMsg(hwndDlg_, WM_HSCROLL, MPVOID, MPFROM2SHORT(0, SB_SLIDERPOSITION));
  RunSteps({{WM_HSCROLL, SB_LINERIGHT, 0, 1, 0, Order::kForward}}, MPFROMSHORT(1234));
}

TEST_F(ScrollTest, DialogFitsUpToTheClientAreasFarEdge) {
  const RECTL rcl = ClientRect(hwndFrame_);
  const LONG xLeft = rcl.xLeft;
  const LONG yBottom = rcl.yBottom;
  struct Case {
    const char* what;
    LONG cx, cy;
    LONG lRangeH, lRangeV;
  } const cases[] = {
      {"right edge at W0 fits", 300 - xLeft, 250, 0, 0},
      {"right edge one short of W0", 299 - xLeft, 250, 1 + xLeft, 0},
      {"top edge at H0 fits", 300, 250 - yBottom, 0, 0},
      {"top edge one short of H0", 300, 249 - yBottom, 0, 1 + yBottom},
      {"neither fits", 100, 100, 200, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResizeAndExpect(c.cx, c.cy, c.lRangeH, c.lRangeV);
  }
}

TEST_F(ScrollTest, EveryResizeShowsTheLowerLeftCornerAgain) {
  ResizeAndExpect(200, 150, 100, 100);
  RunSteps({
      {WM_HSCROLL, SB_SLIDERTRACK, 50, 50, 100, Order::kForward},
      {WM_VSCROLL, SB_SLIDERTRACK, 30, 50, 30, Order::kForward},
  });
  // A smaller client area: new ranges, horizontal position 0, vertical at its range.
  ResizeAndExpect(250, 200, 50, 50);
  RunSteps({{WM_VSCROLL, SB_LINEUP, 0, 0, 49, Order::kForward}});
  // Enlarged until everything fits: positions and ranges 0, both bars disabled, every child
  // at its recorded place.
  ResizeAndExpect(400, 300, 0, 0);
  ExpectChildrenAt(0, 0, 0);
}

TEST_F(LayoutTest, FrameWithOneScrollBarNeverScrolls) {
  for (const ULONG fcf : {kBaseFrame | FCF_HORZSCROLL, kBaseFrame | FCF_VERTSCROLL, kBaseFrame}) {
    SCOPED_TRACE(fcf);
    HWND hwndFrame = CreateFrame(fcf);
    RecordBars(hwndFrame);
    HWND hwndDlg = LoadClient(hwndFrame, kChildren);
    const SWP* pswp = EntriesOf(hwndDlg);
    ASSERT_NE(pswp, nullptr);
    SizeClient(hwndFrame, 200, 150);
    const std::vector<SWP> before = {PosOf(pswp[1].hwnd), PosOf(pswp[2].hwnd)};
    Context().requests.clear();
    Context().barMessages.clear();
    for (const ULONG msg : {WM_HSCROLL, WM_VSCROLL}) {
      for (const USHORT cmd : {SB_LINEDOWN, SB_PAGEDOWN, SB_SLIDERTRACK, SB_SLIDERPOSITION, SB_LINEUP, SB_PAGEUP}) {
        WinSendMsg(hwndDlg, msg, MPVOID, MPFROM2SHORT(50, cmd));
      }
    }
    // No resize in scroll mode wrote a range, so there is nothing to scroll.
    EXPECT_EQ(pswp[0].x, 0);
    EXPECT_EQ(pswp[0].y, 0);
    EXPECT_EQ(pswp[0].ulReserved1, 0u);
    EXPECT_EQ(pswp[0].ulReserved2, 0u);
    EXPECT_TRUE(Context().requests.empty());
    EXPECT_TRUE(Context().barMessages.empty());
    EXPECT_EQ(PosOf(pswp[1].hwnd).y, before[0].y);
    EXPECT_EQ(PosOf(pswp[2].hwnd).x, before[1].x);
    WinDestroyWindow(hwndFrame);
  }
}

}  // namespace
}  // namespace layout_test
