// Drawing primitives: exact pixels of lines, bevels and blits, and the clipping contract that
// nothing outside the clip rectangle or the surface is ever written.
#include "platform/gfx/draw.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace gfx {
namespace {

// Draws on small surfaces filled with kPaper and checks the pixels that result. Picture turns a
// surface into rows of text, so expected shapes can be written out and read in the source. The
// clipping tests keep their drawings as callables taking a surface and a clip, and run each one
// against every clip in a list. Other tests compare two ways of drawing the same thing, or draw
// twice to see a mark undo itself. The last two check the pixel fill and the coverage blend on raw
// values.
constexpr Argb kPaper = Opaque(0x102030);
constexpr Argb kInk = Opaque(0xF0E0D0);

// The surface as rows of characters: '.' paper, '#' ink, '?' anything else.
std::vector<std::string> Picture(const Surface& s) {
  std::vector<std::string> rows;
  for (int y = 0; y < s.Height(); ++y) {
    std::string row;
    for (int x = 0; x < s.Width(); ++x) row += s.At(x, y) == kPaper ? '.' : s.At(x, y) == kInk ? '#' : '?';
    rows.push_back(row);
  }
  return rows;
}

TEST(DrawClipping, NothingIsWrittenOutsideTheClipOrTheSurface) {
  const Surface icon(3, 3, Opaque(0xFF0000));
  struct Case {
    const char* what;
    std::function<void(Surface&, const Rect&)> draw;
  };
  // A rectangle from INT_MIN to INT_MAX is wider than an int can hold, so these cases fail if a
  // width, a slope or an inset is worked out in int before clipping. The blit near INT_MAX does
  // the same for a position plus a scaled size.
  const std::vector<Case> cases = {
      {"fill beyond every edge", [](Surface& s, const Rect& c) { FillRect(s, c, Rect{-50, -50, 50, 50}, kInk); }},
      {"fill at the int limits", [](Surface& s, const Rect& c) { FillRect(s, c, Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, kInk); }},
      {"line across everything", [](Surface& s, const Rect& c) { DrawLine(s, c, -30, -20, 40, 35, kInk); }},
      {"line between int limits", [](Surface& s, const Rect& c) { DrawLine(s, c, INT_MIN, INT_MIN, INT_MAX, INT_MAX, kInk); }},
      {"steep line from far off", [](Surface& s, const Rect& c) { DrawLine(s, c, 3, INT_MIN, 4, INT_MAX, kInk); }},
      {"outline larger than surface", [](Surface& s, const Rect& c) { DrawRectOutline(s, c, Rect{-1, -1, 11, 9}, kInk, 2); }},
      {"bevel over the edges", [](Surface& s, const Rect& c) { DrawBevel(s, c, Rect{-2, -2, 12, 10}, 4, kInk, kInk, BevelStyle::kRaised); }},
      {"outline at the int limits", [](Surface& s, const Rect& c) { DrawRectOutline(s, c, Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, kInk, INT_MAX); }},
      {"bevel at the int limits", [](Surface& s, const Rect& c) { DrawBevel(s, c, Rect{INT_MIN, -3, INT_MAX, INT_MAX}, INT_MAX, kInk, kInk, BevelStyle::kSunk); }},
      {"blit at negative point, scaled", [&](Surface& s, const Rect& c) { BlitImage(s, c, -4, -4, icon, {false, 4}); }},
      {"blit near int max", [&](Surface& s, const Rect& c) { BlitImage(s, c, INT_MAX - 1, INT_MAX - 1, icon, {false, 16}); }},
      {"invert beyond edges", [](Surface& s, const Rect& c) { InvertRect(s, c, Rect{-5, -5, 50, 50}); }},
      {"focus outline around all", [](Surface& s, const Rect& c) { DrawFocusRect(s, c, Rect{-1, -1, 11, 9}); }},
      {"rounded fill at the int limits", [](Surface& s, const Rect& c) { FillRoundRect(s, c, Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, INT_MAX, INT_MAX, kInk); }},
      {"rounded outline at the int limits", [](Surface& s, const Rect& c) { DrawRoundRectOutline(s, c, Rect{INT_MIN, -3, INT_MAX, INT_MAX}, INT_MAX, 5, kInk, INT_MAX); }},
      {"rounded outline over the edges", [](Surface& s, const Rect& c) { DrawRoundRectOutline(s, c, Rect{-3, -2, 13, 11}, 6, 4, kInk, 1); }},
  };
  // The first clip lies inside the surface, the second reaches past it on every side so that the
  // surface's own edges are the limit, and the third has equal left and right edges, so it is
  // empty and no pixel may change.
  const std::vector<Rect> clips = {Rect{2, 1, 7, 6}, Rect{-100, -100, 100, 100}, Rect{5, 5, 5, 9}};
  for (const Case& c : cases) {
    for (const Rect& clip : clips) {
      // A new surface for each pair keeps one drawing's pixels from being blamed on the next.
      Surface s(10, 8, kPaper);
      c.draw(s, clip);
      for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
          if (!clip.Contains(x, y)) {
            ASSERT_EQ(s.At(x, y), kPaper) << c.what << " wrote (" << x << "," << y << ") outside clip";
          }
        }
      }
    }
  }
}

// Rounded boxes: the corners give way to quarter ellipses, symmetric in both axes; the outline
// is closed (nothing leaks from inside to outside through it) and lies on the fill; square
// corners when a radius is 0.
TEST(DrawRoundRect, CornersFollowTheEllipseAndTheOutlineIsClosed) {
  Surface fill(12, 9, kPaper);
  // The expected rows match taking a pixel when its centre lies in the ellipse. In the top row the
  // centre is 2.5 of 3 from the ellipse's middle, which leaves 4 * sqrt(1 - 0.694), about 2.2 of
  // the 4 columns, so two pixels drop out; in the second row one does.
  FillRoundRect(fill, fill.Bounds(), Rect{0, 0, 12, 9}, 4, 3, kInk);
  EXPECT_EQ(Picture(fill), (std::vector<std::string>{
                               "..########..",
                               ".##########.",
                               "############",
                               "############",
                               "############",
                               "############",
                               "############",
                               ".##########.",
                               "..########..",
                           }));
  struct Case {
    Rect r;
    int rx, ry, thickness;
  };
  // Three of these boxes are too small for their radii: 8 on a height of 12, 40 on 22 by 16, and 2
  // on a height of 3. The corners must then still meet without a gap or a lopsided shape.
  for (const Case& c : {Case{{1, 1, 21, 15}, 5, 5, 1}, Case{{0, 0, 22, 16}, 9, 3, 1}, Case{{2, 2, 20, 14}, 3, 8, 2},
                        Case{{0, 0, 22, 16}, 40, 40, 1}, Case{{3, 4, 9, 7}, 2, 2, 1}}) {
    SCOPED_TRACE(testing::Message() << c.rx << "x" << c.ry << " t" << c.thickness);
    Surface filled(22, 16, kPaper), outline(22, 16, kPaper);
    FillRoundRect(filled, filled.Bounds(), c.r, c.rx, c.ry, kInk);
    DrawRoundRectOutline(outline, outline.Bounds(), c.r, c.rx, c.ry, kInk, c.thickness);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 22; ++x) {
        if (outline.At(x, y) == kInk) {
          ASSERT_EQ(filled.At(x, y), kInk) << "outline off the fill at " << x << "," << y;
        }
        // The right and bottom edges are exclusive, hence the minus 1: in a box from 1 to 21,
        // column 1 mirrors column 20.
        const int mx = c.r.left + c.r.right - 1 - x, my = c.r.top + c.r.bottom - 1 - y;
        // A box that is not centred can mirror a pixel off the surface: for left 3 and right 9,
        // column 12 maps to -1. Such pixels have no partner to compare.
        if (filled.Bounds().Contains(mx, my)) {
          EXPECT_EQ(filled.At(x, y), filled.At(mx, y)) << "left-right symmetric";
          EXPECT_EQ(filled.At(x, y), filled.At(x, my)) << "top-bottom symmetric";
        }
      }
    }
    // Flood the paper from the middle, 4-connected, stopping at the outline: it must stay on the fill.
    std::vector<std::pair<int, int>> todo{{(c.r.left + c.r.right) / 2, (c.r.top + c.r.bottom) / 2}};
    std::vector<bool> seen(22 * 16, false);
    while (!todo.empty()) {
      auto [x, y] = todo.back();
      todo.pop_back();
      // The bounds test must come first, because the index into seen and the call to At are valid
      // only for a point on the surface.
      if (!outline.Bounds().Contains(x, y) || seen[y * 22 + x] || outline.At(x, y) == kInk) continue;
      seen[y * 22 + x] = true;
      // The flood starts on paper inside the outline, so reaching a pixel that the fill left as
      // paper means the outline has an opening.
      ASSERT_EQ(filled.At(x, y), kInk) << "the inside leaks out at " << x << "," << y;
      // Steps go sideways and up or down only, so outline pixels that touch just at their corners
      // still count as closed.
      todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
  }
  // A radius of 0 on either axis: square corners, as FillRect and DrawRectOutline draw them.
  Surface square(10, 8, kPaper), plain(10, 8, kPaper);
  FillRoundRect(square, square.Bounds(), Rect{1, 1, 9, 7}, 0, 4, kInk);
  FillRect(plain, plain.Bounds(), Rect{1, 1, 9, 7}, kInk);
  EXPECT_EQ(Picture(square), Picture(plain));
  // Drawn in the paper colour over the ink left by the fills above: the band is 2 thick and the
  // ink starts at 1, so one ring of ink is erased. Both surfaces must carry the same earlier fill
  // for the comparison to hold.
  DrawRoundRectOutline(square, square.Bounds(), Rect{0, 0, 10, 8}, 3, 0, kPaper, 2);
  DrawRectOutline(plain, plain.Bounds(), Rect{0, 0, 10, 8}, kPaper, 2);
  EXPECT_EQ(Picture(square), Picture(plain));
}

TEST(DrawLine, BothEndpointsAndNearestPixelsInEveryDirection) {
  struct Case {
    int x0, y0, x1, y1;
    std::vector<std::string> picture;
  };
  // The first line rises 2 over 5 columns, so its heights 0, 0.4, 0.8, 1.2, 1.6 and 2 round to
  // rows 0, 0, 1, 1, 2 and 2. The second entry swaps the endpoints and expects the same pixels.
  // Equal endpoints give a single pixel.
  const std::vector<Case> cases = {
      {0, 0, 5, 2, {"##....", "..##..", "....##"}},
      {5, 2, 0, 0, {"##....", "..##..", "....##"}},
      {1, 0, 1, 2, {".#....", ".#....", ".#...."}},
      {4, 1, 4, 1, {"......", "....#.", "......"}},
      {0, 2, 2, 0, {"..#...", ".#....", "#....."}},
      {5, 0, 0, 1, {"...###", "###..."}},
  };
  for (const Case& c : cases) {
    // The height comes from the expected picture, so entries with two and three rows share this
    // loop.
    Surface s(6, static_cast<int>(c.picture.size()), kPaper);
    DrawLine(s, s.Bounds(), c.x0, c.y0, c.x1, c.y1, kInk);
    EXPECT_EQ(Picture(s), c.picture) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
  }
}

// Clipping only hides pixels: inside the clip, the pixels are those of the unclipped drawing.
TEST(DrawClipping, ClippedDrawingKeepsTheUnclippedPixels) {
  // The second bevel colour, kPaper ^ 1, differs from the paper in the lowest bit only, yet still
  // counts as a changed pixel in the exact comparison below.
  const std::vector<std::function<void(Surface&, const Rect&)>> draws = {
      [](Surface& s, const Rect& c) { DrawLine(s, c, -7, 11, 20, 1, kInk); },
      [](Surface& s, const Rect& c) { DrawLine(s, c, 2, -9, 9, 30, kInk); },
      [](Surface& s, const Rect& c) { DrawBevel(s, c, Rect{-3, 1, 13, 14}, 5, kInk, kPaper ^ 1, BevelStyle::kRaised); },
      [](Surface& s, const Rect& c) { DrawBevel(s, c, Rect{1, -2, 11, 30}, 40, kInk, kPaper ^ 1, BevelStyle::kSunk); },
      [](Surface& s, const Rect& c) { DrawBevel(s, c, Rect{0, 0, 12, 12}, 6, kInk, kPaper ^ 1, BevelStyle::kSunk); },
      [](Surface& s, const Rect& c) { DrawFocusRect(s, c, Rect{1, 2, 11, 9}); },
  };
  // Clips that show only part of one edge of the rectangles as well as crossing ones.
  const std::vector<Rect> clips = {Rect{3, 2, 9, 10}, Rect{0, 5, 12, 6}, Rect{8, 0, 9, 12},
                                   Rect{5, 10, 7, 12}, Rect{10, 5, 12, 7}, Rect{5, 0, 7, 2}};
  for (std::size_t d = 0; d < draws.size(); ++d) {
    Surface whole(12, 12, kPaper);
    // The drawing with the whole surface as its clip is the reference for all the clips that
    // follow.
    draws[d](whole, whole.Bounds());
    for (const Rect& clip : clips) {
      Surface clipped(12, 12, kPaper);
      draws[d](clipped, clip);
      for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
          // A line restarted from a rounded point on the clip edge could take other pixels, and a
          // dotted outline restarted there could shift its dots. Both would show as a difference
          // here.
          ASSERT_EQ(clipped.At(x, y), clip.Contains(x, y) ? whole.At(x, y) : kPaper)
              << "drawing " << d << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST(DrawBevel, RingsSplitAtTheTopRightAndBottomLeftCorners) {
  constexpr Argb kLight = Opaque(0xFFFFFF);
  constexpr Argb kDark = Opaque(0x808080);
  auto draw = [&](BevelStyle style) {
    Surface s(8, 7, kPaper);
    // The box is 6 by 5 and the bevel 2 thick, so just two pixels in the middle row stay paper.
    DrawBevel(s, s.Bounds(), Rect{1, 1, 7, 6}, 2, kLight, kDark, style);
    std::vector<std::string> rows;
    for (int y = 0; y < s.Height(); ++y) {
      std::string row;
      for (int x = 0; x < s.Width(); ++x) row += s.At(x, y) == kLight ? 'L' : s.At(x, y) == kDark ? 'D' : '.';
      rows.push_back(row);
    }
    return rows;
  };
  // In each ring the top right and bottom left corner pixels take the colour of the right and
  // bottom edges, which gives the stepped diagonal.
  EXPECT_EQ(draw(BevelStyle::kRaised),
            (std::vector<std::string>{"........", ".LLLLLD.", ".LLLLDD.", ".LL..DD.", ".LDDDDD.",
                                      ".DDDDDD.", "........"}));
  // Sunk keeps the same shape and swaps the two colours; the corners still go with the right and
  // bottom edges.
  EXPECT_EQ(draw(BevelStyle::kSunk),
            (std::vector<std::string>{"........", ".DDDDDL.", ".DDDDLL.", ".DD..LL.", ".DLLLLL.",
                                      ".LLLLLL.", "........"}));
}

TEST(DrawRectOutline, ThicknessGrowsInwardAndFillsSmallRects) {
  Surface s(6, 5, kPaper);
  DrawRectOutline(s, s.Bounds(), Rect{0, 0, 6, 5}, kInk);
  EXPECT_EQ(Picture(s), (std::vector<std::string>{"######", "#....#", "#....#", "#....#", "######"}));
  Surface thick(6, 5, kPaper);
  // A thickness of 9 is more than the box can hold, so the rings meet in the middle and fill it.
  DrawRectOutline(thick, thick.Bounds(), Rect{0, 0, 6, 5}, kInk, 9);
  EXPECT_EQ(Picture(thick), std::vector<std::string>(5, "######"));
}

TEST(BlitImage, AlphaMaskHalftoneAndScale) {
  constexpr Argb kRed = 0xFFFF0000u;
  // Alpha 0 is the mask's "leave alone"; 0x80 white blends half way over the paper.
  Surface icon(2, 2, 0);
  icon.Row(0)[0] = kRed;
  icon.Row(1)[0] = 0x80FFFFFFu;
  icon.Row(1)[1] = kInk;
  // Worked out for coverage 128: (255 * 128 + 16 * 127 + 127) / 255 is 136, or 0x88, and the other
  // channels give 0x90 and 0x98 in the same way.
  const Argb half = Opaque(0x889098);  // (0x10, 0x20, 0x30) about half way to white.

  Surface plain(4, 4, kPaper);
  BlitImage(plain, plain.Bounds(), 1, 1, icon);
  EXPECT_EQ(plain.At(1, 1), kRed);
  EXPECT_EQ(plain.At(2, 1), kPaper);
  EXPECT_EQ(plain.At(1, 2), half);
  EXPECT_EQ(plain.At(2, 2), kInk);
  EXPECT_EQ(plain.At(0, 0), kPaper);

  Surface scaled(6, 6, kPaper);
  BlitImage(scaled, scaled.Bounds(), 1, 1, icon, {false, 2});
  for (int y = 1; y < 5; ++y) {
    for (int x = 1; x < 5; ++x) {
      // Each source pixel becomes a 2 by 2 block, so integer division leads back to the unscaled
      // result: (4, 3) maps to (2, 2).
      EXPECT_EQ(scaled.At(x, y), plain.At(1 + (x - 1) / 2, 1 + (y - 1) / 2)) << x << "," << y;
    }
  }
  // The scaled icon covers 1 to 4 on both axes, so this is the first pixel past its corner.
  EXPECT_EQ(scaled.At(5, 5), kPaper);

  Surface greyed(4, 3, kPaper);
  // The source is solid ink, so each gap in the picture comes from the halftone alone, which keeps
  // the pixels where x + y is even.
  BlitImage(greyed, greyed.Bounds(), 0, 0, Surface(4, 3, kInk), {true, 1});
  EXPECT_EQ(Picture(greyed), (std::vector<std::string>{"#.#.", ".#.#", "#.#."}));
}

TEST(XorMarks, InvertAndFocusOutlineUndoThemselves) {
  Surface s(7, 6, kPaper);
  // One odd pixel inside the inverted area shows that undoing restores what was there, not just a
  // uniform background.
  s.Row(2)[3] = kInk;
  const Surface before = s;
  InvertRect(s, s.Bounds(), Rect{1, 1, 5, 4});
  // Only the colour bits flip and alpha stays, so 0xFF102030 becomes 0xFFEFDFCF.
  EXPECT_EQ(s.At(1, 1), kPaper ^ 0x00FFFFFFu);
  InvertRect(s, s.Bounds(), Rect{1, 1, 5, 4});
  EXPECT_EQ(s.Pixels(), before.Pixels());

  DrawFocusRect(s, s.Bounds(), Rect{1, 1, 6, 5});
  std::vector<std::string> dots;
  for (int y = 0; y < s.Height(); ++y) {
    std::string row;
    for (int x = 0; x < s.Width(); ++x) row += s.At(x, y) == before.At(x, y) ? '.' : 'x';
    dots.push_back(row);
  }
  // The dots sit on the one-pixel border of the box where x + y is even: columns 1, 3 and 5 in row
  // 1, and columns 2 and 4 in row 4. The edges at 6 and 5 are exclusive.
  EXPECT_EQ(dots, (std::vector<std::string>{".......", ".x.x.x.", ".......", ".x...x.", "..x.x..",
                                            "......."}));
  // The undo depends on the same rectangle, since a shifted one would touch other pixels.
  DrawFocusRect(s, s.Bounds(), Rect{1, 1, 6, 5});
  EXPECT_EQ(s.Pixels(), before.Pixels());
}

}  // namespace
}  // namespace gfx

namespace gfx {
namespace {

// Runs of every length around the steps where the fill turns from single pixels to
// doubling copies: exactly the run is written, nothing before or after it.
TEST(DrawFillPixels, WritesExactlyTheRun) {
  for (const int n : {-1, 0, 1, 2, 15, 16, 17, 31, 32, 33, 48, 63, 64, 65, 1000, 4099}) {
    // One spare pixel at each end stands guard around the run. The max keeps the size valid for
    // the length of -1, where the row is just the two guards and both must stay paper.
    std::vector<Argb> row(static_cast<size_t>(std::max(n, 0)) + 2, kPaper);
    FillPixels(row.data() + 1, n, kInk);
    EXPECT_EQ(row.front(), kPaper) << n;
    EXPECT_EQ(row.back(), kPaper) << n;
    for (int i = 0; i < n; ++i) ASSERT_EQ(row[static_cast<size_t>(i) + 1], kInk) << "run " << n << " pixel " << i;
  }
}

}  // namespace
}  // namespace gfx

namespace gfx {
namespace {

// Every coverage over every pair of channel values, against the plain formula, in each of
// the three channels (the others held at values that would show a carry between lanes).
TEST(DrawBlendCoverage, EveryCoverageRoundsAsThePlainFormula) {
  // Adding 127 before dividing by 255 rounds to the nearest value. Coverage 0 gives exactly d and
  // coverage 255 exactly c.
  auto plain = [](std::uint32_t c, std::uint32_t d, std::uint32_t a) { return (c * a + d * (255 - a) + 127) / 255; };
  for (const int shift : {0, 8, 16}) {
    for (std::uint32_t a = 0; a < 256; ++a) {
      for (std::uint32_t c = 0; c < 256; ++c) {
        // Steps of 5 keep the loop short and still include both ends, as 51 * 5 is 255.
        for (std::uint32_t d = 0; d < 256; d += 5) {
          // The other two channels are 0xFF in both colours, so they must come out as 0xFF at any
          // coverage; a carry or borrow from the tested channel would alter them.
          const Argb others = 0xFFFFFFu & ~(0xFFu << shift);
          const Argb got = BlendCoverage((d << shift) | others, (c << shift) | others, a);
          ASSERT_EQ((got >> shift) & 0xFFu, plain(c, d, a)) << "shift " << shift << " a " << a << " c " << c << " d " << d;
          ASSERT_EQ(got & others, others);
          // Both inputs have a zero top byte, so the opaque alpha has to be set by the blend
          // itself.
          ASSERT_EQ(got >> 24, 0xFFu);
        }
      }
    }
  }
}

}  // namespace
}  // namespace gfx
