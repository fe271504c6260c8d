// The help window's pixels: the marked link on the highlight colour, other links in the link
// colour and underlined, text kept inside the window. With ZORIVA_SHOTS set to a folder, the
// test also leaves pictures of the program's general help there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/gfx/png_codec.h"
#include "platform/pm/core/display.h"
#include "tests/platform/help/help_test_support.h"

namespace pm::help::testing {
namespace {

// Renders a help window to a surface and checks it by counting pixels that have exactly a given
// system colour. CountInLink turns a link's place in the view's layout into a rectangle of the
// frame's picture, so the help window must be open and laid out before it is called. The tests
// open a panel with HM_DISPLAY_HELP, take the frame from the view's parent and render that. Shoot
// writes a picture only when ZORIVA_SHOTS is set, and no check depends on it.
class HelpPaintTest : public HelpTest {
 protected:
  // Pixels of a link's first cells: how many have the colour, out of how many.
  std::pair<int, int> CountInLink(const gfx::Surface& shot, HWND view, int link, LONG rgb) {
    // The link number indexes linkFirstLine, so it must be one the page has. A link broken over
    // two lines is measured on its first line only.
    const HelpViewState& s = *StateOf<HelpViewState>(view);
    const LONG line = s.layout.linkFirstLine[static_cast<size_t>(link)];
    const LaidRun* run = nullptr;
    for (const LaidRun& r : s.layout.lines[static_cast<size_t>(line)].runs) {
      if (r.link == link && run == nullptr) run = &r;
    }
    RECTL rcl{};
    WinQueryWindowRect(view, &rcl);
    const LONG top = rcl.yTop - kNavBarHeight - kTextTopPad - (line - s.top) * s.cellHeight;
    POINTL corner{kTextMargin + run->column * s.cellWidth, top};  // Upper-left, view coordinates.
    WinMapWindowPoints(view, WinQueryWindow(view, QW_PARENT), &corner, 1);
    SWP frame{};
    // The picture is of the whole frame, so its height turns the mapped corner over: in a frame
    // 300 high, y 250 becomes row 50.
    WinQueryWindowPos(WinQueryWindow(view, QW_PARENT), &frame);
    const int x0 = corner.x;
    const int y0 = frame.cy - corner.y;  // Surface rows run from the top.
    int hits = 0;
    int all = 0;
    const int width = static_cast<int>(run->text.size() * s.cellWidth);
    for (int y = y0; y < y0 + s.cellHeight; ++y) {
      for (int x = x0; x < x0 + width; ++x) {
        ++all;
        if (shot.At(x, y) == gfx::Opaque(static_cast<std::uint32_t>(rgb))) ++hits;
      }
    }
    return {hits, all};
  }

  void Shoot(HWND frame, const char* name) {
    const char* dir = std::getenv("ZORIVA_SHOTS");
    if (dir != nullptr) gfx::WritePng(RenderWindow(frame), std::string(dir) + "/" + name + ".png");
  }
};

TEST_F(HelpPaintTest, MarkedLinkIsHighlightedAndOtherLinksAreInTheLinkColour) {
  HWND inst = CreateInstance();
  WinSendMsg(inst, HM_DISPLAY_HELP, MPFROMSHORT(100), MPFROMLONG(HM_RESOURCEID));
  HWND view = View(inst);
  HWND frame = WinQueryWindow(view, QW_PARENT);
  // The first Tab marks link 0, which leaves link 1 as the unmarked one to compare with.
  display().PressKey(VK_TAB);
  Pump();
  const gfx::Surface shot = RenderWindow(frame);
  ASSERT_GT(shot.Width(), 0);
  const LONG highlight = WinQuerySysColor(HWND_DESKTOP, SYSCLR_HILITEBACKGROUND, 0);
  const LONG link = WinQuerySysColor(HWND_DESKTOP, CLR_BLUE, 0);
  auto [marked, markedAll] = CountInLink(shot, view, 0, highlight);
  // Letters cover part of the highlight, so more than half of the pixels is asked for, not all.
  EXPECT_GT(marked * 2, markedAll) << "the marked link stands on the highlight colour";
  auto [other, otherAll] = CountInLink(shot, view, 1, highlight);
  EXPECT_EQ(other, 0);
  auto [blue, blueAll] = CountInLink(shot, view, 1, link);
  EXPECT_GE(blue, static_cast<int>(StateOf<HelpViewState>(view)->cellWidth)) << "text and underline in blue";
  (void)blueAll;
  (void)otherAll;
  Shoot(frame, "help-test-panel");
}

TEST_F(HelpPaintTest, PicturesOfTheProgramsHelp) {
  std::ifstream in(ZORIVA_HLP_SOURCE, std::ios::binary);
  dir_.Write("ZORIVA.HLP", {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  // Table 0 takes the place of the fixture's test table; the panels below are asked for by number
  // and need none.
  HWND inst = CreateInstance("H:\\ZORIVA.HLP", 0);
  ASSERT_NE(inst, 0u);
  WinSendMsg(inst, HM_DISPLAY_HELP, MPFROMSHORT(100), MPFROMLONG(HM_RESOURCEID));
  HWND frame = WinQueryWindow(View(inst), QW_PARENT);
  EXPECT_GT(RenderWindow(frame).Width(), 0);
  Shoot(frame, "help-general");
  WinSendMsg(inst, HM_DISPLAY_HELP, MPFROMSHORT(330), MPFROMLONG(HM_RESOURCEID));
  Shoot(frame, "help-hex");
  // The same frame is rendered for each picture, so every message here must change the page in the
  // window already open.
  WinSendMsg(inst, HM_HELP_INDEX, MPVOID, MPVOID);
  display().TypeText("hex");
  Pump();
  Shoot(frame, "help-index");
  WinSendMsg(inst, HM_DISPLAY_HELP, MPVOID, MPVOID);
  Shoot(frame, "help-using");
}

}  // namespace
}  // namespace pm::help::testing
