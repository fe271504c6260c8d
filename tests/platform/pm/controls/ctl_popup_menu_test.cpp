// Pop-up menus (WinPopupMenu) over a menu window built item by item: placement, the
// keyboard (highlight, arrows, Enter, Esc), a click on an item and a click elsewhere,
// each compared with the notices the owner should get; and radio buttons in a group.
#include <gtest/gtest.h>

#include <vector>

#include "platform/pm/controls/button.h"
#include "platform/pm/controls/menu.h"
#include "tests/platform/pm/ctl_test_support.h"

namespace pm::testing {
namespace {

// Drives a three-item pop-up menu with keys, a mnemonic and clicks, and checks where it lands,
// which item is highlighted, where the focus goes and what the owner is told. Input goes in
// through the display once the menu is shown and the queue pumped, and the notices taken
// afterwards are compared with an exact list. Helpers read the menu's own state to find an item's
// place or the highlighted id. The radio button test uses the plain control fixture instead, and
// checks that buttons uncheck one another only within their group.
class PopupMenuTest : public CtlTest {
 protected:
  // The list box gets the focus so that tests can see it return there when the menu closes. The
  // log is cleared last, which keeps messages from this preparation out of the results.
  void SetUp() override {
    CtlTest::SetUp();
    menu_ = WinCreateWindow(HWND_DESKTOP, WC_MENU, "", 0, 0, 0, 0, 0, owner_, HWND_TOP, 77, nullptr, nullptr);
    ASSERT_NE(menu_, 0u);
    for (auto [id, text] : {std::pair<USHORT, const char*>{31, "~Copy"}, {32, "~Find..."}, {33, "Find ~next"}}) {
      MENUITEM mi{static_cast<SHORT>(MIT_END), MIS_TEXT, 0, id, NULLHANDLE, 0};
      WinSendMsg(menu_, MM_INSERTITEM, MPFROMP(&mi), MPFROMP(text));
    }
    list_ = Create(WC_LISTBOX, 5, "", WS_TABSTOP, 10, 10, 200, 200);
    WinSetFocus(HWND_DESKTOP, list_);
    MessageLog::Get().Clear();
  }
  void TearDown() override {
    WinDestroyWindow(menu_);
    CtlTest::TearDown();
  }
  // Item rectangles are in menu coordinates, so the midpoint is mapped to the screen. An unknown
  // id records a failure but still returns a zero point, and the test runs on.
  POINTL ItemCentre(USHORT id) {
    for (const MenuItem& item : StateOf<MenuState>(menu_)->items) {
      if (item.id == id) return ScreenPoint(menu_, (item.rcl.xLeft + item.rcl.xRight) / 2, (item.rcl.yBottom + item.rcl.yTop) / 2);
    }
    ADD_FAILURE() << id;
    return {};
  }
  // An index past the last item means no highlight. That is reported as 0, which cannot be
  // mistaken for an item because the ids start at 31.
  USHORT Hilited() {
    const MenuState* s = StateOf<MenuState>(menu_);
    return s->hilite < s->items.size() ? s->items[s->hilite].id : 0;
  }
  HWND menu_ = 0;
  HWND list_ = 0;
};

TEST_F(PopupMenuTest, ShowsAtThePlaceStackedAndTakesTheKeyboard) {
  ASSERT_TRUE(WinPopupMenu(list_, owner_, menu_, 30, 150, 0, 0));
  Pump();
  EXPECT_TRUE(WinIsWindowVisible(menu_));
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), menu_);
  SWP swp{};
  WinQueryWindowPos(menu_, &swp);
  const POINTL corner = ScreenPoint(list_, 30, 150);
  EXPECT_EQ(swp.x, corner.x);
  // Window coordinates grow upwards from the bottom left, so the top edge is y + cy.
  EXPECT_EQ(swp.y + swp.cy, corner.y) << "the top left corner at the place";
  EXPECT_GT(swp.cy, swp.cx / 4) << "items stacked";
  EXPECT_EQ(Hilited(), 0) << "by pointer nothing is highlighted at first";
  // A second pop-up while it shows is refused.
  EXPECT_FALSE(WinPopupMenu(list_, owner_, menu_, 0, 0, 0, 0));
  // With nothing highlighted, the first Down goes to 31 and the second to 32.
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(Hilited(), 32);
  Key(VK_NEWLINE);
  EXPECT_FALSE(WinIsWindowVisible(menu_));
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), list_) << "the focus goes back";
  EXPECT_EQ(TakeNotices(), (std::vector<Notice>{Notice{WM_COMMAND, 32, CMDSRC_MENU}}));
}

TEST_F(PopupMenuTest, KeyboardStartHighlightsTheChosenItemAndEscLeaves) {
  ASSERT_TRUE(WinPopupMenu(HWND_DESKTOP, owner_, menu_, 300, 500, 33, PU_KEYBOARD | PU_SELECTITEM));
  Pump();
  EXPECT_EQ(Hilited(), 33);
  Key(VK_DOWN);
  EXPECT_EQ(Hilited(), 31) << "the highlight wraps";
  Key(VK_ESC);
  EXPECT_FALSE(WinIsWindowVisible(menu_));
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), list_);
  EXPECT_TRUE(TakeNotices().empty());
  // Shown again, a mnemonic chooses at once.
  ASSERT_TRUE(WinPopupMenu(HWND_DESKTOP, owner_, menu_, 300, 500, 0, PU_KEYBOARD));
  Pump();
  EXPECT_EQ(Hilited(), 31);
  // The letter picks "Find ~next" (33) although 31 is highlighted, and needs no Enter.
  display().PressChar('n');
  Pump();
  EXPECT_EQ(TakeNotices(), (std::vector<Notice>{Notice{WM_COMMAND, 33, CMDSRC_MENU}}));
}

TEST_F(PopupMenuTest, ClickOnAnItemChoosesItAndAClickElsewhereLeaves) {
  ASSERT_TRUE(WinPopupMenu(list_, owner_, menu_, 20, 180, 0, 0));
  Pump();
  const POINTL p = ItemCentre(31);
  display().Click(p.x, p.y);
  Pump();
  EXPECT_FALSE(WinIsWindowVisible(menu_));
  // The high word of the second parameter is TRUE for a choice by pointer; the choices by key
  // above leave it 0.
  EXPECT_EQ(TakeNotices(), (std::vector<Notice>{Notice{WM_COMMAND, 31, CMDSRC_MENU | (TRUE << 16)}}));
  ASSERT_TRUE(WinPopupMenu(list_, owner_, menu_, 20, 180, 0, 0));
  Pump();
  ClickAt(list_, 150, 10);
  EXPECT_FALSE(WinIsWindowVisible(menu_));
  EXPECT_TRUE(TakeNotices().empty());
}

TEST_F(PopupMenuTest, PlacedOnTheScreenAndRefusedWithoutItemsOrWindows) {
  const LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  // Both coordinates would put the menu partly off the screen, so it is expected to be pushed left
  // to the right edge and up to the bottom edge.
  ASSERT_TRUE(WinPopupMenu(HWND_DESKTOP, owner_, menu_, cx + 100, 5, 0, 0));
  Pump();
  SWP swp{};
  WinQueryWindowPos(menu_, &swp);
  EXPECT_EQ(swp.x + swp.cx, cx);
  EXPECT_EQ(swp.y, 0);
  // The menu must be closed here: while it shows, another pop-up is refused anyway, and the check
  // with no owner would pass for the wrong reason.
  Key(VK_ESC);
  const HWND empty = WinCreateWindow(HWND_DESKTOP, WC_MENU, "", 0, 0, 0, 0, 0, owner_, HWND_TOP, 78, nullptr, nullptr);
  EXPECT_FALSE(WinPopupMenu(HWND_DESKTOP, owner_, empty, 0, 0, 0, 0));
  EXPECT_FALSE(WinPopupMenu(HWND_DESKTOP, owner_, 0, 0, 0, 0, 0));
  EXPECT_FALSE(WinPopupMenu(HWND_DESKTOP, 0, menu_, 0, 0, 0, 0));
  WinDestroyWindow(empty);
}

TEST_F(CtlTest, AutoRadioButtonsCheckOneOfTheirGroup) {
  // Made in order at the bottom, as a dialog makes its controls: z-order is tab order.
  const ULONG radio = BS_AUTORADIOBUTTON | WS_TABSTOP | WS_VISIBLE;
  auto make = [this](ULONG id, const char* text, ULONG style, LONG x, LONG y) {
    return WinCreateWindow(owner_, WC_BUTTON, text, style, x, y, 80, 20, owner_, HWND_BOTTOM, id, nullptr, nullptr);
  };
  const HWND a = make(1, "~A", radio | WS_GROUP, 10, 100);
  const HWND b = make(2, "~B", radio, 100, 100);
  const HWND c = make(3, "~C", radio, 190, 100);
  const HWND other = make(4, "~D", radio | WS_GROUP, 10, 50);
  auto checks = [&] {
    std::vector<ULONG> out;
    for (HWND h : {a, b, c, other}) out.push_back(LONGFROMMR(WinSendMsg(h, BM_QUERYCHECK, MPVOID, MPVOID)));
    return out;
  };
  // The button of the second group is checked as a witness: its 1 must survive every change in the
  // first group.
  WinSendMsg(other, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
  WinSendMsg(a, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
  MessageLog::Get().Clear();
  ClickAt(b, 10, 10);
  EXPECT_EQ(checks(), (std::vector<ULONG>{0, 1, 0, 1}));
  // Only the clicked button reports; unchecking the first one sends the owner nothing.
  EXPECT_EQ(TakeNotices(), (std::vector<Notice>{Notice{WM_CONTROL, 2u | (ULONG{BN_CLICKED} << 16), static_cast<ULONG>(b)}}));
  ClickAt(c, 10, 10);
  ClickAt(c, 10, 10);
  EXPECT_EQ(checks(), (std::vector<ULONG>{0, 0, 1, 1})) << "a second click keeps it checked";
  WinSendMsg(a, BM_CLICK, MPVOID, MPVOID);
  EXPECT_EQ(checks(), (std::vector<ULONG>{1, 0, 0, 1}));
}

}  // namespace
}  // namespace pm::testing
