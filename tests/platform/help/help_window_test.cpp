// The help window: links followed by keyboard and mouse, Back, the index with type-to-find,
// scrolling by keys and scroll bar, the hand pointer, and the stand-in for a missing panel.
#include <gtest/gtest.h>

#include "platform/pm/dialogs/message_box.h"
#include "tests/platform/help/help_test_support.h"

namespace pm::help::testing {
namespace {

class HelpWindowTest : public HelpTest {
 protected:
  void SetUp() override {
    HelpTest::SetUp();
    inst_ = CreateInstance();
    ASSERT_NE(inst_, 0u);
    WinSendMsg(inst_, HM_DISPLAY_HELP, MPFROMSHORT(100), MPFROMLONG(HM_RESOURCEID));
    view_ = View(inst_);
    ASSERT_NE(view_, 0u);
  }

  const HelpViewState& S() const { return *StateOf<HelpViewState>(view_); }
  void Key(USHORT vk, USHORT mods = 0) {
    display().PressKey(vk, mods);
    Pump();
  }
  void Type(std::string_view text) {
    display().TypeText(text);
    Pump();
  }

  // The screen point in the middle of a cell of the text area (or of the bar, line -1).
  POINTL ScreenPointOf(LONG line, LONG column) {
    RECTL rcl{};
    WinQueryWindowRect(view_, &rcl);
    const LONG fromTop = line < 0 ? kNavBarHeight / 2
                                  : kNavBarHeight + kTextTopPad + (line - S().top) * S().cellHeight +
                                        S().cellHeight / 2;
    POINTL pt{kTextMargin + column * S().cellWidth + S().cellWidth / 2, rcl.yTop - 1 - fromTop};
    WinMapWindowPoints(view_, HWND_DESKTOP, &pt, 1);
    return pt;
  }
  // The cell where a link starts.
  std::pair<LONG, LONG> CellOfLink(int link) {
    const LONG line = S().layout.linkFirstLine[static_cast<size_t>(link)];
    for (const LaidRun& r : S().layout.lines[static_cast<size_t>(line)].runs) {
      if (r.link == link) return {line, r.column};
    }
    return {-1, -1};
  }
  void ClickLink(int link) {
    auto [line, column] = CellOfLink(link);
    POINTL pt = ScreenPointOf(line, column);
    display().Click(pt.x, pt.y);
    Pump();
  }
  void ClickNav(NavItem item) {
    for (const NavEntry& e : kNavEntries) {
      if (e.item != item) continue;
      POINTL pt = ScreenPointOf(-1, e.column);
      display().Click(pt.x, pt.y);
      Pump();
    }
  }

  HWND inst_ = 0;
  HWND view_ = 0;
};

TEST_F(HelpWindowTest, KeyboardMovesBetweenLinksFollowsThemAndGoesBack) {
  ASSERT_EQ(S().layout.links, (std::vector<USHORT>{150, 160}));
  Key(VK_TAB);
  EXPECT_EQ(S().focusLink, 0);
  Key(VK_TAB);
  EXPECT_EQ(S().focusLink, 1);
  Key(VK_TAB);
  EXPECT_EQ(S().focusLink, 0) << "Tab wraps around";
  Key(VK_BACKTAB);
  EXPECT_EQ(S().focusLink, 1);
  Key(VK_ENTER);
  EXPECT_EQ(S().page, PanelPage(160));
  EXPECT_EQ(S().focusLink, -1);

  // Panel 160 has no link: Tab and Enter do nothing.
  Key(VK_TAB);
  Key(VK_ENTER);
  EXPECT_EQ(S().page, PanelPage(160));

  Key(VK_BACKSPACE);
  EXPECT_EQ(S().page, PanelPage(100));
  const size_t alarms = RecordedAlarms().size();
  Key(VK_BACKSPACE);  // Nothing to go back to: a warning beep, the page stays.
  EXPECT_EQ(S().page, PanelPage(100));
  EXPECT_EQ(RecordedAlarms().size(), alarms + 1);
}

TEST_F(HelpWindowTest, MouseFollowsLinksAndTheBarWithAHandPointerOverThem) {
  const HPOINTER hand = WinQuerySysPointer(HWND_DESKTOP, SPTR_HAND, FALSE);
  const HPOINTER arrow = WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE);
  ASSERT_NE(hand, 0u);
  auto [line, column] = CellOfLink(0);
  POINTL over = ScreenPointOf(line, column + 2);
  display().MoveMouse(over.x, over.y);
  Pump();
  EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), hand);
  EXPECT_EQ(S().hoverLink, 0);
  POINTL title = ScreenPointOf(0, 1);
  display().MoveMouse(title.x, title.y);
  Pump();
  EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), arrow);

  ClickLink(0);
  EXPECT_EQ(S().page, PanelPage(150));
  ClickLink(0);  // Panel 150 links back to 100.
  EXPECT_EQ(S().page, PanelPage(100));
  ClickNav(NavItem::kBack);
  EXPECT_EQ(S().page, PanelPage(150));
  ClickNav(NavItem::kIndex);
  EXPECT_EQ(S().page.kind, Page::Kind::kIndex);
  ClickNav(NavItem::kUsingHelp);
  EXPECT_EQ(S().page.kind, Page::Kind::kUsingHelp);
  // Back took 100 off the list again.
  EXPECT_EQ(S().history, (std::vector<Page>{PanelPage(100), PanelPage(150), Page{Page::Kind::kIndex, 0}}));
}

TEST_F(HelpWindowTest, IndexFindsEntriesByTheirFirstLetters) {
  Key(VK_TAB);
  display().PressChar('i', KC_CTRL);
  Pump();
  ASSERT_EQ(S().page.kind, Page::Kind::kIndex);
  // Sorted ignoring case: alpha, Beta, bravo, Extended help.
  ASSERT_EQ(S().layout.links, (std::vector<USHORT>{150, 160, 160, 100}));
  Type("B");
  EXPECT_EQ(S().focusLink, 1);
  Type("r");
  EXPECT_EQ(S().focusLink, 2);
  const size_t alarms = RecordedAlarms().size();
  Type("x");  // No entry starts with "brx": refused with a beep.
  EXPECT_EQ(S().focusLink, 2);
  EXPECT_EQ(S().find, "Br");
  EXPECT_EQ(RecordedAlarms().size(), alarms + 1);
  Key(VK_BACKSPACE);  // Takes back a letter, not a page.
  EXPECT_EQ(S().find, "B");
  EXPECT_EQ(S().page.kind, Page::Kind::kIndex);
  Key(VK_UP);
  EXPECT_EQ(S().focusLink, 1);
  Key(VK_DOWN);
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(S().focusLink, 3) << "stops at the last entry";
  Key(VK_ENTER);
  EXPECT_EQ(S().page, PanelPage(100));
}

TEST_F(HelpWindowTest, ScrollsByKeysAndScrollBarWithinTheText) {
  WinSendMsg(inst_, HM_DISPLAY_HELP, MPVOID, MPVOID);  // Help on using help: a long page.
  HWND frame = WinQueryWindow(view_, QW_PARENT);
  WinSetWindowPos(frame, 0, 0, 0, 320, 200, SWP_SIZE);
  ASSERT_GT(MaxTop(S()), 3);
  HWND bar = WinWindowFromID(frame, FID_VERTSCROLL);
  ASSERT_NE(bar, 0u);
  struct Step {
    const char* name;
    std::function<void()> act;
    LONG top;  // -1: the last possible top.
  };
  const LONG rows = S().rows;
  const Step steps[] = {
      {"Down", [&] { Key(VK_DOWN); }, 1},
      {"Page Down", [&] { Key(VK_PAGEDOWN); }, 1 + rows},
      {"End", [&] { Key(VK_END); }, -1},
      {"Down at the end", [&] { Key(VK_DOWN); }, -1},
      {"Home", [&] { Key(VK_HOME); }, 0},
      {"Up at the start", [&] { Key(VK_UP); }, 0},
      {"bar line down", [&] { WinSendMsg(view_, WM_VSCROLL, MPFROMSHORT(FID_VERTSCROLL), MPFROM2SHORT(0, SB_LINEDOWN)); }, 1},
      {"bar slider", [&] { WinSendMsg(view_, WM_VSCROLL, MPFROMSHORT(FID_VERTSCROLL), MPFROM2SHORT(3, SB_SLIDERPOSITION)); }, 3},
      {"bar slider past the end", [&] { WinSendMsg(view_, WM_VSCROLL, MPFROMSHORT(FID_VERTSCROLL), MPFROM2SHORT(999, SB_SLIDERPOSITION)); }, -1},
  };
  for (const Step& st : steps) {
    st.act();
    const LONG want = st.top < 0 ? MaxTop(S()) : st.top;
    EXPECT_EQ(S().top, want) << st.name;
    EXPECT_EQ(static_cast<LONG>(SHORT1FROMMR(WinSendMsg(bar, SBM_QUERYPOS, MPVOID, MPVOID))), want) << st.name;
  }
  // Making the window larger keeps the top within the text.
  WinSetWindowPos(frame, 0, 0, 0, 800, 1000, SWP_SIZE);
  EXPECT_EQ(S().top, MaxTop(S()));
}

TEST_F(HelpWindowTest, APanelTheLibraryLacksShowsAStandInPage) {
  WinSendMsg(inst_, HM_DISPLAY_HELP, MPFROMSHORT(999), MPFROMLONG(HM_RESOURCEID));
  EXPECT_EQ(S().page, PanelPage(999));
  ASSERT_FALSE(S().layout.lines.empty());
  EXPECT_EQ(S().layout.lines[0].runs[0].text, "Help not available");
  EXPECT_EQ(WinSendMsg(inst_, HM_DISPLAY_HELP, MPFROMSHORT(5), MPFROMLONG(HM_PANELNAME)), MRFROMLONG(1))
      << "panel names are not supported";
}

}  // namespace
}  // namespace pm::help::testing
