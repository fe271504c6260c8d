// The layout engine's arithmetic on its own: proportional scaling with 32-bit products,
// the mirrored correction, the screen fit and the scroll commands with their clamping.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "layout/dlg_layout.h"

namespace {

constexpr LONG kMax = std::numeric_limits<LONG>::max();
constexpr LONG kMin = std::numeric_limits<LONG>::min();

struct ScaleCase {
  LONG value, current, reference, expected;
};

TEST(LayoutArithmetic, ScaleProportionalTruncatesTowardZeroWithThirtyTwoBitProducts) {
  const ScaleCase cases[] = {
      {7, 450, 300, 10},     // 3150 / 300 = 10.5
      {-7, 450, 300, -10},   // -10.5 truncates toward zero, not down to -11
      {300, 450, 300, 450},  // the full width scales to the full width
      {7, 300, 300, 7},      // the recorded size gives the recorded value back
      {-7, 300, 300, -7},
      {0, 450, 300, 0},
      {5, 1, 3, 1},          // 5 / 3
      {-5, 1, 3, -1},
      {10, 150, 250, 6},     // shrinking: 1500 / 250
      {1, 299, 300, 0},
      // The product wraps as a 32-bit signed word before the division:
      // 65536 * 65536 is 2^32, which wraps to 0.
      {65536, 65536, 1, 0},
      // 2^30 * 4 = 2^32 -> 0; 2^30 * 3 = 3 * 2^30 -> -2^30.
      {1 << 30, 4, 2, 0},
      {1 << 30, 3, 1, -(1 << 30)},
      // The one quotient that leaves 32 bits wraps rather than trapping.
      {kMin, 1, -1, kMin},
      {kMax, 1, 1, kMax},
  };
  for (const ScaleCase& c : cases) {
    EXPECT_EQ(layout::ScaleProportional(c.value, c.current, c.reference), c.expected)
        << c.value << " * " << c.current << " / " << c.reference;
  }
}

TEST(LayoutArithmetic, MirrorCorrectionReflectsTheDeviation) {
  struct Case {
    LONG asked, actual, expected;
  } const cases[] = {
      {100, 98, 102},  // settled 2 low: asked 2 high
      {100, 103, 97},
      {100, 100, 100},
      {-10, -12, -8},
      {kMax, 0, -2},  // 2 * kMax wraps to -2
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layout::MirrorCorrection(c.asked, c.actual), c.expected) << c.asked << " / " << c.actual;
  }
}

TEST(LayoutArithmetic, FitOnScreenPullsBackOnlyOverTheTopAndRightEdges) {
  struct Case {
    const char* what;
    LONG x, y, cx, cy;
    LONG xExpected, yExpected;
  } const cases[] = {
      {"fits", 100, 50, 400, 300, 100, 50},
      {"touches both edges exactly", 1520, 780, 400, 300, 1520, 780},
      {"over the top edge", 100, 900, 400, 300, 100, 780},
      {"over the right edge", 1600, 50, 400, 300, 1520, 50},
      {"over both", 1700, 1000, 400, 300, 1520, 780},
      {"taller than the screen", 100, 0, 400, 1200, 100, -120},
      {"wider than the screen", 0, 0, 2000, 300, -80, 0},
      {"a negative suggestion is not raised", -50, -40, 400, 300, -50, -40},
      {"sums beyond 32 bits still compare as numbers", kMax, kMax, 10, 10, 1910, 1070},
  };
  for (const Case& c : cases) {
    const POINTL ptl = layout::FitOnScreen(c.x, c.y, c.cx, c.cy, 1920, 1080);
    EXPECT_EQ(ptl.x, c.xExpected) << c.what;
    EXPECT_EQ(ptl.y, c.yExpected) << c.what;
  }
}

TEST(LayoutArithmetic, ScrollCommandsMoveAndClamp) {
  struct Case {
    const char* what;
    USHORT command, slider;
    LONG current, range, page, expected;
  } const cases[] = {
      {"line up", SB_LINEUP, 0, 100, 100, 154, 99},
      {"page up clamps at 0", SB_PAGEUP, 0, 99, 100, 154, 0},
      {"line down", SB_LINEDOWN, 0, 5, 100, 154, 6},
      {"line down at the end stays", SB_LINEDOWN, 0, 100, 100, 154, 100},
      {"line left at 0 stays", SB_LINELEFT, 0, 0, 100, 154, 0},
      {"page down clamps at the range", SB_PAGEDOWN, 0, 10, 100, 154, 100},
      {"page down within the range", SB_PAGEDOWN, 0, 10, 500, 154, 164},
      {"slider track", SB_SLIDERTRACK, 42, 0, 100, 154, 42},
      {"slider position", SB_SLIDERPOSITION, 17, 50, 100, 154, 17},
      {"slider beyond the range", SB_SLIDERPOSITION, 500, 0, 100, 154, 100},
      {"slider read as unsigned", SB_SLIDERTRACK, 0xFFFF, 0, 100000, 154, 65535},
      {"end scroll changes nothing", SB_ENDSCROLL, 30, 40, 100, 154, 40},
      {"command 0 changes nothing", 0, 30, 40, 100, 154, 40},
      {"unknown command changes nothing", 99, 30, 40, 100, 154, 40},
      {"range 0 keeps everything at 0", SB_LINEDOWN, 0, 0, 0, 154, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layout::ApplyScrollCommand(c.command, c.slider, c.current, c.range, c.page), c.expected) << c.what;
  }
}

}  // namespace
