// A child that only moves keeps the pixels that stay on show: only what it uncovers, in its
// parent and in itself, is left to paint, and the pixels after the update are exactly those
// of a whole repaint (the differential check against the plain way of repainting everything).
#include <gtest/gtest.h>

#include <string>

#include "platform/pm/paint/paint_internal.h"
#include "platform/pm/paint/region.h"
#include "platform/pm/core/display.h"
#include "tests/platform/pm/pm_test_fixture.h"

namespace pm::testing {
namespace {

// Paints its whole update area with blocks of 3 x 3 pixels whose colours depend on the
// block's place in the window and on the window's id, and writes its text halftoned, so that
// a pixel that travelled to a wrong place, or a pattern out of step, shows.
MRESULT PatternProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg != WM_PAINT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  RECTL update{};
  const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
  RECTL whole{};
  WinQueryWindowRect(hwnd, &whole);
  const LONG id = WinQueryWindowUShort(hwnd, QWS_ID);
  for (LONG y = 0; y < whole.yTop; y += 3) {
    for (LONG x = 0; x < whole.xRight; x += 3) {
      RECTL block{x, y, x + 3, y + 3};
      WinFillRect(hps, &block, ((x * 37 + y * 11 + id * 91) & 0xFF) << 16 | ((x * 5 + id * 53) & 0xFF) << 8 | (y * 7 & 0xFF));
    }
  }
  char text[64] = {};
  WinQueryWindowText(hwnd, sizeof text, text);
  WinDrawText(hps, -1, text, &whole, 0x000000, 0xFFFFFF, DT_CENTER | DT_VCENTER | DT_HALFTONE);
  WinEndPaint(hps);
  return nullptr;
}

class ChildMoveTest : public PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    ASSERT_TRUE(WinRegisterClass(hab_, "Pattern", PatternProc, 0, 0));
  }

  HWND Make(HWND parent, ULONG id, LONG x, LONG y, LONG cx, LONG cy, ULONG style, const char* text = "") {
    return WinCreateWindow(parent, "Pattern", text, WS_VISIBLE | style, x, y, cx, cy, parent, HWND_TOP, id, nullptr,
                           nullptr);
  }

  // A top-level window with a parent inside it; in the parent the child with a grandchild,
  // and, when `sibling`, a sibling above the child that covers its right part.
  void MakeScene(bool sibling, ULONG parentStyle = WS_CLIPCHILDREN) {
    top_ = Make(HWND_DESKTOP, 1, 0, 0, 200, 150, WS_CLIPCHILDREN);
    parent_ = Make(top_, 2, 10, 10, 150, 110, parentStyle);
    child_ = Make(parent_, 3, 20, 20, 60, 40, WS_CLIPCHILDREN, "Moved");
    grandchild_ = Make(child_, 4, 5, 5, 20, 10, 0, "g");
    if (sibling) sibling_ = Make(parent_, 5, 70, 30, 30, 30, 0, "Above");
  }

  // Moves the child by dx and dy, reports what is left to paint in the child and in its parent
  // (in pixels), and compares the window brought up to date with the window repainted whole.
  // With `pParentArea`, the parent has that area of its own still to repaint at the move.
  void MoveAndCompare(LONG dx, LONG dy, long long* pChildLeft = nullptr, long long* pParentLeft = nullptr,
                      const RECTL* pParentArea = nullptr) {
    RenderWindow(top_);
    if (pParentArea != nullptr) WinInvalidateRect(parent_, pParentArea, FALSE);
    SWP swp{};
    WinQueryWindowPos(child_, &swp);
    ASSERT_TRUE(WinSetWindowPos(child_, 0, swp.x + dx, swp.y + dy, 0, 0, SWP_MOVE));
    if (pChildLeft != nullptr) *pChildLeft = QueryInvalidArea(child_).Area() + QueryInvalidArea(grandchild_).Area();
    if (pParentLeft != nullptr) *pParentLeft = QueryInvalidArea(parent_).Area();
    const gfx::Surface updated = RenderWindow(top_);
    WinInvalidateRect(top_, nullptr, TRUE);
    const gfx::Surface repainted = RenderWindow(top_);
    ASSERT_EQ(updated.Width(), repainted.Width());
    ASSERT_EQ(updated.Height(), repainted.Height());
    size_t differ = 0;
    for (size_t i = 0; i < updated.Pixels().size(); ++i) differ += updated.Pixels()[i] != repainted.Pixels()[i];
    EXPECT_EQ(differ, 0u) << "pixels that differ from a whole repaint";
  }

  HWND top_ = 0, parent_ = 0, child_ = 0, grandchild_ = 0, sibling_ = 0;
};

// The update area after a move: with nothing over the child, the parent repaints the strip
// the child left and the child nothing; from under a sibling, the child repaints only the
// strip that the sibling covered before.
TEST_F(ChildMoveTest, OnlyTheUncoveredStripIsLeftToPaint) {
  struct Case {
    const char* what;
    bool sibling;
    LONG dx, dy;
    long long childLeft;   // Pixels the child and grandchild have left to paint.
    long long parentLeft;  // Pixels the parent has left to paint.
  } const cases[] = {
      {"two pixels right in the open", false, 2, 0, 0, 2 * 40},
      {"two pixels down in the open", false, 0, -2, 0, 2 * 60},
      {"one pixel up and right in the open", false, 1, 1, 0, 1 * 40 + 1 * 60 - 1},
      {"further under the sibling", true, 2, 0, 0, 2 * 40},
      {"out from under the sibling", true, -2, 0, 2 * 30, 2 * 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeScene(c.sibling);
    long long childLeft = -1, parentLeft = -1;
    MoveAndCompare(c.dx, c.dy, &childLeft, &parentLeft);
    EXPECT_EQ(childLeft, c.childLeft);
    EXPECT_EQ(parentLeft, c.parentLeft);
    WinDestroyWindow(top_);
  }
}

// Moves of every kind match a whole repaint pixel for pixel: under and out from under a
// sibling, partly and wholly out of the parent, onto pixels the parent has yet to repaint,
// and by an odd number of pixels, which the halftoned text cannot follow (the child is then
// repainted whole) unless the screen's scale makes the step even.
TEST_F(ChildMoveTest, MovedPixelsMatchAWholeRepaint) {
  struct Case {
    const char* what;
    int scale;
    LONG dx, dy;
    bool parentDirty;  // The parent, not clipping its children, has an area to repaint at the move.
  } const cases[] = {
      {"two right", 1, 2, 0, false},      {"two left", 1, -2, 0, false},
      {"diagonal", 1, 3, -1, false},      {"one right", 1, 1, 0, false},
      {"one down", 1, 0, -1, false},      {"under the sibling", 1, 30, 4, false},
      {"partly out", 1, 100, 0, false},   {"wholly out", 1, 200, 200, false},
      {"onto dirty parent", 1, 4, 2, true}, {"one right at scale 2", 2, 1, 0, false},
      {"one up at scale 2", 2, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    display().SetScale(c.scale);
    // A parent that does not clip its children paints over them when it repaints its area.
    MakeScene(true, c.parentDirty ? 0 : WS_CLIPCHILDREN);
    const RECTL parentArea{15, 15, 90, 70};
    MoveAndCompare(c.dx, c.dy, nullptr, nullptr, c.parentDirty ? &parentArea : nullptr);
    WinDestroyWindow(top_);
  }
  display().SetScale(1);
}

}  // namespace
}  // namespace pm::testing
