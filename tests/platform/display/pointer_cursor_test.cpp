// Host cursor images: a pointer's pixels at the screen's scale, pointing with its hot spot.
#include <gtest/gtest.h>

#include "platform/display/sdl/pointer_cursors.h"

namespace pm::sdl {
namespace {

TEST(PointerCursorTest, ImageIsScaledByWholePixelsAndKeepsTheHotSpotOnTheShape) {
  // A 3 x 2 pointer whose only opaque pixel is its hot spot (2, 1).
  PointerInfo p{};
  p.cx = 3;
  p.cy = 2;
  p.pTemplate = nullptr;
  p.argb = {0, 0, 0, 0, 0, 0xFF112233u};
  p.xHotspot = 2;
  p.yHotspot = 1;
  for (int scale : {1, 2, 3}) {
    SCOPED_TRACE(scale);
    std::optional<CursorImage> image = MakeCursorImage(p, scale);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 3 * scale);
    EXPECT_EQ(image->height, 2 * scale);
    const size_t hot = static_cast<size_t>(image->yHotspot) * image->width + image->xHotspot;
    EXPECT_EQ(image->argb.at(hot), 0xFF112233u) << "the hot spot stays on its pixel";
    EXPECT_EQ(image->xHotspot / scale, 2);
    EXPECT_EQ(image->yHotspot / scale, 1);
  }
  // No image, or a scale no screen has: no cursor of ours (the host's arrow stands in).
  EXPECT_FALSE(MakeCursorImage(p, 0).has_value());
  PointerInfo empty{};
  empty.cx = empty.cy = 16;
  empty.pTemplate = nullptr;
  EXPECT_FALSE(MakeCursorImage(empty, 1).has_value());
  // A hot spot outside the image is held to its edge.
  p.xHotspot = 99;
  p.yHotspot = -4;
  std::optional<CursorImage> clamped = MakeCursorImage(p, 2);
  ASSERT_TRUE(clamped.has_value());
  EXPECT_LT(clamped->xHotspot, clamped->width);
  EXPECT_EQ(clamped->yHotspot, 0);
}

}  // namespace
}  // namespace pm::sdl
