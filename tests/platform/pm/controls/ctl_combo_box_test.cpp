// Conformance of the combo box: its two children per style, LM_* and EM_* forwarding, the
// drop-down list opened and closed by keys, clicks and messages, and list choices reaching
// the entry field with the owner's notices.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/pm/controls/combo_box.h"
#include "platform/pm/controls/entry_field.h"
#include "tests/platform/pm/pm_test_fixture.h"

namespace pm::testing {
namespace {

constexpr ULONG kId = 77;
// The owner sits at (100, 100) on the screen; the combo at (10, 100) in it, 120 x 100. Its
// entry row is the top 20 pixels (a drop-down's button the right 20 of them), the list the
// 80 pixels below: five rows of 16 pixels.
constexpr LONG kOwnerX = 100, kOwnerY = 100;
constexpr LONG kComboX = 10, kComboY = 100, kComboCx = 120, kComboCy = 100;
constexpr LONG kRow = 20, kItemHeight = 16;

using Notice = std::pair<USHORT, USHORT>;  // (control id, notice code)

class ComboBoxTest : public PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    ASSERT_TRUE(WinRegisterClass(hab_, kRecorderClass, RecorderProc, 0, 0));
    owner_ = WinCreateWindow(HWND_DESKTOP, kRecorderClass, "", WS_VISIBLE, kOwnerX, kOwnerY, 400, 300, 0, HWND_TOP,
                             1, nullptr, nullptr);
    other_ = WinCreateWindow(owner_, kRecorderClass, "", WS_VISIBLE, 300, 10, 50, 20, owner_, HWND_TOP, 9, nullptr,
                             nullptr);
    ASSERT_NE(owner_, 0u);
  }

  // A combo box with the items "Alpha", "Beta", "Gamma"; the log starts empty.
  HWND Make(ULONG kind, const char* text = "") {
    combo_ = WinCreateWindow(owner_, WC_COMBOBOX, text, WS_VISIBLE | kind, kComboX, kComboY, kComboCx, kComboCy,
                             owner_, HWND_TOP, kId, nullptr, nullptr);
    EXPECT_NE(combo_, 0u);
    entry_ = WinWindowFromID(combo_, CBID_EDIT);
    list_ = StateOf<ComboBoxState>(combo_)->hwndList;
    for (const char* item : {"Alpha", "Beta", "Gamma"}) {
      WinSendMsg(combo_, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(item));
    }
    MessageLog::Get().Clear();
    return combo_;
  }

  void Keys(const std::vector<std::pair<USHORT, USHORT>>& keys) {
    for (auto [vk, mods] : keys) display().PressKey(vk, mods);
    Pump();
  }

  std::vector<Notice> Notices() const {
    std::vector<Notice> out;
    for (const Recorded& r : MessageLog::Get().entries) {
      if (r.hwnd == owner_ && r.msg == WM_CONTROL) out.emplace_back(SHORT1FROMMP(r.mp1), SHORT2FROMMP(r.mp1));
    }
    return out;
  }
  // Keys that climbed past the combo to its owner (key-down messages only).
  size_t KeysAtOwner() const {
    size_t n = 0;
    for (const Recorded& r : MessageLog::Get().entries) {
      n += r.hwnd == owner_ && r.msg == WM_CHAR && (SHORT1FROMMP(r.mp1) & KC_KEYUP) == 0 ? 1 : 0;
    }
    return n;
  }

  static std::string Text(HWND hwnd) {
    char buffer[512];
    WinQueryWindowText(hwnd, sizeof buffer, buffer);
    return buffer;
  }
  bool Showing() const { return LONGFROMMR(WinSendMsg(combo_, CBM_ISLISTSHOWING, MPVOID, MPVOID)) != FALSE; }
  LONG Selection() const {
    return static_cast<LONG>(LONGFROMMR(WinSendMsg(combo_, LM_QUERYSELECTION, MPFROMSHORT(0xFFFF), MPVOID)));
  }

  // Screen points: the drop button, the entry row, and list item i (while the list shows).
  static POINTL Button() { return POINTL{kOwnerX + kComboX + kComboCx - kRow / 2, kOwnerY + kComboY + kComboCy - kRow / 2}; }
  static POINTL EntryPoint() { return POINTL{kOwnerX + kComboX + 10, kOwnerY + kComboY + kComboCy - kRow / 2}; }
  static POINTL Item(LONG i) {
    return POINTL{kOwnerX + kComboX + 20, kOwnerY + kComboY + kComboCy - kRow - kItemHeight * i - kItemHeight / 2};
  }
  void Click(POINTL p) {
    display().Click(p.x, p.y);
    Pump();
  }

  HWND owner_ = 0, other_ = 0, combo_ = 0, entry_ = 0, list_ = 0;
};

TEST_F(ComboBoxTest, ChildrenFollowTheStyle) {
  struct Case {
    ULONG kind;
    LONG entryCx;
    bool readOnly;
    bool listShowing;
  };
  const Case cases[] = {
      {CBS_SIMPLE, kComboCx, false, true},
      {CBS_DROPDOWN, kComboCx - kRow, false, false},
      {CBS_DROPDOWNLIST, kComboCx - kRow, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Make(c.kind, "start");
    ASSERT_NE(entry_, 0u);
    ASSERT_NE(list_, 0u);
    SWP swp{};
    WinQueryWindowPos(entry_, &swp);
    EXPECT_EQ((std::vector<LONG>{swp.x, swp.y, swp.cx, swp.cy}),
              (std::vector<LONG>{0, kComboCy - kRow, c.entryCx, kRow}));
    // A drop-down list lies at the same place as a popup of the desktop, where nothing clips it.
    POINTL origin{0, 0};
    if (c.kind != CBS_SIMPLE) WinMapWindowPoints(combo_, HWND_DESKTOP, &origin, 1);
    EXPECT_EQ(WinQueryWindow(list_, QW_PARENT), c.kind != CBS_SIMPLE ? HWND_DESKTOP : combo_);
    WinQueryWindowPos(list_, &swp);
    EXPECT_EQ((std::vector<LONG>{swp.x, swp.y, swp.cx, swp.cy}),
              (std::vector<LONG>{origin.x, origin.y, kComboCx, kComboCy - kRow}));
    EXPECT_EQ(LONGFROMMR(WinSendMsg(entry_, EM_QUERYREADONLY, MPVOID, MPVOID)) != FALSE, c.readOnly);
    EXPECT_EQ(WinIsWindowVisible(list_) != FALSE, c.listShowing);
    EXPECT_EQ(Showing(), c.listShowing);
    EXPECT_EQ(Text(entry_), "start");
    EXPECT_EQ(Text(combo_), "start");
    // The combo's children report to the combo, not to the dialog.
    EXPECT_EQ(WinQueryWindow(entry_, QW_OWNER), combo_);
    EXPECT_EQ(WinQueryWindow(list_, QW_OWNER), combo_);
    // Resizing the combo lays the children out again.
    WinSetWindowPos(combo_, 0, 0, 0, 200, 60, SWP_SIZE);
    WinQueryWindowPos(list_, &swp);
    EXPECT_EQ((std::vector<LONG>{swp.cx, swp.cy}), (std::vector<LONG>{200, 60 - kRow}));
    WinDestroyWindow(combo_);
    EXPECT_FALSE(WinIsWindow(hab_, list_)) << "the list goes with its combo";
  }
}

TEST_F(ComboBoxTest, ListAndEntryMessagesAreForwarded) {
  Make(CBS_DROPDOWN);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(combo_, LM_QUERYITEMCOUNT, MPVOID, MPVOID)), 3u);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(list_, LM_QUERYITEMCOUNT, MPVOID, MPVOID)), 3u);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(combo_, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP("Delta"))),
            3u);
  char buffer[16] = {};
  WinSendMsg(combo_, LM_QUERYITEMTEXT, MPFROM2SHORT(3, sizeof buffer), MPFROMP(buffer));
  EXPECT_STREQ(buffer, "Delta");
  WinSendMsg(combo_, LM_DELETEALL, MPVOID, MPVOID);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(list_, LM_QUERYITEMCOUNT, MPVOID, MPVOID)), 0u);
  // EM_* reach the entry field; a longer limit lets a path-long text through.
  WinSendMsg(combo_, EM_SETTEXTLIMIT, MPFROMSHORT(CCHMAXPATH - 1), MPVOID);
  const std::string path(200, 'p');
  WinSetWindowText(combo_, path.c_str());
  EXPECT_EQ(Text(entry_), path);
  WinSendMsg(combo_, EM_SETSEL, MPFROM2SHORT(2, 5), MPVOID);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(combo_, EM_QUERYSEL, MPVOID, MPVOID)), LONGFROMMR(MRFROM2SHORT(2, 5)));
}

TEST_F(ComboBoxTest, WindowTextIsTheEntryFieldText) {
  Make(CBS_DROPDOWN, "");
  const std::string long40(40, 'n');
  WinSetWindowText(combo_, long40.c_str());
  EXPECT_EQ(Text(entry_), long40.substr(0, 32));  // The entry field's default limit.
  EXPECT_EQ(Text(combo_), long40.substr(0, 32));
  WinSetWindowText(entry_, "direct");
  EXPECT_EQ(Text(combo_), "direct");
  WinSendMsg(combo_, EM_SETTEXTLIMIT, MPFROMSHORT(3), MPVOID);
  EXPECT_EQ(Text(combo_), "dir");
  WinSetFocus(HWND_DESKTOP, combo_);  // The focus passes on to the entry field.
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), entry_);
  MessageLog::Get().Clear();
  Keys({{VK_END, 0}, {VK_BACKSPACE, 0}});
  display().PressChar('X');
  Pump();
  EXPECT_EQ(Text(combo_), "diX");
  EXPECT_EQ(Notices(), (std::vector<Notice>{{kId, CBN_EFCHANGE}, {kId, CBN_EFCHANGE}}));
  // The entry's caret blinks while the combo has the focus, and stops with it.
  EXPECT_TRUE(StateOf<EntryFieldState>(entry_)->caretOn);
  display().AdvanceTime(static_cast<ULONG>(WinQuerySysValue(HWND_DESKTOP, SV_CURSORRATE)));
  Pump();
  EXPECT_FALSE(StateOf<EntryFieldState>(entry_)->caretOn);
  WinSetFocus(HWND_DESKTOP, other_);
  EXPECT_FALSE(WinStopTimer(hab_, entry_, TID_CURSOR));
  // Text given at creation is cut by the entry field too.
  WinDestroyWindow(combo_);
  Make(CBS_SIMPLE, long40.c_str());
  EXPECT_EQ(Text(combo_), long40.substr(0, 32));
}

TEST_F(ComboBoxTest, DropDownListOpensAndClosesByKeysClicksAndMessages) {
  Make(CBS_DROPDOWN);
  WinSetFocus(HWND_DESKTOP, entry_);
  struct Step {
    const char* what;
    std::function<void()> act;
    bool showing;
    size_t keysAtOwner;  // Key-downs that climbed on to the owner.
  };
  auto send = [this](BOOL show) { return [this, show] { WinSendMsg(combo_, CBM_SHOWLIST, MPFROMSHORT(show), MPVOID); }; };
  auto keys = [this](USHORT vk, USHORT mods) { return [this, vk, mods] { Keys({{vk, mods}}); }; };
  auto click = [this](POINTL p) { return [this, p] { Click(p); }; };
  const Step steps[] = {
      {"Alt+Down opens", keys(VK_DOWN, KC_ALT), true, 0},
      {"Alt+Down again closes", keys(VK_DOWN, KC_ALT), false, 0},
      {"F4 opens", keys(VK_F4, 0), true, 0},
      {"Esc closes an open list", keys(VK_ESC, 0), false, 0},
      {"Esc with the list closed goes on to the dialog", keys(VK_ESC, 0), false, 1},
      {"F4 opens again", keys(VK_F4, 0), true, 0},
      {"Alt+Up closes", keys(VK_UP, KC_ALT), false, 0},
      {"a click on the button opens", click(Button()), true, 0},
      {"a click on the button closes", click(Button()), false, 0},
      {"a click in the entry field leaves it closed", click(EntryPoint()), false, 0},
      {"CBM_SHOWLIST TRUE opens", send(TRUE), true, 0},
      {"CBM_SHOWLIST TRUE twice is one opening", send(TRUE), true, 0},
      {"the focus leaving the combo closes it", [this] { WinSetFocus(HWND_DESKTOP, other_); }, false, 0},
      {"CBM_SHOWLIST TRUE opens once more", send(TRUE), true, 0},
      {"CBM_SHOWLIST FALSE closes", send(FALSE), false, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const bool wasShowing = Showing();
    MessageLog::Get().Clear();
    step.act();
    EXPECT_EQ(Showing(), step.showing);
    EXPECT_EQ(WinIsWindowVisible(list_) != FALSE, step.showing);
    // Every opening, and only an opening, is told to the owner.
    const bool opened = step.showing && !wasShowing;
    const std::vector<Notice> expected = opened ? std::vector<Notice>{{kId, CBN_SHOWLIST}} : std::vector<Notice>{};
    EXPECT_EQ(Notices(), expected);
    EXPECT_EQ(KeysAtOwner(), step.keysAtOwner);
  }
}

TEST_F(ComboBoxTest, OpeningListShowsTheChosenItem) {
  Make(CBS_DROPDOWN);
  for (const char* item : {"d", "e", "f", "g", "h", "i", "j"}) {
    WinSendMsg(combo_, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(item));
  }
  // Ten items in five rows: choosing the ninth while closed scrolls it in when the list opens.
  WinSendMsg(combo_, LM_SELECTITEM, MPFROMSHORT(8), MPFROMSHORT(TRUE));
  auto top = [this] { return LONGFROMMR(WinSendMsg(combo_, LM_QUERYTOPINDEX, MPVOID, MPVOID)); };
  EXPECT_EQ(top(), 0u);
  WinSendMsg(combo_, CBM_SHOWLIST, MPFROMSHORT(TRUE), MPVOID);
  EXPECT_EQ(top(), 5u);
  // An item already in view leaves the list where it is.
  WinSendMsg(combo_, CBM_SHOWLIST, MPFROMSHORT(FALSE), MPVOID);
  WinSendMsg(combo_, LM_SELECTITEM, MPFROMSHORT(6), MPFROMSHORT(TRUE));
  WinSendMsg(combo_, CBM_SHOWLIST, MPFROMSHORT(TRUE), MPVOID);
  EXPECT_EQ(top(), 5u);
  EXPECT_EQ(Text(combo_), "g");
}

TEST_F(ComboBoxTest, ClosedListAreaIsTransparentToTheMouse) {
  struct Case {
    ULONG kind;
    bool open;
    LONG y;  // In the combo's coordinates: the list area is below kComboCy - kRow.
    LONG expected;
  };
  const Case cases[] = {
      {CBS_DROPDOWN, false, 10, HT_TRANSPARENT},     {CBS_DROPDOWN, true, 10, HT_NORMAL},
      {CBS_DROPDOWN, false, kComboCy - 5, HT_NORMAL}, {CBS_DROPDOWNLIST, false, 10, HT_TRANSPARENT},
      {CBS_SIMPLE, false, 10, HT_NORMAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << (c.open ? " open" : " closed") << " y " << c.y);
    Make(c.kind);
    WinSendMsg(combo_, CBM_SHOWLIST, MPFROMSHORT(c.open), MPVOID);
    const MRESULT r = WinSendMsg(combo_, WM_HITTEST, MPFROM2SHORT(5, static_cast<USHORT>(c.y)), MPVOID);
    EXPECT_EQ(static_cast<LONG>(LONGFROMMR(r)), c.expected);
    WinDestroyWindow(combo_);
  }
}

TEST_F(ComboBoxTest, ClickBelowAClosedListReachesTheControlUnderIt) {
  Make(CBS_DROPDOWN);
  // A control below the combo in z-order, under the area its list opens into.
  HWND under = WinCreateWindow(owner_, kRecorderClass, "", WS_VISIBLE, kComboX, kComboY, kComboCx, 40, owner_,
                               HWND_BOTTOM, 8, nullptr, nullptr);
  const POINTL p = Item(4);
  MessageLog::Get().Clear();
  Click(p);
  using Seq = std::vector<std::pair<HWND, ULONG>>;
  EXPECT_EQ(MessageLog::Get().Sequence({WM_BUTTON1DOWN, WM_BUTTON1UP}),
            (Seq{{under, WM_BUTTON1DOWN}, {under, WM_BUTTON1UP}}));
  // Open, the list takes the click.
  WinSendMsg(combo_, CBM_SHOWLIST, MPFROMSHORT(TRUE), MPVOID);
  Click(Item(2));
  EXPECT_EQ(Text(combo_), "Gamma");
  EXPECT_FALSE(Showing());
}

TEST_F(ComboBoxTest, SimpleComboAlwaysShowsItsList) {
  Make(CBS_SIMPLE);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(combo_, CBM_SHOWLIST, MPFROMSHORT(FALSE), MPVOID)), FALSE);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(combo_, CBM_SHOWLIST, MPFROMSHORT(TRUE), MPVOID)), TRUE);
  WinSetFocus(HWND_DESKTOP, entry_);
  MessageLog::Get().Clear();
  Keys({{VK_DOWN, KC_ALT}, {VK_F4, 0}, {VK_ESC, 0}});
  EXPECT_TRUE(Showing());
  EXPECT_EQ(KeysAtOwner(), 3u);  // A simple combo has no use for them.
  EXPECT_TRUE(Notices().empty());
  // A click on an item chooses it and leaves the list where it is.
  Click(Item(1));
  EXPECT_EQ(Text(combo_), "Beta");
  EXPECT_TRUE(Showing());
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), entry_);
  // A double click chooses and enters.
  MessageLog::Get().Clear();
  display().DoubleClick(Item(2).x, Item(2).y);
  Pump();
  EXPECT_EQ(Text(combo_), "Gamma");
  EXPECT_EQ(Notices(), (std::vector<Notice>{{kId, CBN_LBSELECT}, {kId, CBN_EFCHANGE}, {kId, CBN_ENTER}}));
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), entry_);
}

TEST_F(ComboBoxTest, ListChoicesFillTheEntryFieldAndNotifyTheOwner) {
  const std::vector<Notice> kChose = {{kId, CBN_LBSELECT}, {kId, CBN_EFCHANGE}};
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* text;
    LONG selection;
    bool showing;
    std::vector<Notice> notices;
    size_t keysAtOwner;
  };
  auto keys = [this](USHORT vk, USHORT mods = 0) { return [this, vk, mods] { Keys({{vk, mods}}); }; };
  auto select = [this](SHORT i) {
    return [this, i] { WinSendMsg(combo_, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(i)), MPFROMSHORT(TRUE)); };
  };
  const Step steps[] = {
      {"Down with nothing selected chooses the first item", keys(VK_DOWN), "Alpha", 0, false, kChose, 0},
      {"Down chooses the next", keys(VK_DOWN), "Beta", 1, false, kChose, 0},
      {"Up chooses the previous", keys(VK_UP), "Alpha", 0, false, kChose, 0},
      {"Up at the first item chooses it again", keys(VK_UP), "Alpha", 0, false, {{kId, CBN_LBSELECT}}, 0},
      {"LM_SELECTITEM chooses too", select(2), "Gamma", 2, false, kChose, 0},
      {"Enter tells the owner and goes on to the dialog", keys(VK_ENTER), "Gamma", 2, false, {{kId, CBN_ENTER}}, 1},
      {"typing changes the text, not the selection", [this] { display().PressChar('s'); Pump(); }, "s", 2, false,
       {{kId, CBN_EFCHANGE}}, 0},
      {"F4 opens the list", keys(VK_F4), "s", 2, true, {{kId, CBN_SHOWLIST}}, 0},
      {"Down in an open list keeps it open", keys(VK_DOWN), "Gamma", 2, true, {{kId, CBN_LBSELECT}, {kId, CBN_EFCHANGE}},
       0},
      {"a click on an item chooses it and closes the list", [this] { Click(Item(0)); }, "Alpha", 0, false, kChose, 0},
      {"choosing the item already shown changes no text", select(0), "Alpha", 0, false, {}, 0},
      {"choosing the same text from another item",
       [this, select] {
         WinSendMsg(combo_, LM_SETITEMTEXT, MPFROMLONG(1), MPFROMP("Alpha"));
         select(1)();
       },
       "Alpha", 1, false, {{kId, CBN_LBSELECT}}, 0},
      {"Enter in an open list closes it and stays in the combo",
       [this] { WinSendMsg(combo_, CBM_SHOWLIST, MPFROMSHORT(TRUE), MPVOID); Keys({{VK_ENTER, 0}}); }, "Alpha", 1,
       false, {{kId, CBN_SHOWLIST}, {kId, CBN_ENTER}}, 0},
  };
  Make(CBS_DROPDOWN);
  WinSetFocus(HWND_DESKTOP, entry_);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    MessageLog::Get().Clear();
    step.act();
    EXPECT_EQ(Text(entry_), step.text);
    EXPECT_EQ(Text(combo_), step.text);
    EXPECT_EQ(Selection(), step.selection);
    EXPECT_EQ(Showing(), step.showing);
    EXPECT_EQ(Notices(), step.notices);
    EXPECT_EQ(KeysAtOwner(), step.keysAtOwner);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), entry_);
  }
  // A chosen text is selected whole, so that typing replaces it.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(entry_, EM_QUERYSEL, MPVOID, MPVOID)), LONGFROMMR(MRFROM2SHORT(0, 5)));
}

TEST_F(ComboBoxTest, DropDownListChoosesByClickAndInitialOnly) {
  Make(CBS_DROPDOWNLIST);
  Click(EntryPoint());  // A click anywhere on the entry row opens the list.
  EXPECT_TRUE(Showing());
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), entry_);
  Click(EntryPoint());
  EXPECT_FALSE(Showing());
  struct Step {
    char typed;
    const char* text;
  };
  // A letter chooses the next item with that initial, in any case, round to the start.
  const Step steps[] = {{'g', "Gamma"}, {'A', "Alpha"}, {'a', "Alpha"}, {'x', "Alpha"}, {'b', "Beta"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.typed);
    display().PressChar(step.typed);
    Pump();
    EXPECT_EQ(Text(combo_), step.text);
  }
  // Editing keys change nothing in a list-only combo.
  MessageLog::Get().Clear();
  Keys({{VK_BACKSPACE, 0}, {VK_DELETE, 0}});
  EXPECT_EQ(Text(combo_), "Beta");
  EXPECT_TRUE(Notices().empty());
}

// The owner closes the window that holds the combo box in reply to a choice: the combo box
// tells nothing more and touches nothing of itself after it is gone.
HWND g_comboToDestroy = 0;
PFNWP g_comboOwnerProc = nullptr;
MRESULT DestroyOnChoiceProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  MRESULT r = g_comboOwnerProc(hwnd, msg, mp1, mp2);
  if (msg == WM_CONTROL && SHORT2FROMMP(mp1) == CBN_LBSELECT) WinDestroyWindow(g_comboToDestroy);
  return r;
}

TEST_F(ComboBoxTest, OwnerMayDestroyTheComboBoxInReplyToAChoice) {
  g_comboOwnerProc = WinSubclassWindow(owner_, DestroyOnChoiceProc);
  Make(CBS_DROPDOWN);
  g_comboToDestroy = combo_;
  WinSetFocus(HWND_DESKTOP, entry_);
  WinSendMsg(combo_, CBM_SHOWLIST, MPFROMSHORT(TRUE), MPVOID);
  MessageLog::Get().Clear();
  Click(Item(1));
  EXPECT_FALSE(WinIsWindow(hab_, combo_));
  EXPECT_EQ(Notices(), (std::vector<Notice>{{kId, CBN_LBSELECT}}));
  WinSubclassWindow(owner_, g_comboOwnerProc);
}

}  // namespace
}  // namespace pm::testing
