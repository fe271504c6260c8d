// Menus in a frame: the program's menu loaded from its resources, item attributes
// with the submenu search, menu mode from F10, Alt and Alt+letter, and mouse choices.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/pm/controls/menu.h"
#include "platform/pm/controls/menu_look.h"
#include "res/ids.h"
#include "tests/platform/pm/ctl_test_support.h"

namespace pm::testing {
namespace {

// Drives menu windows with messages, simulated keys and pointer input, then compares the notices
// their owner received with the menu's own state. The fixture builds a visible frame with a menu
// from resources and a recording client, which holds the focus and gets the menu's notices. A test
// gives input, lets Pump deliver it, and only then takes the notices; taking them empties the log,
// so successive checks see only what is new. Key and pointer scripts run as parameterised suites
// on this fixture, while the cascade and insert tests build their menus in code under a plain
// owner window. Subclassed client procedures cover an owner that deletes items or destroys the
// frame in the middle of a notice.
class MenuTest : public CtlTest {
 protected:
  void SetUp() override {
    CtlTest::SetUp();
    ULONG fcf = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MENU | FCF_ACCELTABLE;
    frame_ = WinCreateStdWindow(HWND_DESKTOP, 0, &fcf, kRecorderClass, "Browser", 0, NULLHANDLE, IDD_MAIN, &client_);
    ASSERT_NE(frame_, 0u);
    ASSERT_NE(client_, 0u);
    WinSetWindowPos(frame_, HWND_TOP, 100, 100, 640, 400, SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
    // The client must hold the focus before menu mode starts, because later tests expect the focus
    // to return to exactly this window.
    WinSetFocus(HWND_DESKTOP, client_);
    menu_ = WinWindowFromID(frame_, FID_MENU);
    ASSERT_NE(menu_, 0u);
    Pump();
    // Creating and activating the frame may already have logged notices. They are dropped here so
    // that a test compares only what it caused.
    TakeNotices(client_);
  }

  // The search flag is set, so items inside pull-downs are found too. The default mask asks for
  // every attribute bit, so a result of 0 means that no attribute is set at all.
  USHORT Attr(USHORT id, USHORT mask = 0xFFFF) {
    return SHORT1FROMMR(WinSendMsg(menu_, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MPFROM2SHORT(mask, 0)));
  }
  // The second parameter carries the mask of bits to change and then their new values, so only
  // MIA_DISABLED is touched. The result tells whether the item was found.
  BOOL SetDisabled(USHORT id, bool disabled, bool searchSubmenus = true) {
    return LONGFROMMR(WinSendMsg(menu_, MM_SETITEMATTR, MPFROM2SHORT(id, searchSubmenus ? TRUE : FALSE),
                                 MPFROM2SHORT(MIA_DISABLED, disabled ? MIA_DISABLED : 0)));
  }
  // The pull-down of a bar item.
  HWND PullDown(USHORT id) {
    // Only the bar's direct items are searched, and 0 is returned both for an unknown id and for
    // an item without a pull-down. A test that deletes the item or destroys the frame must fetch
    // the handle beforehand, since this lookup needs the living bar.
    for (const MenuItem& item : StateOf<MenuState>(menu_)->items) {
      if (item.id == id) return item.hwndSubMenu;
    }
    return 0;
  }
  // Clicks the middle of item `id` of a menu window.
  void ClickItem(HWND menu, USHORT id) {
    // Only the given window's own items are looked through, so an item of a pull-down needs the
    // pull-down's handle and not the bar's. Item rectangles are relative to that same window.
    for (const MenuItem& item : StateOf<MenuState>(menu)->items) {
      if (item.id != id) continue;
      ClickAt(menu, (item.rcl.xLeft + item.rcl.xRight) / 2, (item.rcl.yBottom + item.rcl.yTop) / 2);
      return;
    }
    ADD_FAILURE() << "no item " << id;
  }
  // Clicks the n-th item (separators included) of a pull-down.
  void ClickNth(HWND menu, size_t n) {
    // Counts from 0, so 2 is the third item. With at() an index past the end throws instead of
    // reading outside the list.
    const MenuItem& item = StateOf<MenuState>(menu)->items.at(n);
    ClickAt(menu, (item.rcl.xLeft + item.rcl.xRight) / 2, (item.rcl.yBottom + item.rcl.yTop) / 2);
  }

  // The low half of the last value is the command's source and the high half is 1 for a mouse
  // choice, so a keyboard choice is plain CMDSRC_MENU.
  static Notice Command(USHORT id, bool mouse) { return Notice{WM_COMMAND, id, CMDSRC_MENU | (mouse ? 1u << 16 : 0u)}; }
  // The pull-down's handle is looked up when the expectation is built, so the bar must still hold
  // the item at that moment.
  Notice InitMenu(USHORT id) { return Notice{WM_INITMENU, id, PullDown(id)}; }

  HWND frame_ = 0;
  HWND client_ = 0;
  HWND menu_ = 0;
};

TEST_F(MenuTest, LoadedMenuHasEveryItemEnabled) {
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu_, MM_QUERYITEMCOUNT, MPVOID, MPVOID)), 3);
  EXPECT_EQ(WinQueryWindow(menu_, QW_OWNER), frame_);
  for (USHORT id : {IDM_FILE, IDM_OPEN, IDM_BROWSE, IDM_EXIT, IDM_EDIT, IDM_HELP, IDM_HELPINDEX, IDM_HELPGENERAL,
                    IDM_HELPUSING, IDM_PRODUCTINFO}) {
    EXPECT_EQ(Attr(id), 0) << id;
  }
  char text[32];
  // The second half of the parameter is the buffer size, terminator included. The text comes back
  // with its mnemonic mark.
  WinSendMsg(menu_, MM_QUERYITEMTEXT, MPFROM2SHORT(IDM_PRODUCTINFO, sizeof text), MPFROMP(text));
  EXPECT_STREQ(text, "~Product information");
  // The frame made room for the menu below its title bar.
  SWP swp{};
  WinQueryWindowPos(menu_, &swp);
  EXPECT_EQ(swp.cy, WinQuerySysValue(HWND_DESKTOP, SV_CYMENU));
  EXPECT_EQ(WinLoadMenu(frame_, NULLHANDLE, IDD_ABOUT), 0u) << "there is no menu 257";
}

TEST_F(MenuTest, SetItemAttrFindsItemsInSubmenusOnlyWhenAsked) {
  // Browse sits in the File pull-down, so without the search it is not found: the call reports
  // FALSE and the next check shows that the item was left alone.
  EXPECT_FALSE(SetDisabled(IDM_BROWSE, true, false));
  EXPECT_EQ(Attr(IDM_BROWSE), 0);
  EXPECT_TRUE(SetDisabled(IDM_BROWSE, true));
  EXPECT_EQ(Attr(IDM_BROWSE, MIA_DISABLED), MIA_DISABLED);
  EXPECT_EQ(Attr(IDM_OPEN), 0) << "only the named item changes";
  EXPECT_TRUE(SetDisabled(IDM_BROWSE, false));
  EXPECT_EQ(Attr(IDM_BROWSE), 0);
  EXPECT_TRUE(SetDisabled(IDM_EDIT, true, false)) << "bar items need no search";
  EXPECT_FALSE(SetDisabled(265, true)) << "there is no item 265";
}

// One step of keyboard input: a virtual key, or a character (with modifiers).
struct Stroke {
  USHORT vk;
  char ch;
  USHORT mods;
};
// A zero ch is what marks a stroke as a virtual key; the runner looks at ch alone to choose
// between PressKey and PressChar.
constexpr Stroke K(USHORT vk, USHORT mods = 0) { return Stroke{vk, 0, mods}; }
constexpr Stroke C(char ch, USHORT mods = 0) { return Stroke{0, ch, mods}; }

struct KeyCase {
  const char* name;
  bool disableBrowse;
  std::vector<Stroke> strokes;
  // Expected notices: a command id, or an id marked as WM_INITMENU by kInit.
  std::vector<std::pair<bool, USHORT>> expected;
  // When this is false, the runner also checks that the focus is back on the client.
  bool menuModeAfter;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
  // raw bytes.
  friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};
constexpr bool kInit = true;
constexpr bool kCmd = false;

class MenuKeys : public MenuTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeys, OwnerSeesExpectedNotices) {
  const KeyCase& c = GetParam();
  if (c.disableBrowse) SetDisabled(IDM_BROWSE, true);
  for (const Stroke& s : c.strokes) {
    if (s.ch != 0) {
      display().PressChar(s.ch, s.mods);
    } else {
      display().PressKey(s.vk, s.mods);
    }
    // Each stroke is handled before the next is given, because where a key goes depends on the
    // menu mode and the focus left by the one before it.
    Pump();
  }
  std::vector<Notice> expected;
  // Built after the strokes: closed pull-downs are hidden and not destroyed, so InitMenu can still
  // find their handles.
  for (auto [init, id] : c.expected) expected.push_back(init ? InitMenu(id) : Command(id, false));
  EXPECT_EQ(TakeNotices(client_), expected);
  EXPECT_EQ(StateOf<MenuState>(menu_)->menuMode, c.menuModeAfter);
  if (!c.menuModeAfter) {
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), client_) << "the focus comes back";
  }
}

// File holds Open, Browse, a separator and Exit, and opening it highlights Open. In
// ArrowsSkipTheSeparator the first Down goes to Browse and the second passes over the separator to
// Exit, which Enter chooses. In RightMovesOpenPullDown the first Right reaches Edit, which has no
// pull-down and so gives no WM_INITMENU; the second opens Help with its first item highlighted,
// and Enter gives IDM_HELPINDEX. In DisabledItemGivesNoCommand the letter b changes nothing, so it
// takes two Esc strokes, one for the pull-down and one for the bar, to leave menu mode.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuKeys,
    ::testing::Values(
        KeyCase{"F10ThenEnterOpensFileEnterChoosesOpen", false, {K(VK_F10), K(VK_ENTER), K(VK_ENTER)},
                {{kInit, IDM_FILE}, {kCmd, IDM_OPEN}}, false},
        KeyCase{"F10Twice", false, {K(VK_F10), K(VK_F10)}, {}, false},
        KeyCase{"AltLetterOpensAndMnemonicChooses", false, {C('f', KC_ALT), C('x')},
                {{kInit, IDM_FILE}, {kCmd, IDM_EXIT}}, false},
        KeyCase{"AltLetterOfBarCommand", false, {C('e', KC_ALT)}, {{kCmd, IDM_EDIT}}, false},
        KeyCase{"HelpProductInformation", false, {C('h', KC_ALT), C('p')},
                {{kInit, IDM_HELP}, {kCmd, IDM_PRODUCTINFO}}, false},
        KeyCase{"DisabledItemGivesNoCommand", true, {C('f', KC_ALT), C('b'), K(VK_ESC), K(VK_ESC)},
                {{kInit, IDM_FILE}}, false},
        KeyCase{"ArrowsSkipTheSeparator", false, {C('f', KC_ALT), K(VK_DOWN), K(VK_DOWN), K(VK_ENTER)},
                {{kInit, IDM_FILE}, {kCmd, IDM_EXIT}}, false},
        KeyCase{"UpWrapsToTheLastItem", false, {C('h', KC_ALT), K(VK_UP), K(VK_ENTER)},
                {{kInit, IDM_HELP}, {kCmd, IDM_PRODUCTINFO}}, false},
        KeyCase{"LoneAltThenRightAndEnter", false, {K(VK_ALT), K(VK_RIGHT), K(VK_ENTER)}, {{kCmd, IDM_EDIT}}, false},
        KeyCase{"RightMovesOpenPullDown", false, {C('f', KC_ALT), K(VK_RIGHT), K(VK_RIGHT), K(VK_ENTER)},
                {{kInit, IDM_FILE}, {kInit, IDM_HELP}, {kCmd, IDM_HELPINDEX}}, false},
        KeyCase{"EscClosesPullDownThenMenuWithoutExit", false, {C('f', KC_ALT), K(VK_ESC)}, {{kInit, IDM_FILE}},
                true},
        KeyCase{"EscTwiceEndsMenuModeNoCommand", false, {C('f', KC_ALT), K(VK_ESC), K(VK_ESC)},
                {{kInit, IDM_FILE}}, false},
        KeyCase{"UnknownMnemonicStartsNothing", false, {C('q', KC_ALT)}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, EscOutsideMenuModeIsTheExitAccelerator) {
  // No menu has the focus here, so Esc is translated by the frame's accelerator table. The
  // notice's source tells this apart from a menu choice of the same command.
  Key(VK_ESC);
  EXPECT_EQ(TakeNotices(client_), (std::vector<Notice>{Notice{WM_COMMAND, IDM_EXIT, CMDSRC_ACCELERATOR}}));
}

TEST_F(MenuTest, MouseChoosesCommandsAndNotTitlesSeparatorsOrDisabledItems) {
  ClickItem(menu_, IDM_EDIT);
  EXPECT_EQ(TakeNotices(client_), (std::vector<Notice>{Command(IDM_EDIT, true)}));

  // A click on a submenu title opens its pull-down and gives no command.
  ClickItem(menu_, IDM_FILE);
  const HWND file = PullDown(IDM_FILE);
  EXPECT_TRUE(WinIsWindowVisible(file));
  EXPECT_EQ(TakeNotices(client_), (std::vector<Notice>{InitMenu(IDM_FILE)}));
  // The separator (third item) and a disabled item do nothing; the pull-down stays.
  ClickNth(file, 2);
  SetDisabled(IDM_OPEN, true);
  ClickItem(file, IDM_OPEN);
  // One check covers both clicks: neither the separator nor the disabled item sent anything since
  // the log was last emptied.
  EXPECT_TRUE(TakeNotices(client_).empty());
  EXPECT_TRUE(WinIsWindowVisible(file));
  ClickItem(file, IDM_BROWSE);
  EXPECT_EQ(TakeNotices(client_), (std::vector<Notice>{Command(IDM_BROWSE, true)}));
  EXPECT_FALSE(WinIsWindowVisible(file)) << "choosing closes the menu";

  // A second click on the open title closes it without a command.
  ClickItem(menu_, IDM_HELP);
  ClickItem(menu_, IDM_HELP);
  EXPECT_FALSE(WinIsWindowVisible(PullDown(IDM_HELP)));
  // A single WM_INITMENU for two clicks shows that the second one closed the pull-down without
  // opening it again.
  EXPECT_EQ(TakeNotices(client_), (std::vector<Notice>{InitMenu(IDM_HELP)}));
}

TEST_F(MenuTest, PullDownOpensBelowItsTitle) {
  display().PressChar('h', KC_ALT);
  Pump();
  const HWND help = PullDown(IDM_HELP);
  SWP sub{};
  WinQueryWindowPos(help, &sub);
  const MenuItem* title = nullptr;
  for (const MenuItem& item : StateOf<MenuState>(menu_)->items) {
    if (item.id == IDM_HELP) title = &item;
  }
  ASSERT_NE(title, nullptr);
  // The pull-down is a popup of the desktop, so that no frame clips it.
  EXPECT_EQ(WinQueryWindow(help, QW_PARENT), HWND_DESKTOP);
  // Window coordinates start at the lower left, so y 0 is the bar's bottom edge. Mapped to the
  // desktop, this point must be the pull-down's top left corner, whose height is sub.y + sub.cy.
  POINTL corner{title->rcl.xLeft, 0};
  WinMapWindowPoints(menu_, HWND_DESKTOP, &corner, 1);
  EXPECT_EQ(sub.x, corner.x);
  EXPECT_EQ(sub.y + sub.cy, corner.y);
  // Items are stacked inside the frame without gaps, each as wide as the pull-down's inside,
  // and the widest text ("Product information") fits with room for a mark either side.
  const std::vector<MenuItem>& items = StateOf<MenuState>(help)->items;
  // Walks down from the inside of the top border. Each item must start where the one above ended,
  // and the last must end at the bottom border, so the item heights and two borders add up to
  // exactly sub.cy.
  LONG top = sub.cy - kPullDownBorder;
  for (const MenuItem& item : items) {
    EXPECT_EQ(item.rcl.yTop, top);
    EXPECT_EQ(item.rcl.xLeft, kPullDownBorder);
    EXPECT_EQ(item.rcl.xRight, sub.cx - kPullDownBorder);
    top = item.rcl.yBottom;
  }
  EXPECT_EQ(top, kPullDownBorder);
  const HPS hps = WinGetPS(help);
  POINTL box[TXTBOX_COUNT];
  // The length 19 is that of the text without its "~", which marks the mnemonic and takes no room
  // when drawn. The TXTBOX_CONCAT point gives the text's advance width.
  ASSERT_TRUE(GpiQueryTextBox(hps, 19, "Product information", TXTBOX_COUNT, box));
  FONTMETRICS fm{};
  GpiQueryFontMetrics(hps, sizeof fm, &fm);
  WinReleasePS(hps);
  EXPECT_GE(sub.cx - 2 * kPullDownBorder, box[TXTBOX_CONCAT].x + 2 * fm.lAveCharWidth);
}

TEST_F(MenuTest, DestroyingTheFrameTakesThePullDowns) {
  // The handle is taken while the bar still exists. Pull-downs are children of the desktop, so
  // destroying the frame's child windows would not by itself reach them; the menu has to take them
  // along.
  const HWND file = PullDown(IDM_FILE);
  ASSERT_TRUE(WinIsWindow(hab_, file));
  WinDestroyWindow(frame_);
  EXPECT_FALSE(WinIsWindow(hab_, file));
  EXPECT_FALSE(WinIsWindow(hab_, menu_));
}

// What the client does when it is told that a pull-down opens.
std::function<void()>& OnInitMenu() {
  // The action lives as long as the program and not just one test, so a test that sets it must see
  // that it is empty again at the end.
  static std::function<void()> action;
  return action;
}
// The client's former procedure. The reactor passes messages on to it, so the client keeps
// recording.
PFNWP g_clientProc = nullptr;
MRESULT InitMenuReactorProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // The action is emptied before it runs, so it happens once even if it brings about another
  // WM_INITMENU itself.
  if (msg == WM_INITMENU && OnInitMenu()) std::exchange(OnInitMenu(), nullptr)();
  return g_clientProc(hwnd, msg, mp1, mp2);
}

// The owner may change the bar or destroy the whole frame while a pull-down opens; the
// menu opens nothing it no longer holds and touches nothing of a destroyed bar.
TEST_F(MenuTest, OwnerMayDeleteTheItemOrDestroyTheFrameWhileItsPullDownOpens) {
  g_clientProc = WinSubclassWindow(client_, InitMenuReactorProc);
  const HWND file = PullDown(IDM_FILE);
  OnInitMenu() = [this] { WinSendMsg(menu_, MM_DELETEITEM, MPFROM2SHORT(IDM_FILE, FALSE), MPVOID); };
  ClickItem(menu_, IDM_FILE);
  EXPECT_FALSE(WinIsWindow(hab_, file));
  // File was item 0, and after its deletion item 0 is Edit. A position remembered from before the
  // notice would now name another item, so no remaining pull-down may have been opened in File's
  // place.
  for (const MenuItem& item : StateOf<MenuState>(menu_)->items) {
    EXPECT_NE(item.id, IDM_FILE);
    if (item.hwndSubMenu != 0) {
      EXPECT_FALSE(WinIsWindowVisible(item.hwndSubMenu)) << "item " << item.id;
    }
  }
  // This is MenuState::npos, the value for no open pull-down.
  EXPECT_EQ(StateOf<MenuState>(menu_)->open, static_cast<size_t>(-1));

  const HWND help = PullDown(IDM_HELP);
  ASSERT_NE(help, 0u);
  OnInitMenu() = [this] { WinDestroyWindow(frame_); };
  ClickItem(menu_, IDM_HELP);
  EXPECT_FALSE(WinIsWindow(hab_, frame_));
  EXPECT_FALSE(WinIsWindow(hab_, help));
  // The action captured this test object, so it must not stay behind for a later test if the click
  // never ran it.
  OnInitMenu() = nullptr;
}

}  // namespace
}  // namespace pm::testing

namespace pm::testing {
namespace {

// A menu built at run time: MM_INSERTITEM places items, MM_DELETEITEM removes them
// (a pull-down with its window), and commands reach the owner like loaded ones.
TEST_F(CtlTest, MenuBuiltByInsertAndDelete) {
  const HWND bar = WinCreateWindow(owner_, WC_MENU, "", WS_VISIBLE, 0, 380, 600, 20, owner_, HWND_TOP, FID_MENU,
                                   nullptr, nullptr);
  ASSERT_NE(bar, 0u);
  MenuItemTemplate subItems[] = {{MIS_TEXT, 0, 11, "~Eleven", nullptr, 0}};
  // The third field is false for a pull-down; CascadeTest passes true there for its bar.
  MenuCreateData subData{subItems, 1, false, bar};
  const HWND sub = WinCreateWindow(owner_, WC_MENU, "", 0, 0, 0, 0, 0, bar, HWND_TOP, 0, &subData, nullptr);
  ASSERT_NE(sub, 0u);

  // MIT_END appends, and the reply is the position the item got, which is 0 in an empty menu.
  MENUITEM mi{static_cast<SHORT>(MIT_END), MIS_TEXT, 0, 10, 0, 0};
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(bar, MM_INSERTITEM, MPFROMP(&mi), MPFROMP("~Ten"))), 0);
  // Position 0 puts this item ahead of "~Ten", so the bar now reads Twenty, Ten. The item refers
  // to the pull-down window created above.
  mi = MENUITEM{0, MIS_TEXT | MIS_SUBMENU, 0, 20, sub, 0};
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(bar, MM_INSERTITEM, MPFROMP(&mi), MPFROMP("~Twenty"))), 0);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(bar, MM_QUERYITEMCOUNT, MPVOID, MPVOID)), 2);
  char text[16];
  WinSendMsg(bar, MM_QUERYITEMTEXT, MPFROM2SHORT(11, sizeof text), MPFROMP(text));
  EXPECT_STREQ(text, "~Eleven") << "texts are found in pull-downs too";

  // Both bar items have the mnemonic t and the first match wins, so the pull-down of item 20 opens
  // and the letter e can then choose item 11 in it.
  WinSendMsg(bar, MM_STARTMENUMODE, MPFROMSHORT('t'), MPVOID);  // "~Twenty" comes first now.
  Pump();
  display().PressChar('e');
  Pump();
  EXPECT_EQ(TakeNotices(), (std::vector<Notice>{Notice{WM_INITMENU, 20, sub}, Notice{WM_COMMAND, 11, CMDSRC_MENU}}));

  // The reply is the number of items left, here 2 - 1 = 1.
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(bar, MM_DELETEITEM, MPFROM2SHORT(20, FALSE), MPVOID)), 1);
  EXPECT_FALSE(WinIsWindow(hab_, sub)) << "the pull-down goes with its item";
  // The same letter now matches only "~Ten", which has no pull-down, so the command follows at
  // once without a WM_INITMENU.
  WinSendMsg(bar, MM_STARTMENUMODE, MPFROMSHORT('t'), MPVOID);
  Pump();
  EXPECT_EQ(TakeNotices(), (std::vector<Notice>{Notice{WM_COMMAND, 10, CMDSRC_MENU}}));
}

}  // namespace
}  // namespace pm::testing

namespace pm::testing {
namespace {

// A click elsewhere that takes the focus ends menu mode and closes the pull-down.
TEST_F(MenuTest, ClickElsewhereEndsMenuMode) {
  const HWND button = WinCreateWindow(client_, WC_BUTTON, "~Browse", WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 24,
                                      client_, HWND_TOP, 1001, nullptr, nullptr);
  ClickItem(menu_, IDM_HELP);
  ASSERT_TRUE(WinIsWindowVisible(PullDown(IDM_HELP)));
  ClickAt(button, 40, 12);
  EXPECT_FALSE(WinIsWindowVisible(PullDown(IDM_HELP)));
  EXPECT_FALSE(StateOf<MenuState>(menu_)->menuMode);
  // Ending menu mode must not hand the focus back to the client here, since the click has already
  // given it to the button.
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), button);
  EXPECT_EQ(TakeNotices(client_),
            (std::vector<Notice>{InitMenu(IDM_HELP), Notice{WM_COMMAND, 1001, CMDSRC_PUSHBUTTON | (1u << 16)}}));
}

// Open menus are placed on the screen when they open: a frame that moves or is sized
// ends menu mode rather than leave its pull-down behind, for the bar and the system menu;
// an open drop-down list closes the same way.
TEST_F(MenuTest, MovingOrSizingTheFrameClosesItsMenusAndDropDownLists) {
  const HWND sysMenu = WinWindowFromID(frame_, FID_SYSMENU);
  struct Case {
    const char* what;
    // Alt+space is the system menu's key, and Alt+H opens Help on the bar.
    char key;  // Alt+key opens the menu.
    HWND bar;
    ULONG swp;
  };
  for (const Case& c : {Case{"bar, move", 'h', menu_, SWP_MOVE}, Case{"bar, size", 'h', menu_, SWP_SIZE},
                        Case{"system menu, move", ' ', sysMenu, SWP_MOVE}}) {
    SCOPED_TRACE(c.what);
    display().PressChar(c.key, KC_ALT);
    Pump();
    MenuState* bar = StateOf<MenuState>(c.bar);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->menuMode);
    ASSERT_NE(bar->open, MenuState::npos);
    // Read before the frame moves, because closing the menu clears the position that leads to this
    // handle.
    const HWND pullDown = bar->items.at(bar->open).hwndSubMenu;
    ASSERT_TRUE(WinIsWindowVisible(pullDown));
    MessageLog::Get().Clear();
    SWP swp{};
    WinQueryWindowPos(frame_, &swp);
    // A new position and a new size are both passed, but only the part named by the case's flag
    // takes effect, so moving and sizing are tested apart.
    WinSetWindowPos(frame_, 0, swp.x + 30, swp.y - 20, swp.cx + 40, swp.cy + 10, c.swp);
    EXPECT_FALSE(WinIsWindowVisible(pullDown));
    EXPECT_FALSE(bar->menuMode);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), client_) << "the focus goes back";
    EXPECT_EQ(MessageLog::Get().Sequence({WM_MENUEND}).size(), 2u) << "the pull-down's, then the bar's";
  }
  // Without menu mode a move leaves the bar alone.
  MessageLog::Get().Clear();
  WinSetWindowPos(frame_, 0, 50, 50, 0, 0, SWP_MOVE);
  EXPECT_TRUE(MessageLog::Get().Sequence({WM_MENUEND}).empty());
  // A drop-down combo inside a window of the client.
  const HWND inner = WinCreateWindow(client_, kRecorderClass, "", WS_VISIBLE, 0, 0, 300, 200, client_, HWND_TOP, 5,
                                     nullptr, nullptr);
  // The combo box lies two levels below the client's frame, inside a window of the client, so
  // closing its list means reaching deeper than the frame's own children.
  const HWND combo = WinCreateWindow(inner, WC_COMBOBOX, "", WS_VISIBLE | CBS_DROPDOWN, 10, 10, 150, 120, inner,
                                     HWND_TOP, 6, nullptr, nullptr);
  ASSERT_NE(combo, 0u);
  ASSERT_TRUE(LONGFROMMR(WinSendMsg(combo, CBM_SHOWLIST, MPFROMLONG(TRUE), MPVOID)));
  WinSetWindowPos(frame_, 0, 70, 40, 0, 0, SWP_MOVE);
  EXPECT_FALSE(LONGFROMMR(WinSendMsg(combo, CBM_ISLISTSHOWING, MPVOID, MPVOID)));
}

}  // namespace
}  // namespace pm::testing

namespace pm::testing {
namespace {

// The menu notices the client saw, in order: WM_MENUSELECT keeps its "chosen" flag,
// the others their first parameter.
struct MenuNotice {
  ULONG msg;
  ULONG mp1;
  // Lets EXPECT_EQ compare whole vectors, so a missing, extra or reordered notice fails the test.
  bool operator==(const MenuNotice& o) const = default;
};
std::ostream& operator<<(std::ostream& os, const MenuNotice& n) {
  return os << "{0x" << std::hex << n.msg << ", 0x" << n.mp1 << std::dec << "}";
}
// The chosen flag is bit 16, above the item id: Sel(id, true) holds id | 0x10000.
MenuNotice Sel(USHORT id, bool chosen = false) { return {WM_MENUSELECT, id | (chosen ? 1u << 16 : 0u)}; }
MenuNotice Init(USHORT id) { return {WM_INITMENU, id}; }
MenuNotice End(USHORT id) { return {WM_MENUEND, id}; }
MenuNotice Cmd(USHORT id) { return {WM_COMMAND, id}; }

// Unlike TakeNotices, this also reports highlights and menu ends, but it leaves out the second
// parameter, so pull-down handles are not compared. The whole log is emptied, including the
// entries of other windows.
std::vector<MenuNotice> TakeMenuNotices(HWND client) {
  std::vector<MenuNotice> out;
  for (const Recorded& r : MessageLog::Get().entries) {
    if (r.hwnd != client) continue;
    if (r.msg == WM_MENUSELECT || r.msg == WM_INITMENU || r.msg == WM_MENUEND || r.msg == WM_COMMAND) {
      // WM_MENUSELECT keeps both halves because the upper one carries the flag; for the others
      // only the id in the low half counts.
      out.push_back({r.msg, r.msg == WM_MENUSELECT ? LONGFROMMP(r.mp1) : SHORT1FROMMP(r.mp1)});
    }
  }
  MessageLog::Get().Clear();
  return out;
}

// The screen point at the middle of item `id`, in the bar or any of its open menus.
POINTL ItemCentre(HWND bar, USHORT id) {
  std::vector<HWND> menus{bar};
  // The list grows while it is walked, hence the index. Bar items come first, then pull-downs,
  // then cascades, and the first match wins. Pull-downs are searched whether or not they are
  // shown, and the point follows the window's present place, so a script should open a menu before
  // it aims at an item in it.
  for (size_t k = 0; k < menus.size(); ++k) {
    for (const MenuItem& item : StateOf<MenuState>(menus[k])->items) {
      if (item.id == id) {
        POINTL p{(item.rcl.xLeft + item.rcl.xRight) / 2, (item.rcl.yBottom + item.rcl.yTop) / 2};
        WinMapWindowPoints(menus[k], HWND_DESKTOP, &p, 1);
        return p;
      }
      if (item.hwndSubMenu != 0) menus.push_back(item.hwndSubMenu);
    }
  }
  ADD_FAILURE() << "no item " << id;
  return POINTL{0, 0};
}

// One step of a pointer script: press, move or release over an item (0: over the client).
enum class Act { kDown, kMove, kUp };
struct PointerStep {
  Act act;
  USHORT id;
};

struct PointerCase {
  const char* name;
  std::vector<PointerStep> steps;
  std::vector<MenuNotice> expected;
  bool disableBrowse = false;
  friend void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }
};

class MenuPointer : public MenuTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(MenuPointer, ClientSeesExpectedNotices) {
  const PointerCase& c = GetParam();
  if (c.disableBrowse) SetDisabled(IDM_BROWSE, true);
  // Drops what the set-up logged, including any effect of disabling Browse.
  TakeMenuNotices(client_);
  for (const PointerStep& step : c.steps) {
    // Worked out anew at each step, because the step before may have opened and placed the menu
    // that holds this item.
    const POINTL p = step.id != 0 ? ItemCentre(menu_, step.id) : ScreenPoint(client_, 300, 100);
    switch (step.act) {
      case Act::kDown: display().ButtonDown(p); break;
      case Act::kMove: display().MoveMouse(p.x, p.y); break;
      case Act::kUp: display().ButtonUp(p); break;
    }
    Pump();
  }
  EXPECT_EQ(TakeMenuNotices(client_), c.expected);
}

// The bar reports its own end under its window id, while a pull-down reports the id of the bar
// item it belongs to.
constexpr USHORT kBarId = FID_MENU;
// A choice gives a fixed order: the item is highlighted, then reported as chosen, then the
// pull-down and the bar end, and the command comes last. In DragAcrossTitles, File's end comes
// before Help is highlighted, so two pull-downs are not open at once. A disabled item is still
// highlighted, but releasing on it brings neither a chosen notice nor an end.
INSTANTIATE_TEST_SUITE_P(
    Pointer, MenuPointer,
    ::testing::Values(
        PointerCase{"PressDragRelease",
                    {{Act::kDown, IDM_FILE}, {Act::kMove, IDM_OPEN}, {Act::kUp, IDM_OPEN}},
                    {Sel(IDM_FILE), Init(IDM_FILE), Sel(IDM_OPEN), Sel(IDM_OPEN, true), End(IDM_FILE), End(kBarId),
                     Cmd(IDM_OPEN)}},
        PointerCase{"ClickOpenThenClickItem",
                    {{Act::kDown, IDM_FILE}, {Act::kUp, IDM_FILE}, {Act::kMove, IDM_BROWSE},
                     {Act::kDown, IDM_BROWSE}, {Act::kUp, IDM_BROWSE}},
                    {Sel(IDM_FILE), Init(IDM_FILE), Sel(IDM_BROWSE), Sel(IDM_BROWSE, true), End(IDM_FILE),
                     End(kBarId), Cmd(IDM_BROWSE)}},
        PointerCase{"DragAcrossTitles",
                    {{Act::kDown, IDM_FILE}, {Act::kMove, IDM_HELP}, {Act::kMove, IDM_PRODUCTINFO},
                     {Act::kUp, IDM_PRODUCTINFO}},
                    {Sel(IDM_FILE), Init(IDM_FILE), End(IDM_FILE), Sel(IDM_HELP), Init(IDM_HELP),
                     Sel(IDM_PRODUCTINFO), Sel(IDM_PRODUCTINFO, true), End(IDM_HELP), End(kBarId),
                     Cmd(IDM_PRODUCTINFO)}},
        PointerCase{"ReleaseOutsideEndsWithoutCommand",
                    {{Act::kDown, IDM_FILE}, {Act::kMove, IDM_OPEN}, {Act::kMove, 0}, {Act::kUp, 0}},
                    {Sel(IDM_FILE), Init(IDM_FILE), Sel(IDM_OPEN), End(IDM_FILE), End(kBarId)}},
        PointerCase{"ReleaseOnDisabledItemKeepsMenuOpen",
                    {{Act::kDown, IDM_FILE}, {Act::kMove, IDM_BROWSE}, {Act::kUp, IDM_BROWSE}},
                    {Sel(IDM_FILE), Init(IDM_FILE), Sel(IDM_BROWSE)},
                    true},
        PointerCase{"PressDragReleaseOnBarCommand",
                    {{Act::kDown, IDM_FILE}, {Act::kMove, IDM_EDIT}, {Act::kUp, IDM_EDIT}},
                    {Sel(IDM_FILE), Init(IDM_FILE), End(IDM_FILE), Sel(IDM_EDIT), Sel(IDM_EDIT, true),
                     End(kBarId), Cmd(IDM_EDIT)}}),
    [](const auto& info) { return std::string(info.param.name); });

// A pull-down with a cascade: the cascade opens beside its item, by pointer and by keys,
// and its commands reach the owner like any other.
class CascadeTest : public CtlTest {
 protected:
  void SetUp() override {
    CtlTest::SetUp();
    // The templates are nested from the inside out, each naming its submenu's array and item
    // count: bar item 20 opens 21 and 22, and 21 opens 31 and 32.
    static const MenuItemTemplate kSort[] = {{MIS_TEXT, 0, 31, "By ~name", nullptr, 0},
                                             {MIS_TEXT, 0, 32, "By ~size", nullptr, 0}};
    static const MenuItemTemplate kView[] = {{MIS_TEXT | MIS_SUBMENU, 0, 21, "~Sort", kSort, 2},
                                             {MIS_TEXT, 0, 22, "~Refresh", nullptr, 0}};
    static const MenuItemTemplate kBar[] = {{MIS_TEXT | MIS_SUBMENU, 0, 20, "~View", kView, 2}};
    MenuCreateData data{kBar, 1, true, NULLHANDLE};
    bar_ = WinCreateWindow(owner_, WC_MENU, "", WS_VISIBLE, 0, 380, 600, 20, owner_, HWND_TOP, FID_MENU, &data,
                           nullptr);
    ASSERT_NE(bar_, 0u);
    view_ = StateOf<MenuState>(bar_)->items[0].hwndSubMenu;
    sort_ = StateOf<MenuState>(view_)->items[0].hwndSubMenu;
    ASSERT_NE(sort_, 0u);
    Pump();
    MessageLog::Get().Clear();
  }
  HWND bar_ = 0, view_ = 0, sort_ = 0;
};

TEST_F(CascadeTest, PointerOpensCascadeBesideItsItemAndChoosesInIt) {
  display().ButtonDown(ItemCentre(bar_, 20));
  Pump();
  display().MoveMouse(ItemCentre(bar_, 21).x, ItemCentre(bar_, 21).y);
  Pump();
  ASSERT_TRUE(WinIsWindowVisible(sort_));
  SWP view{}, sort{};
  WinQueryWindowPos(view_, &view);
  WinQueryWindowPos(sort_, &sort);
  EXPECT_EQ(sort.x, view.x + view.cx) << "right of the pull-down";
  const RECTL title = StateOf<MenuState>(view_)->items[0].rcl;
  // Both sides are screen heights. The cascade's top edge less its border is the top of its first
  // item, and view.y + title.yTop is the top of the Sort item.
  EXPECT_EQ(sort.y + sort.cy - kPullDownBorder, view.y + title.yTop) << "first item level with its title";
  // Back to the other pull-down item closes the cascade; again to it and into it.
  display().MoveMouse(ItemCentre(bar_, 22).x, ItemCentre(bar_, 22).y);
  Pump();
  EXPECT_FALSE(WinIsWindowVisible(sort_));
  // The centre of item 32 is asked for only after the move to 21 has opened the cascade again.
  for (USHORT id : {21, 32}) {
    display().MoveMouse(ItemCentre(bar_, id).x, ItemCentre(bar_, id).y);
    Pump();
  }
  display().ButtonUp(ItemCentre(bar_, 32));
  Pump();
  // Moving from 21 to 22 ends the cascade before 22 is highlighted. The final choice ends the
  // menus from the innermost outwards, 21, 20 and the bar, before command 32 arrives.
  EXPECT_EQ(TakeMenuNotices(owner_),
            (std::vector<MenuNotice>{Sel(20), Init(20), Sel(21), Init(21), End(21), Sel(22), Sel(21), Init(21),
                                     Sel(32), Sel(32, true), End(21), End(20), End(FID_MENU), Cmd(32)}));
  EXPECT_FALSE(WinIsWindowVisible(view_));
}

TEST_F(CascadeTest, RightOpensAndLeftClosesTheCascade) {
  WinSendMsg(bar_, MM_STARTMENUMODE, MPFROMSHORT('v'), MPVOID);
  Pump();
  // Right opens the cascade with 31 highlighted, Down goes to 32, and Left closes it with Sort
  // still highlighted, so no second Sel(21) is expected.
  for (USHORT vk : {VK_RIGHT, VK_DOWN, VK_LEFT}) Key(vk);
  EXPECT_FALSE(WinIsWindowVisible(sort_));
  EXPECT_TRUE(WinIsWindowVisible(view_)) << "Left closes only the cascade";
  // Opened again, the cascade starts at its first item and does not remember 32, so Enter chooses
  // 31.
  for (USHORT vk : {VK_RIGHT, VK_ENTER}) Key(vk);
  EXPECT_EQ(TakeMenuNotices(owner_),
            (std::vector<MenuNotice>{Sel(20), Init(20), Sel(21), Init(21), Sel(31), Sel(32), End(21), Init(21),
                                     Sel(31), Sel(31, true), End(21), End(20), End(FID_MENU), Cmd(31)}));
}

}  // namespace
}  // namespace pm::testing

namespace pm::testing {
namespace {

// Kept outside the fixture because a window procedure has no access to the test object.
HWND g_frameToDestroy = 0;
PFNWP g_selectClientProc = nullptr;
MRESULT DestroyOnSelectProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // The handle is cleared before the frame is destroyed, so a further highlight notice during the
  // destruction cannot destroy it a second time.
  if (msg == WM_MENUSELECT && SHORT1FROMMP(mp1) == IDM_OPEN) WinDestroyWindow(std::exchange(g_frameToDestroy, 0));
  return g_selectClientProc(hwnd, msg, mp1, mp2);
}

// The owner may destroy the frame while it hears which item is highlighted: the drag
// that follows reaches no freed menu.
TEST_F(MenuTest, OwnerMayDestroyTheFrameWhenAnItemIsHighlighted) {
  g_selectClientProc = WinSubclassWindow(client_, DestroyOnSelectProc);
  g_frameToDestroy = frame_;
  display().ButtonDown(ItemCentre(menu_, IDM_FILE));
  Pump();
  // Taken in advance, because ItemCentre reads the menu's state and the move may destroy the menu.
  const POINTL open = ItemCentre(menu_, IDM_OPEN);
  display().MoveMouse(open.x, open.y);
  // The release is given without a Pump after the move, so it can still be waiting when the frame
  // goes.
  display().ButtonUp(open);
  Pump();
  EXPECT_FALSE(WinIsWindow(hab_, frame_));
  // A cleared handle shows that the client procedure did destroy the frame, so the test really
  // went through the highlight notice.
  EXPECT_EQ(g_frameToDestroy, 0u);
}

}  // namespace
}  // namespace pm::testing
