// The paint model: what each window change leaves invalid, the order WM_PAINT arrives in,
// and the notices a display gets about top-level windows.
#include <gtest/gtest.h>

#include <functional>

#include "platform/pm/core/window_internal.h"
#include "platform/pm/paint/paint_internal.h"
#include "platform/pm/paint/region.h"
#include "tests/platform/pm/pm_test_fixture.h"

namespace pm::testing {
namespace {

using Rects = std::vector<RECTL>;

// Two empty rectangles at different places count as different here, so a case that expects bounds
// of {0, 0, 0, 0} is not met by just any empty rectangle.
bool SameRect(const RECTL& a, const RECTL& b) {
  return a.xLeft == b.xLeft && a.yBottom == b.yBottom && a.xRight == b.xRight && a.yTop == b.yTop;
}

// Rectangles include their left and bottom edges and exclude the right and top ones, which gives
// the areas: the union is 100 + 100 less the 5 x 5 overlap, 175; the hole takes 3 x 3 from 100,
// 91; a 50 x 50 square less itself shifted right by one leaves the column x = 10, 50 pixels; the
// intersection is x 5..10 by y 0..5, 25.
TEST(RegionTest, UnionDifferenceAndIntersectionKeepExactAreas) {
  struct Case {
    const char* name;
    std::function<void(Region&)> op;
    long long area;
    RECTL bounds;
  };
  const std::vector<Case> cases = {
      {"overlapping union counts once", [](Region& r) { r.Add({0, 0, 10, 10}); r.Add({5, 5, 15, 15}); }, 175,
       {0, 0, 15, 15}},
      {"hole punched", [](Region& r) { r.Add({0, 0, 10, 10}); r.Subtract({3, 3, 6, 6}); }, 91, {0, 0, 10, 10}},
      {"one-pixel strip left by a move", [](Region& r) { r.Add({10, 10, 60, 60}); r.Subtract({11, 10, 61, 60}); }, 50,
       {10, 10, 11, 60}},
      {"intersection", [](Region& r) { r.Add({0, 0, 10, 10}); r.Intersect(RECTL{5, -5, 20, 5}); }, 25, {5, 0, 10, 5}},
      {"empty rectangles add nothing", [](Region& r) { r.Add({5, 5, 5, 9}); r.Add({3, 3, 1, 1}); }, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Region r;
    c.op(r);
    EXPECT_EQ(r.Area(), c.area);
    EXPECT_TRUE(SameRect(r.Bounds(), c.bounds));
  }
  // Many scattered rectangles collapse into their bounding box, never into less.
  Region many;
  // The squares lie two pixels apart, so no two touch and they cannot be joined without covering
  // extra pixels. The last one starts at 199 * 3 = 597, the second point tested below.
  for (LONG i = 0; i < 200; ++i) many.Add(RECTL{i * 3, 0, i * 3 + 1, 1});
  EXPECT_TRUE(many.Contains(0, 0));
  EXPECT_TRUE(many.Contains(597, 0));
  EXPECT_LE(many.Rects().size(), 64u);
}

class PaintModelTest : public PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    // The log is one object reached through Get() and outlives a single test, so entries from an
    // earlier test must go before this one counts its own.
    MessageLog::Get().Clear();
    ASSERT_TRUE(WinRegisterClass(hab_, kRecorderClass, RecorderProc, 0, 0));
  }
  // The parent is passed as the owner too, and the id is 0, so these windows are told apart by
  // handle and not by id. With the default `behind`, a new window goes on top of its siblings.
  HWND Make(HWND parent, LONG x, LONG y, LONG cx, LONG cy, ULONG style = WS_VISIBLE, HWND behind = HWND_TOP) {
    return WinCreateWindow(parent, kRecorderClass, "", style, x, y, cx, cy, parent, behind, 0, nullptr, nullptr);
  }
  // A top-level window 200 x 100 with child A (10,10 50x50) under child B (40,40 50x50).
  void MakeTree(ULONG topStyle = WS_VISIBLE, ULONG childStyle = WS_VISIBLE) {
    // B is created after A and so lies above it. They share x 40..60 by y 40..60, the 400 pixels
    // that turn up in the expectations. Painting everything and then clearing the log lets a test
    // see just the damage and messages of its own change.
    top_ = Make(HWND_DESKTOP, 100, 100, 200, 100, topStyle);
    a_ = Make(top_, 10, 10, 50, 50, childStyle);
    b_ = Make(top_, 40, 40, 50, 50, childStyle);
    PaintAll();
    MessageLog::Get().Clear();
  }
  // Counts the pixels of this window's own update area; damage in its children has to be asked for
  // separately.
  static long long Invalid(HWND hwnd) { return QueryInvalidArea(hwnd).Area(); }

 public:
  // Public because the table below holds lambdas that take a PaintModelTest&. A TEST_F body
  // belongs to a derived class, and C++ refuses it protected members through a reference to the
  // base.
  HWND top_ = 0;
  HWND a_ = 0;
  HWND b_ = 0;
};

// After each change: the area (in pixels) left invalid in the top-level window, A and B.
TEST_F(PaintModelTest, ChangesInvalidateWhatTheyUncoverAndWhatTheyShow) {
  struct Case {
    const char* name;
    ULONG topStyle;
    std::function<void(PaintModelTest&)> change;
    long long top, a, b;
  };
  // For the one-pixel move, A goes from x 10..60 to 11..61: the parent gets the column it left, 1
  // x 50, A all its 2500, and B the new overlap, x 40..61 by y 40..60, 21 x 20. When B shrinks to
  // 40 x 40 it still covers A's corner, so A gets nothing and the parent gets 2500 - 1600 = 900.
  // When a child is hidden, the parent is charged the child's full 2500, the part under the other
  // child included.
  const std::vector<Case> cases = {
      {"nothing", 0, [](PaintModelTest&) {}, 0, 0, 0},
      {"one-pixel move: a strip of the parent and the window", 0,
       [](PaintModelTest& t) { WinSetWindowPos(t.a_, 0, 11, 10, 0, 0, SWP_MOVE); }, 50, 2500, 21 * 20},
      {"shrinking: the parent gets the uncovered L", 0,
       [](PaintModelTest& t) { WinSetWindowPos(t.b_, 0, 0, 0, 40, 40, SWP_SIZE); }, 2500 - 1600, 0, 1600},
      {"hiding the upper: parent and the lower sibling where it showed through", 0,
       [](PaintModelTest& t) { WinShowWindow(t.b_, FALSE); }, 2500, 400, 0},
      {"hiding the lower under a parent that clips children: the upper is not touched", WS_CLIPCHILDREN,
       [](PaintModelTest& t) { WinShowWindow(t.a_, FALSE); }, 2500, 0, 0},
      {"hiding the lower under a parent that paints over children: the overlap repaints", 0,
       [](PaintModelTest& t) { WinShowWindow(t.a_, FALSE); }, 2500, 0, 400},
      {"destroying the upper", 0, [](PaintModelTest& t) { WinDestroyWindow(t.b_); }, 2500, 400, 0},
      {"invalidating a part of the parent reaches the children under it", 0,
       [](PaintModelTest& t) {
         // A starts at (10,10), so this corner covers 10 x 10 of its pixels, the 100 expected; B
         // starts at (40,40) and is not reached.
         RECTL r{0, 0, 20, 20};
         WinInvalidateRect(t.top_, &r, FALSE);
       },
       400, 100, 0},
      {"a parent that clips its children keeps the area to itself", WS_CLIPCHILDREN,
       [](PaintModelTest& t) {
         // The same corner as in the case before, so the parent's style alone accounts for A going
         // from 100 to 0.
         RECTL r{0, 0, 20, 20};
         WinInvalidateRect(t.top_, &r, FALSE);
       },
       400, 0, 0},
      {"with the children flag they repaint all the same", WS_CLIPCHILDREN,
       [](PaintModelTest& t) { WinInvalidateRect(t.top_, nullptr, TRUE); }, 20000, 2500, 2500},
      {"an area larger than the window is cut to it", 0,
       [](PaintModelTest& t) {
         // The rectangle is in B's own coordinates and is cut to 50 x 50. Neither the parent nor
         // A, which lies below B, receives any of the excess.
         RECTL r{-100, -100, 1000, 1000};
         WinInvalidateRect(t.b_, &r, FALSE);
       },
       0, 0, 2500},
      {"a lower sibling that does not clip paints over the upper in the overlap", 0,
       [](PaintModelTest& t) { WinInvalidateRect(t.a_, nullptr, FALSE); }, 0, 2500, 400},
      {"moving a top-level window keeps its pixels", 0,
       [](PaintModelTest& t) { WinSetWindowPos(t.top_, 0, 101, 100, 0, 0, SWP_MOVE); }, 0, 0, 0},
      {"sizing a top-level window repaints it whole", 0,
       [](PaintModelTest& t) { WinSetWindowPos(t.top_, 0, 0, 0, 201, 100, SWP_SIZE); }, 20100, 2500, 2500},
      {"restacking the lower above the upper repaints it", 0,
       [](PaintModelTest& t) { WinSetWindowPos(t.a_, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER); }, 0, 2500, 400},
  };
  // Each case builds a fresh tree, since a change leaves windows moved, hidden or destroyed and
  // the next numbers assume the starting layout.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeTree(WS_VISIBLE | c.topStyle);
    c.change(*this);
    EXPECT_EQ(Invalid(top_), c.top);
    EXPECT_EQ(Invalid(a_), c.a);
    // In the case that destroys B the handle no longer names a window, and the query is expected
    // to report an area of 0 for it.
    EXPECT_EQ(Invalid(b_), c.b);
    // Destroying the top-level window takes the children with it, so this is enough even where a
    // case has already destroyed B.
    WinDestroyWindow(top_);
  }
}

TEST_F(PaintModelTest, ShowingAndCreatingInvalidateTheWholeVisibleTree) {
  // A and B have WS_VISIBLE themselves and are out of sight just because their parent is hidden,
  // so the checks below cover the ancestors' state and not the window's own style.
  MakeTree(0);  // Hidden: nothing is recorded, whatever is asked.
  EXPECT_EQ(Invalid(a_), 0);
  WinInvalidateRect(a_, nullptr, TRUE);
  EXPECT_EQ(Invalid(a_), 0);
  // Without WS_VISIBLE of its own this child must stay clean when its parent is shown.
  HWND hiddenChild = Make(top_, 0, 0, 10, 10, 0);
  WinShowWindow(top_, TRUE);
  EXPECT_EQ(Invalid(top_), 20000);
  EXPECT_EQ(Invalid(a_), 2500);
  EXPECT_EQ(Invalid(b_), 2500);
  EXPECT_EQ(Invalid(hiddenChild), 0);
  PaintAll();
  // Made after a full paint, so the damage below comes from creation alone: each new window is
  // invalid as a whole, while the parent beneath keeps its valid pixels and stays at 0.
  HWND made = Make(top_, 0, 0, 30, 30);
  HWND inside = Make(made, 0, 0, 10, 10);
  EXPECT_EQ(Invalid(made), 900);
  EXPECT_EQ(Invalid(inside), 100);
  EXPECT_EQ(Invalid(top_), 0);
}

TEST_F(PaintModelTest, PaintComesLastParentsFirstLowerSiblingsFirst) {
  MakeTree();
  WinInvalidateRect(top_, nullptr, TRUE);
  // Posted after the invalidation and to the window that paints last, yet expected first: WM_PAINT
  // is handed out when no posted message is waiting.
  WinPostMsg(b_, WM_USER, MPVOID, MPVOID);
  Pump();
  using Seq = std::vector<std::pair<HWND, ULONG>>;
  EXPECT_EQ(MessageLog::Get().Sequence({WM_PAINT, WM_USER}),
            (Seq{{b_, WM_USER}, {top_, WM_PAINT}, {a_, WM_PAINT}, {b_, WM_PAINT}}));
  // Painted windows are valid again: nothing more comes.
  MessageLog::Get().Clear();
  Pump();
  EXPECT_TRUE(MessageLog::Get().entries.empty());
}

// A procedure that takes WM_PAINT without painting is not asked again until new damage:
// a message loop never spins on it.
TEST_F(PaintModelTest, PaintIsOfferedOncePerDamage) {
  // This procedure returns from WM_PAINT without calling WinBeginPaint, so the update area is
  // never validated. It logs its messages itself for the count below.
  ASSERT_TRUE(WinRegisterClass(hab_, "Lazy", [](HWND h, ULONG m, MPARAM p1, MPARAM p2) -> MRESULT {
    MessageLog::Get().entries.push_back(Recorded{h, m, p1, p2});
    return m == WM_PAINT ? nullptr : WinDefWindowProc(h, m, p1, p2);
  }, 0, 0));
  HWND lazy = WinCreateWindow(HWND_DESKTOP, "Lazy", "", WS_VISIBLE, 0, 0, 50, 50, 0, HWND_TOP, 1, nullptr, nullptr);
  Pump();
  // The area is still invalid here, so a second WM_PAINT would arrive now if a non-empty area were
  // enough to cause one.
  Pump();
  EXPECT_EQ(MessageLog::Get().Sequence({WM_PAINT}).size(), 1u);
  // WinBeginPaint later still gets what that WM_PAINT was for.
  RECTL r{};
  HPS hps = WinBeginPaint(lazy, NULLHANDLE, &r);
  EXPECT_TRUE(SameRect(r, RECTL{0, 0, 50, 50}));
  EXPECT_TRUE(WinEndPaint(hps));
  // The first begin and end pair used up the damage, so this one gets an empty rectangle but still
  // a space that has to be ended.
  HPS again = WinBeginPaint(lazy, NULLHANDLE, &r);
  EXPECT_TRUE(IsEmptyRect(r));
  WinEndPaint(again);
}

// A window that is not visible because an ancestor is hidden is not painted, even when
// asked directly, and keeps its update area until it can be seen again.
TEST_F(PaintModelTest, UpdateOfAChildOfAHiddenWindowWaitsUntilItIsShown) {
  MakeTree();
  WinInvalidateRect(a_, nullptr, FALSE);
  const long long damage = Invalid(a_);
  // Without some damage to begin with, the later comparison with `damage` would hold even if
  // nothing had been kept.
  ASSERT_GT(damage, 0);
  WinShowWindow(top_, FALSE);
  MessageLog::Get().Clear();
  // The call reports success although it sends no WM_PAINT, so its result does not tell whether
  // the window was painted.
  EXPECT_TRUE(WinUpdateWindow(a_));
  EXPECT_TRUE(MessageLog::Get().Sequence({WM_PAINT}).empty());
  EXPECT_EQ(Invalid(a_), damage);
  WinShowWindow(top_, TRUE);
  Pump();
  const auto paints = MessageLog::Get().Sequence({WM_PAINT});
  // Showing the top-level window damages the other windows in the tree as well, so A's paint is
  // searched for among the rest instead of comparing the whole sequence.
  EXPECT_NE(std::find(paints.begin(), paints.end(), std::make_pair(a_, WM_PAINT)), paints.end());
  EXPECT_EQ(Invalid(a_), 0);
}

TEST_F(PaintModelTest, QueueFiltersApplyToPaint) {
  MakeTree();
  WinInvalidateRect(b_, nullptr, FALSE);
  QMSG q{};
  // Only B is damaged. A filter on its sibling A must not match, nor must a message range that
  // leaves out WM_PAINT. Both peeks use PM_NOREMOVE.
  EXPECT_FALSE(WinPeekMsg(hab_, &q, a_, 0, 0, PM_NOREMOVE));
  EXPECT_FALSE(WinPeekMsg(hab_, &q, 0, WM_USER, WM_USER, PM_NOREMOVE));
  // A window filter also accepts descendants, so asking for the parent yields the paint of its
  // child B.
  ASSERT_TRUE(WinPeekMsg(hab_, &q, top_, 0, 0, PM_REMOVE));
  EXPECT_EQ(q.hwnd, b_);
  EXPECT_EQ(q.msg, WM_PAINT);
}

TEST_F(PaintModelTest, TopLevelWindowsAreReportedToTheDisplay) {
  // The title is given in the window's code page, where byte 0x82 is an e with an acute accent;
  // the display must get the same letter as the UTF-8 bytes C3 A9.
  HWND w = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "Caf\x82", WS_VISIBLE, 10, 20, 300, 200, 0, HWND_TOP, 1, nullptr,
                           nullptr);
  const TopLevelInfo* info = display().TopLevel(w);
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->visible);
  EXPECT_EQ(info->titleUtf8, "Caf\xC3\xA9");
  EXPECT_TRUE(SameRect(info->rclScreen, RECTL{10, 20, 310, 220}));
  // Without SWP_SIZE the two zeros for the size are ignored: the window stays 300 x 200, so its
  // right and top edges move to 330 and 240.
  WinSetWindowPos(w, 0, 30, 40, 0, 0, SWP_MOVE | SWP_ACTIVATE);
  EXPECT_TRUE(SameRect(display().TopLevel(w)->rclScreen, RECTL{30, 40, 330, 240}));
  EXPECT_TRUE(display().TopLevel(w)->active);
  WinSetWindowText(w, "Other");
  EXPECT_EQ(display().TopLevel(w)->titleUtf8, "Other");
  WinShowWindow(w, FALSE);
  EXPECT_FALSE(display().TopLevel(w)->visible);
  WinShowWindow(w, TRUE);
  // Pixels reach the display after the paints, the whole window the first time.
  const size_t before = display().PresentCount();
  Pump();
  EXPECT_GT(display().PresentCount(), before);
  EXPECT_EQ(display().Shown(w).Width(), 300);
  EXPECT_EQ(display().LastDirty().Width(), 300);
  WinDestroyWindow(w);
  EXPECT_EQ(display().TopLevel(w), nullptr);
}

// A window moved to the desktop becomes a top-level window with a host window of its own;
// moved back inside, it gives it up and repaints in its new parent.
TEST_F(PaintModelTest, ReparentingMovesDamageAndHostWindows) {
  MakeTree();
  ASSERT_TRUE(WinSetParent(b_, HWND_DESKTOP, TRUE));
  EXPECT_EQ(Invalid(top_), 2500);
  ASSERT_NE(display().TopLevel(b_), nullptr);
  // Clears the damage from the move to the desktop; the 2500 checked at the end then comes from
  // the move back.
  PaintAll();
  ASSERT_TRUE(WinSetParent(b_, top_, TRUE));
  EXPECT_EQ(display().TopLevel(b_), nullptr);
  EXPECT_EQ(Invalid(b_), 2500);
}

TEST_F(PaintModelTest, ActivationRaisesButPopupsStayOnTop) {
  HWND popup = Make(HWND_DESKTOP, 0, 0, 50, 50);
  SetPopup(popup, true);
  // Both frames are created at HWND_TOP after the pop-up and still end up below it, as the next
  // check shows.
  HWND first = Make(HWND_DESKTOP, 0, 0, 50, 50);
  HWND second = Make(HWND_DESKTOP, 0, 0, 50, 50);
  EXPECT_EQ(WinQueryWindow(HWND_DESKTOP, QW_TOP), popup);
  WinSetActiveWindow(HWND_DESKTOP, first);
  // Activation raises a frame to the place just under the pop-up, so the pop-up's next window is
  // the one activated last.
  EXPECT_EQ(WinQueryWindow(popup, QW_NEXT), first);
  WinSetActiveWindow(HWND_DESKTOP, second);
  EXPECT_EQ(WinQueryWindow(popup, QW_NEXT), second);
  EXPECT_TRUE(display().TopLevel(popup)->popup);
  EXPECT_FALSE(display().TopLevel(first)->active);
  // A hidden pop-up (a closed pull-down menu) stays above every frame in the z-order, but the
  // desktop's topmost window is the first one that can be seen: the frame activated last.
  WinShowWindow(popup, FALSE);
  EXPECT_EQ(WinQueryWindow(HWND_DESKTOP, QW_TOP), second);
  WinSetActiveWindow(HWND_DESKTOP, first);
  EXPECT_EQ(WinQueryWindow(HWND_DESKTOP, QW_TOP), first);
}

TEST_F(PaintModelTest, ConsecutiveMouseMovesMerge) {
  // Placed at the desktop's origin, so mouse positions on the screen and in the window are the
  // same numbers.
  HWND w = Make(HWND_DESKTOP, 0, 0, 100, 100);
  Pump();
  MessageLog::Get().Clear();
  display().MoveMouse(10, 10);
  display().MoveMouse(20, 20);
  display().MoveMouse(30, 40);
  // The click parts the moves into two runs. The three before it merge into the last position,
  // (30,40), and the one after it stays separate, so merging never carries a move across a button
  // message.
  display().Click(5, 5);
  display().MoveMouse(6, 6);
  Pump();
  std::vector<MPARAM> moves;
  for (const Recorded& r : MessageLog::Get().entries) {
    if (r.hwnd == w && r.msg == WM_MOUSEMOVE) moves.push_back(r.mp1);
  }
  EXPECT_EQ(moves, (std::vector<MPARAM>{MPFROM2SHORT(30, 40), MPFROM2SHORT(6, 6)}));
}

}  // namespace
}  // namespace pm::testing
