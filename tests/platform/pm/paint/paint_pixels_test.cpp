// Pixels: presentation spaces draw where their window shows and nowhere else, the drawing
// calls put their colours where expected, and frames look the way the system colours say.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/pm/core/metrics.h"
#include "platform/pm/core/display.h"
#include "tests/platform/pm/pm_test_fixture.h"

namespace pm::testing {
namespace {

constexpr LONG kRed = 0xFF0000;
constexpr LONG kGreen = 0x00FF00;

class PaintPixelsTest : public PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    ASSERT_TRUE(WinRegisterClass(hab_, "Plain", WinDefWindowProc, 0, 0));
  }
  HWND Make(HWND parent, LONG x, LONG y, LONG cx, LONG cy, ULONG style = WS_VISIBLE) {
    return WinCreateWindow(parent, "Plain", "", style, x, y, cx, cy, parent, HWND_TOP, 0, nullptr, nullptr);
  }
  // The RGB value of a pixel of a top-level window, in its window coordinates (y up).
  static LONG Pixel(const gfx::Surface& s, LONG x, LONG y) {
    return static_cast<LONG>(s.At(static_cast<int>(x), s.Height() - 1 - static_cast<int>(y)) & 0xFFFFFF);
  }
  // Fills the whole of a window with `rgb` through a space from WinGetPS.
  static void Flood(HWND hwnd, LONG rgb) {
    HPS hps = WinGetPS(hwnd);
    ASSERT_NE(hps, 0u);
    RECTL r{-1000, -1000, 1000, 1000};
    WinFillRect(hps, &r, rgb);
    WinReleasePS(hps);
  }
};

TEST_F(PaintPixelsTest, SpacesDrawOnlyWhereTheirWindowShows) {
  struct Case {
    const char* name;
    ULONG parentStyle;
    ULONG lowerStyle;
    LONG atChild, atUpperOverlap, outsideParent;
  };
  const LONG grey = WinQuerySysColor(HWND_DESKTOP, SYSCLR_DIALOGBACKGROUND, 0);
  // A parent (20,20 100x100) inside a top-level window; the lower child floods red, then
  // the parent floods green; the upper child overlaps the lower one.
  const std::vector<Case> cases = {
      {"no clipping: the parent paints over its children", 0, 0, kGreen, kGreen, grey},
      {"WS_CLIPCHILDREN keeps the children's pixels", WS_CLIPCHILDREN, 0, kRed, kRed, grey},
      {"WS_CLIPSIBLINGS keeps the lower child off the upper", WS_CLIPCHILDREN, WS_CLIPSIBLINGS, kRed, grey, grey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND top = Make(HWND_DESKTOP, 0, 0, 200, 200);
    HWND parent = Make(top, 20, 20, 100, 100, WS_VISIBLE | c.parentStyle);
    HWND lower = Make(parent, 10, 10, 150, 40, WS_VISIBLE | c.lowerStyle);  // Reaches past the parent.
    Make(parent, 50, 30, 20, 20);                                           // The upper child.
    RenderWindow(top);
    Flood(lower, kRed);
    Flood(parent, kGreen);
    gfx::Surface s = RenderWindow(top);
    EXPECT_EQ(Pixel(s, 35, 35), c.atChild);
    EXPECT_EQ(Pixel(s, 75, 55), c.atUpperOverlap);
    EXPECT_EQ(Pixel(s, 150, 35), c.outsideParent) << "a window never paints outside its parent";
    WinDestroyWindow(top);
  }
}

TEST_F(PaintPixelsTest, BeginPaintDrawsOnlyTheInvalidArea) {
  HWND top = Make(HWND_DESKTOP, 0, 0, 100, 100);
  RenderWindow(top);
  RECTL part{10, 10, 20, 20};
  WinInvalidateRect(top, &part, FALSE);
  RECTL bounds{};
  HPS hps = WinBeginPaint(top, NULLHANDLE, &bounds);
  EXPECT_EQ(bounds.xLeft, 10);
  EXPECT_EQ(bounds.yTop, 20);
  RECTL all{0, 0, 100, 100};
  WinFillRect(hps, &all, kRed);
  WinEndPaint(hps);
  gfx::Surface s = RenderWindow(top);
  EXPECT_EQ(Pixel(s, 15, 15), kRed);
  EXPECT_NE(Pixel(s, 25, 15), kRed);
  EXPECT_NE(Pixel(s, 15, 9), kRed);
}

TEST_F(PaintPixelsTest, ColoursLinesBoxesAndBorders) {
  HWND top = Make(HWND_DESKTOP, 0, 0, 100, 100);
  RenderWindow(top);
  HPS hps = WinGetPS(top);
  RECTL all{0, 0, 100, 100};
  WinFillRect(hps, &all, SYSCLR_WINDOW);
  GpiSetColor(hps, CLR_BLUE);
  POINTL from{10, 10};
  POINTL to{30, 10};
  GpiMove(hps, &from);
  GpiLine(hps, &to);  // Both ends drawn.
  GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
  GpiSetColor(hps, kGreen);
  POINTL c1{40, 40};
  POINTL c2{49, 49};
  GpiMove(hps, &c1);
  GpiBox(hps, DRO_OUTLINE, &c2, 0, 0);
  RECTL frame{60, 60, 80, 80};
  WinDrawBorder(hps, &frame, 2, 2, CLR_DEFAULT, kRed, DB_RAISED | DB_INTERIOR);
  WinReleasePS(hps);
  gfx::Surface s = RenderWindow(top);
  EXPECT_EQ(Pixel(s, 10, 10), 0x0000FF);
  EXPECT_EQ(Pixel(s, 30, 10), 0x0000FF);
  EXPECT_EQ(Pixel(s, 31, 10), 0xFFFFFF);
  EXPECT_EQ(Pixel(s, 40, 45), kGreen);
  EXPECT_EQ(Pixel(s, 49, 45), kGreen);
  EXPECT_EQ(Pixel(s, 45, 45), 0xFFFFFF);  // Outline only.
  EXPECT_EQ(Pixel(s, 61, 78), WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONLIGHT, 0));
  EXPECT_EQ(Pixel(s, 78, 61), WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONDARK, 0));
  EXPECT_EQ(Pixel(s, 70, 70), kRed);
}

// GpiBox with rounding: lHRound and lVRound are the full axes of the corner ellipses. The
// corners give way, the edges between them stay where a square box has them, at either scale.
TEST_F(PaintPixelsTest, BoxesWithRoundedCorners) {
  constexpr LONG kGreen = 0x00A000;
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    display().SetScale(scale);
    HWND top = Make(HWND_DESKTOP, 0, 0, 100, 100);
    RenderWindow(top);
    HPS hps = WinGetPS(top);
    RECTL all{0, 0, 100, 100};
    WinFillRect(hps, &all, CLR_WHITE);
    GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
    GpiSetColor(hps, kGreen);
    POINTL a{10, 10}, b{49, 39};  // 40 x 30, corners of radius 8 across and 6 up.
    GpiMove(hps, &a);
    EXPECT_EQ(GpiBox(hps, DRO_OUTLINE, &b, 16, 12), GPI_OK);
    POINTL c{55, 55}, d{94, 84};
    GpiMove(hps, &c);
    EXPECT_EQ(GpiBox(hps, DRO_OUTLINEFILL, &d, 16, 12), GPI_OK);
    WinReleasePS(hps);
    const gfx::Surface shot = RenderWindow(top);
    auto at = [&](LONG x, LONG y) {
      return static_cast<LONG>(shot.At(static_cast<int>(x) * scale, (100 - 1 - static_cast<int>(y)) * scale) & 0xFFFFFF);
    };
    for (auto [x, y] : {std::pair<LONG, LONG>{10, 10}, {49, 10}, {10, 39}, {49, 39}, {30, 25}, {55, 55}, {94, 84}}) {
      EXPECT_EQ(at(x, y), 0xFFFFFF) << "corner or inside of the outline at " << x << "," << y;
    }
    for (auto [x, y] : {std::pair<LONG, LONG>{10, 25}, {49, 25}, {30, 10}, {30, 39}, {75, 70}, {55, 70}, {75, 84}}) {
      EXPECT_EQ(at(x, y), kGreen) << "edge or fill at " << x << "," << y;
    }
    WinDestroyWindow(top);
  }
}

TEST_F(PaintPixelsTest, DrawTextPlacesMeasuresAndBreaks) {
  HWND top = Make(HWND_DESKTOP, 0, 0, 300, 100);
  HPS hps = WinGetPS(top);
  FONTMETRICS fm{};
  ASSERT_TRUE(GpiQueryFontMetrics(hps, sizeof fm, &fm));
  const LONG height = fm.lMaxAscender + fm.lMaxDescender;
  POINTL box[TXTBOX_COUNT];
  ASSERT_TRUE(GpiQueryTextBox(hps, 5, "Hello", TXTBOX_COUNT, box));
  const LONG width = box[TXTBOX_CONCAT].x;
  ASSERT_GT(width, 0);
  struct Case {
    ULONG flags;
    LONG left, bottom;
  };
  const RECTL area{10, 20, 210, 80};
  const std::vector<Case> cases = {
      {DT_LEFT | DT_TOP, 10, 80 - height},
      {DT_CENTER | DT_VCENTER, 10 + (200 - width) / 2, 20 + (60 - height) / 2},
      {DT_RIGHT | DT_BOTTOM, 210 - width, 20},
  };
  for (const Case& c : cases) {
    RECTL r = area;
    WinDrawText(hps, -1, "Hello", &r, CLR_DEFAULT, CLR_DEFAULT, c.flags | DT_QUERYEXTENT);
    EXPECT_EQ(r.xLeft, c.left) << c.flags;
    EXPECT_EQ(r.yBottom, c.bottom) << c.flags;
    EXPECT_EQ(r.xRight - r.xLeft, width);
  }
  // The mnemonic mark takes no room.
  RECTL m = area;
  WinDrawText(hps, -1, "~Hello", &m, CLR_DEFAULT, CLR_DEFAULT, DT_MNEMONIC | DT_QUERYEXTENT);
  EXPECT_EQ(m.xRight - m.xLeft, width);
  // A word break stops after the whole words that fit, counting the space that follows;
  // a first word wider than the box is still taken, so a caller always advances.
  RECTL narrow{0, 0, width + 2, 50};
  EXPECT_EQ(WinDrawText(hps, -1, "Hello Hello Hello", &narrow, CLR_DEFAULT, CLR_DEFAULT, DT_WORDBREAK), 6);
  RECTL tiny{0, 0, 3, 50};
  EXPECT_EQ(WinDrawText(hps, -1, "Hello there", &tiny, CLR_DEFAULT, CLR_DEFAULT, DT_WORDBREAK), 6);
  EXPECT_EQ(WinDrawText(hps, -1, "one\r\ntwo", &narrow, CLR_DEFAULT, CLR_DEFAULT, DT_LEFT), 5);
  // Erasing fills the box; the text draws in the foreground colour inside it only.
  RECTL erase{100, 0, 200, 40};
  WinDrawText(hps, -1, "WWW", &erase, kRed, kGreen, DT_ERASERECT | DT_LEFT | DT_BOTTOM);
  WinReleasePS(hps);
  gfx::Surface s = RenderWindow(top);
  EXPECT_EQ(Pixel(s, 199, 39), kGreen);
  bool red = false;
  for (LONG y = 0; y < 40 && !red; ++y) {
    for (LONG x = 100; x < 200 && !red; ++x) red = Pixel(s, x, y) == kRed;
  }
  EXPECT_TRUE(red) << "the text shows in its colour";
}

// On a high-density display the window system keeps its own pixels and coordinates; only the
// surface has more pixels, each window pixel a block of scale x scale.
TEST_F(PaintPixelsTest, ScaleAppliesOnlyToThePixels) {
  display().SetScale(2);
  HWND top = Make(HWND_DESKTOP, 0, 0, 50, 40);
  HWND child = Make(top, 10, 10, 20, 10);
  Flood(child, kRed);
  gfx::Surface s = RenderWindow(top);
  ASSERT_EQ(s.Width(), 100);
  ASSERT_EQ(s.Height(), 80);
  // The child covers window pixels x 10..29, y 10..19: surface columns 20..59, rows 40..59.
  EXPECT_EQ(s.At(20, 59) & 0xFFFFFF, static_cast<gfx::Argb>(kRed));
  EXPECT_EQ(s.At(59, 40) & 0xFFFFFF, static_cast<gfx::Argb>(kRed));
  EXPECT_NE(s.At(19, 59) & 0xFFFFFF, static_cast<gfx::Argb>(kRed));
  EXPECT_NE(s.At(20, 60) & 0xFFFFFF, static_cast<gfx::Argb>(kRed));
  HPS hps = WinGetPS(top);
  POINTL at{2, 25};
  GpiSetColor(hps, CLR_BLACK);
  GpiCharStringAt(hps, &at, 2, "Hi");
  WinReleasePS(hps);
  s = RenderWindow(top);
  int dark = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) dark += (s.At(x, y) & 0xFFFFFF) == 0 ? 1 : 0;
  }
  EXPECT_GT(dark, 20) << "text is drawn at the device scale";
}

// Dialog units come from the fixed cell in the metrics; the default font must agree with it,
// or every template would be laid out for a font the screen does not show.
TEST_F(PaintPixelsTest, DefaultFontMatchesTheDialogUnitCell) {
  HWND top = Make(HWND_DESKTOP, 0, 0, 10, 10);
  HPS hps = WinGetPS(top);
  FONTMETRICS fm{};
  ASSERT_TRUE(GpiQueryFontMetrics(hps, sizeof fm, &fm));
  WinReleasePS(hps);
  EXPECT_STREQ(fm.szFamilyname, "Liberation Sans");
  EXPECT_EQ(fm.lAveCharWidth, metrics::kCharWidth);
  EXPECT_EQ(fm.lMaxAscender + fm.lMaxDescender, metrics::kCharHeight);
  EXPECT_EQ(fm.sNominalPointSize, 100);
  // A font named on an ancestor reaches the window; a name that does not parse gives the default.
  static const char kCourier[] = "8.Courier";
  WinSetPresParam(HWND_DESKTOP, PP_FONTNAMESIZE, sizeof kCourier, const_cast<char*>(kCourier));
  hps = WinGetPS(top);
  GpiQueryFontMetrics(hps, sizeof fm, &fm);
  WinReleasePS(hps);
  EXPECT_EQ(fm.fsType & FM_TYPE_FIXED, FM_TYPE_FIXED);
  EXPECT_EQ(fm.sNominalPointSize, 80);
  static const char kJunk[] = "Courier";
  WinSetPresParam(top, PP_FONTNAMESIZE, sizeof kJunk, const_cast<char*>(kJunk));
  hps = WinGetPS(top);
  GpiQueryFontMetrics(hps, sizeof fm, &fm);
  WinReleasePS(hps);
  EXPECT_EQ(fm.sNominalPointSize, 100);
}

// The title bar of the active frame is blue, of any other grey, and the title is centred.
TEST_F(PaintPixelsTest, TitleBarColoursFollowActivation) {
  ULONG fcf = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINMAX;
  HWND first = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &fcf, nullptr, "First", 0, 0, 1, nullptr);
  HWND second = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &fcf, nullptr, "Second", 0, 0, 2, nullptr);
  for (HWND f : {first, second}) WinSetWindowPos(f, 0, 0, 0, 300, 120, SWP_SIZE);
  const LONG blue = WinQuerySysColor(HWND_DESKTOP, SYSCLR_ACTIVETITLE, 0);
  const LONG grey = WinQuerySysColor(HWND_DESKTOP, SYSCLR_INACTIVETITLE, 0);
  EXPECT_EQ(blue, 0x000080);
  EXPECT_EQ(grey, 0x808080);
  SWP bar{};
  WinQueryWindowPos(WinWindowFromID(first, FID_TITLEBAR), &bar);
  const LONG y = bar.y + bar.cy / 2;
  for (HWND active : {first, second}) {
    WinSetActiveWindow(HWND_DESKTOP, active);
    Pump();
    for (HWND f : {first, second}) {
      gfx::Surface s = RenderWindow(f);
      ASSERT_EQ(s.Width(), 300);
      EXPECT_EQ(Pixel(s, bar.x + 2, y), f == active ? blue : grey);
      EXPECT_EQ(Pixel(s, bar.x + bar.cx - 3, y), f == active ? blue : grey);
      // The title's text lies about the middle of the bar.
      LONG first_x = -1, last_x = -1;
      const LONG background = f == active ? blue : grey;
      for (LONG x = bar.x; x < bar.x + bar.cx; ++x) {
        for (LONG yy = bar.y; yy < bar.y + bar.cy; ++yy) {
          if (Pixel(s, x, yy) == background) continue;
          if (first_x < 0) first_x = x;
          last_x = x;
        }
      }
      ASSERT_GE(first_x, 0);
      EXPECT_LE(std::abs((first_x - bar.x) - (bar.x + bar.cx - 1 - last_x)), 4);
    }
  }
  // The headless display writes what it shows as PNG.
  const std::string path = ::testing::TempDir() + "title_bar.png";
  EXPECT_TRUE(display().WriteWindowPng(first, path));
  if (std::getenv("KEEP_PNG") == nullptr) std::remove(path.c_str());
}

TEST_F(PaintPixelsTest, SizingBordersShowSizingPointers) {
  ULONG fcf = FCF_TITLEBAR | FCF_SIZEBORDER;
  HWND frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &fcf, nullptr, "F", 0, 0, 1, nullptr);
  WinSetWindowPos(frame, 0, 100, 100, 300, 200, SWP_SIZE | SWP_MOVE);
  struct Case {
    LONG x, y;
    LONG pointer;
  };
  for (const Case& c : std::vector<Case>{{101, 250, SPTR_SIZEWE},
                                         {250, 101, SPTR_SIZENS},
                                         {101, 101, SPTR_SIZENESW},
                                         {398, 101, SPTR_SIZENWSE},
                                         {250, 200, SPTR_ARROW}}) {
    display().MoveMouse(c.x, c.y);
    Pump();
    EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), WinQuerySysPointer(HWND_DESKTOP, c.pointer, FALSE)) << c.x << "," << c.y;
  }
  // Dragging the border sizes the frame; it never shrinks below room for its title row.
  display().ButtonDown(POINTL{398, 250});
  Pump();
  display().MoveMouse(428, 250);
  display().ButtonUp(POINTL{428, 250});
  Pump();
  SWP swp{};
  WinQueryWindowPos(frame, &swp);
  EXPECT_EQ(swp.x, 100);
  EXPECT_EQ(swp.cx, 330);
  display().ButtonDown(POINTL{101, 101});
  Pump();
  display().MoveMouse(1000, 1000);
  display().ButtonUp(POINTL{1000, 1000});
  Pump();
  WinQueryWindowPos(frame, &swp);
  EXPECT_EQ(swp.x + swp.cx, 430);
  EXPECT_EQ(swp.y + swp.cy, 300);
  EXPECT_GE(swp.cx, 3 * WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR));
  EXPECT_GE(swp.cy, WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR));
}

}  // namespace
}  // namespace pm::testing
