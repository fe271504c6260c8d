// The list box window: LM_* messages, single and multiple selection, the memory
// budget, batching of repaints, and selection and scrolling by keyboard and mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/pm/controls/list_box.h"
#include "platform/pm/core/window_internal.h"
#include "platform/pm/core/window_table.h"
#include "tests/platform/pm/ctl_test_support.h"

namespace pm::testing {
namespace {

constexpr ULONG kId = 1007;
constexpr LONG kRows = 10;

class ListBoxTest : public CtlTest {
 protected:
  // A list box showing exactly kRows items.
  HWND MakeList(ULONG style) {
    HWND list = Create(WC_LISTBOX, kId, "", style, 10, 10, 300, 100);
    EXPECT_NE(list, 0u);
    const LONG cy = kRows * ListBoxItemHeight(list) +
                    ((style & LS_HORZSCROLL) ? WinQuerySysValue(HWND_DESKTOP, SV_CYHSCROLL) : 0);
    WinSetWindowPos(list, 0, 0, 0, 300, cy, SWP_SIZE);
    return list;
  }

  static LONG Insert(HWND list, const char* text, ULONG where = 0xFFFF) {
    return static_cast<LONG>(LONGFROMMR(WinSendMsg(list, LM_INSERTITEM, MPFROMLONG(where), MPFROMP(text))));
  }
  static void Fill(HWND list, int n) {
    for (int i = 0; i < n; ++i) Insert(list, ("item " + std::to_string(i)).c_str());
  }
  static LONG Count(HWND list) { return static_cast<LONG>(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, MPVOID, MPVOID))); }
  static LONG Top(HWND list) { return static_cast<LONG>(LONGFROMMR(WinSendMsg(list, LM_QUERYTOPINDEX, MPVOID, MPVOID))); }
  static std::string Text(HWND list, USHORT i) {
    char buffer[600];
    WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof buffer), MPFROMP(buffer));
    return buffer;
  }
  // Every selected index, by LM_QUERYSELECTION from LIT_FIRST on; LIT_FIRST goes as
  // a 16-bit -1, or as a full -1 (which lists of more than 65535 items need).
  static std::vector<LONG> Selection(HWND list, bool fullFirst = false) {
    std::vector<LONG> out;
    ULONG from = fullFirst ? static_cast<ULONG>(LIT_FIRST) : static_cast<USHORT>(LIT_FIRST);
    for (;;) {
      const LONG i = static_cast<LONG>(LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMLONG(from), MPVOID)));
      if (i == LIT_NONE) return out;
      out.push_back(i);
      from = static_cast<ULONG>(i);
    }
  }
  static void SelectItem(HWND list, LONG i, BOOL on) {
    WinSendMsg(list, LM_SELECTITEM, MPFROMLONG(static_cast<ULONG>(i)), MPFROMLONG(on));
  }
  // Clicks the middle of the row `row` counted from the top of the list box.
  void ClickRow(HWND list, LONG row) {
    RECTL r{};
    WinQueryWindowRect(list, &r);
    const LONG h = ListBoxItemHeight(list);
    ClickAt(list, 20, r.yTop - row * h - h / 2);
  }
  Notice Selected(HWND list) { return Notice{WM_CONTROL, kId | (ULONG{LN_SELECT} << 16), list}; }
};

TEST_F(ListBoxTest, InsertAtEndReturnsIndexAndKeepsText) {
  const HWND list = MakeList(0);
  // LIT_END arrives as a 16-bit -1 or as a full -1.
  EXPECT_EQ(Insert(list, "first"), 0);
  EXPECT_EQ(Insert(list, "second", 0xFFFFFFFF), 1);
  EXPECT_EQ(Insert(list, ""), 2);
  EXPECT_EQ(Insert(list, "Version 2.0\xE1"), 3);
  EXPECT_EQ(Count(list), 4);
  EXPECT_EQ(Text(list, 0), "first");
  EXPECT_EQ(Text(list, 1), "second");
  EXPECT_EQ(Text(list, 2), "");
  EXPECT_EQ(Text(list, 3), "Version 2.0\xE1");
  EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMTEXTLENGTH, MPFROMLONG(3), MPVOID)), 12u);
  EXPECT_EQ(static_cast<LONG>(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMTEXTLENGTH, MPFROMLONG(4), MPVOID))), LIT_ERROR);
  EXPECT_EQ(static_cast<LONG>(LONGFROMMR(WinSendMsg(list, LM_INSERTITEM, MPFROMLONG(0xFFFF), MPVOID))), LIT_ERROR);
}

TEST_F(ListBoxTest, QueryItemTextCutsToTheBuffer) {
  const HWND list = MakeList(0);
  Insert(list, "abcdefgh");
  char buffer[5] = "zzzz";
  EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(0, 5), MPFROMP(buffer))), 4u);
  EXPECT_STREQ(buffer, "abcd");
  EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(1, 5), MPFROMP(buffer))), 0u);
  EXPECT_STREQ(buffer, "") << "an absent item reads empty";
}

TEST_F(ListBoxTest, InsertAtPositionAndSorted) {
  const HWND list = MakeList(0);
  Insert(list, "b");
  Insert(list, "d");
  EXPECT_EQ(Insert(list, "a", 0), 0);
  EXPECT_EQ(Insert(list, "c", static_cast<USHORT>(LIT_SORTASCENDING)), 2);
  EXPECT_EQ(Insert(list, "E", static_cast<USHORT>(LIT_SORTASCENDING)), 4);
  std::vector<std::string> got;
  for (USHORT i = 0; i < Count(list); ++i) got.push_back(Text(list, i));
  EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "c", "d", "E"}));
}

struct SelectionCase {
  const char* name;
  ULONG style;
  std::vector<std::pair<LONG, BOOL>> selects;  // LM_SELECTITEM calls in order.
  std::vector<LONG> expected;                  // LM_QUERYSELECTION walk.
  friend void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }
};

class ListBoxSelection : public ListBoxTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(ListBoxSelection, QuerySelectionWalksTheSelectedItems) {
  const SelectionCase& c = GetParam();
  const HWND list = MakeList(c.style);
  Fill(list, 8);
  for (auto [i, on] : c.selects) SelectItem(list, i, on);
  EXPECT_EQ(Selection(list), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Selection, ListBoxSelection,
    ::testing::Values(SelectionCase{"SingleKeepsTheLast", 0, {{2, TRUE}, {4, TRUE}}, {4}},
                      SelectionCase{"SingleDeselect", 0, {{2, TRUE}, {2, FALSE}}, {}},
                      SelectionCase{"SingleDeselectOtherKeeps", 0, {{2, TRUE}, {3, FALSE}}, {2}},
                      SelectionCase{"MultipleKeepsAll", LS_MULTIPLESEL, {{1, TRUE}, {5, TRUE}, {3, TRUE}}, {1, 3, 5}},
                      SelectionCase{"MultipleDeselectOne", LS_MULTIPLESEL, {{1, TRUE}, {5, TRUE}, {1, FALSE}}, {5}},
                      SelectionCase{"DeselectAll", LS_MULTIPLESEL, {{1, TRUE}, {5, TRUE}, {LIT_NONE, FALSE}}, {}},
                      SelectionCase{"OutOfRangeIgnored", LS_MULTIPLESEL, {{8, TRUE}, {99, TRUE}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListBoxTest, SelectionNoticesGoToTheOwner) {
  const HWND list = MakeList(LS_MULTIPLESEL);
  Fill(list, 3);
  TakeNotices();
  SelectItem(list, 1, TRUE);
  SelectItem(list, 1, TRUE);  // No change, no notice.
  SelectItem(list, 1, FALSE);
  EXPECT_EQ(TakeNotices(), (std::vector<Notice>{Selected(list), Selected(list)}));
}

// The procedure answers LM_INSERTITEM and LM_SELECTITEM of a list box found lately from the
// table's cache of recent windows, and everything else after the full lookup. The same steps
// go to one list box by WinSendMsg and to the procedure of another whose cache slot a window
// of the same slot has just taken: answers, notices, items, selection and cursor must agree,
// in single and in multiple selection. The answers are the ones the messages give.
TEST_F(ListBoxTest, InsertAndSelectAnswerAlikeWithAndWithoutTheCache) {
  struct Step {
    ULONG msg;
    ULONG mp1;         // Position of an insertion, index of a selection.
    const char* text;  // The text of an insertion (null: none given).
    BOOL on;           // A selection's flag.
    LONG answer;
  };
  const Step kSteps[] = {
      {LM_INSERTITEM, 0xFFFF, "delta", 0, 0},
      {LM_INSERTITEM, 0xFFFFFFFF, "bravo", 0, 1},
      {LM_INSERTITEM, 0xFFFF, nullptr, 0, LIT_ERROR},
      {LM_INSERTITEM, 0xFFFFFFFB, "refused", 0, LIT_ERROR},
      {LM_INSERTITEM, 0xFFFE, "charlie", 0, 2},  // Sorted ascending, as a 16-bit value.
      {LM_SELECTITEM, 1, nullptr, TRUE, TRUE},
      {LM_SELECTITEM, 1, nullptr, TRUE, TRUE},  // No change: no notice.
      {LM_SELECTITEM, 2, nullptr, TRUE, TRUE},
      {LM_INSERTITEM, 0, "alpha", 0, 0},  // Moves the selection and the cursor down.
      {LM_INSERTITEM, 99, "echo", 0, 4},  // Past the end: appended.
      {LM_INSERTITEM, 0xFFFFFFFD, "zulu", 0, 0},  // Sorted descending.
      {LM_SELECTITEM, 99, nullptr, TRUE, FALSE},
      {LM_SELECTITEM, 0xFFFF, nullptr, TRUE, FALSE},  // A 16-bit 0xFFFF is an index.
      {LM_SELECTITEM, 3, nullptr, FALSE, TRUE},
      {LM_SELECTITEM, static_cast<ULONG>(LIT_NONE), nullptr, TRUE, FALSE},
      {LM_INSERTITEM, 0xFFFF, "", 0, 6},
      {LM_SELECTITEM, 6, nullptr, TRUE, TRUE},
      {LM_SELECTITEM, static_cast<ULONG>(LIT_NONE), nullptr, FALSE, TRUE},
      {LM_SELECTITEM, 0, nullptr, TRUE, TRUE},
  };
  // A notice without the sender's handle, which differs between the two lists.
  auto noticesOf = [this](HWND list) {
    std::vector<Notice> notices = TakeNotices();
    for (Notice& n : notices) {
      EXPECT_EQ(n.mp2, list);
      n.mp2 = 0;
    }
    return notices;
  };
  for (const ULONG style : {ULONG{0}, ULONG{LS_MULTIPLESEL}}) {
    SCOPED_TRACE(style);
    const HWND sent = MakeList(style);
    const HWND direct = MakeList(style);
    // A window whose handle falls in the direct list's slot of the cache.
    HWND rival = 0;
    while (rival == 0 || rival % 64 != direct % 64) rival = Create(WC_STATIC, 5, "", 0, 0, 0, 1, 1);
    for (size_t k = 0; k < std::size(kSteps); ++k) {
      SCOPED_TRACE(k);
      const Step& step = kSteps[k];
      const MPARAM mp2 = step.msg == LM_INSERTITEM ? MPFROMP(step.text) : MPFROMLONG(step.on);
      const LONG bySend = static_cast<LONG>(LONGFROMMR(WinSendMsg(sent, step.msg, MPFROMLONG(step.mp1), mp2)));
      const std::vector<Notice> sendNotices = noticesOf(sent);
      WinQueryWindowUShort(rival, QWS_ID);
      ASSERT_EQ(Table().FindRecent(direct), nullptr);
      const LONG byProc = static_cast<LONG>(LONGFROMMR(ListBoxProc(direct, step.msg, MPFROMLONG(step.mp1), mp2)));
      EXPECT_EQ(bySend, step.answer);
      EXPECT_EQ(byProc, step.answer);
      EXPECT_EQ(noticesOf(direct), sendNotices);
    }
    ASSERT_EQ(Count(sent), Count(direct));
    for (USHORT i = 0; i < Count(sent); ++i) EXPECT_EQ(Text(sent, i), Text(direct, i)) << i;
    EXPECT_EQ(Text(sent, 0), "zulu");
    EXPECT_EQ(Selection(sent), Selection(direct));
    const auto cursor = [](HWND list) { return LONGFROMMR(WinSendMsg(list, LM_QUERYCURSORITEM, MPVOID, MPVOID)); };
    EXPECT_EQ(cursor(sent), cursor(direct));
    WinDestroyWindow(sent);
    WinDestroyWindow(direct);
  }
}

// A listing passes the indexes that insertions return; past 65535 none of them may
// be mistaken for the 16-bit special values.
TEST_F(ListBoxTest, IndexesBeyondSixteenBits) {
  const HWND list = MakeList(LS_MULTIPLESEL);
  for (int i = 0; i < 70000; ++i) {
    const LONG index = Insert(list, "row");
    ASSERT_EQ(index, i);
    if (index >= 65533 && index <= 65536) SelectItem(list, index, TRUE);
  }
  EXPECT_EQ(Count(list), 70000);
  EXPECT_EQ(Selection(list, true), (std::vector<LONG>{65533, 65534, 65535, 65536}));
  WinSendMsg(list, LM_SETTOPINDEX, MPFROMLONG(69000), MPVOID);
  EXPECT_EQ(Top(list), 69000);
}

TEST_F(ListBoxTest, DeleteItemAndDeleteAll) {
  const HWND list = MakeList(LS_MULTIPLESEL);
  Fill(list, 6);
  SelectItem(list, 2, TRUE);
  SelectItem(list, 4, TRUE);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_DELETEITEM, MPFROMLONG(2), MPVOID)), 5u);
  EXPECT_EQ(Selection(list), (std::vector<LONG>{3}));
  EXPECT_EQ(Text(list, 2), "item 3");
  EXPECT_EQ(static_cast<LONG>(LONGFROMMR(WinSendMsg(list, LM_DELETEITEM, MPFROMLONG(9), MPVOID))), LIT_ERROR);

  EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_DELETEALL, MPVOID, MPVOID)), TRUE);
  EXPECT_EQ(Count(list), 0);
  EXPECT_EQ(Selection(list), std::vector<LONG>{});
  EXPECT_EQ(Top(list), LIT_NONE);
  EXPECT_EQ(StateOf<ListBoxState>(list)->items.BytesAllocated(), 0u) << "the memory is given back";
  EXPECT_EQ(Insert(list, "again"), 0);
}

TEST_F(ListBoxTest, MemoryBudgetRefusesWithMemError) {
  const HWND list = MakeList(0);
  StateOf<ListBoxState>(list)->items.SetBudget(64 << 10);
  const std::string text(74, 'x');
  LONG accepted = 0;
  LONG result = 0;
  while ((result = Insert(list, text.c_str())) >= 0) {
    ASSERT_EQ(result, accepted);
    ++accepted;
  }
  EXPECT_EQ(result, LIT_MEMERROR);
  EXPECT_GT(accepted, 100);
  EXPECT_EQ(Count(list), accepted) << "a refused entry leaves the list as it was";
  EXPECT_EQ(Text(list, static_cast<USHORT>(accepted - 1)), text);
  WinSendMsg(list, LM_DELETEALL, MPVOID, MPVOID);
  EXPECT_EQ(Insert(list, text.c_str()), 0);
}

TEST_F(ListBoxTest, InsertionsOnlyInvalidateOnce) {
  const HWND list = MakeList(0);
  Pump();
  const size_t before = display().InvalidationCount();
  Fill(list, 1000);
  EXPECT_LE(display().InvalidationCount() - before, 1u);
}

TEST_F(ListBoxTest, MouseSelectsSingleAndTogglesMultiple) {
  const HWND single = MakeList(0);
  Fill(single, 20);
  TakeNotices();
  ClickRow(single, 2);
  ClickRow(single, 5);
  EXPECT_EQ(Selection(single), (std::vector<LONG>{5}));
  EXPECT_EQ(TakeNotices(), (std::vector<Notice>{Selected(single), Selected(single)}));
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), single);

  WinDestroyWindow(single);
  const HWND multi = MakeList(LS_MULTIPLESEL);
  Fill(multi, 20);
  WinSendMsg(multi, LM_SETTOPINDEX, MPFROMLONG(4), MPVOID);
  ClickRow(multi, 0);  // Item 4.
  ClickRow(multi, 3);  // Item 7.
  ClickRow(multi, 0);  // Item 4 again: toggled off.
  EXPECT_EQ(Selection(multi), (std::vector<LONG>{7}));
}

struct KeyCase {
  const char* name;
  ULONG style;
  std::vector<USHORT> keys;
  std::vector<LONG> selection;
  LONG top;
  friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class ListBoxKeys : public ListBoxTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ListBoxKeys, KeysMoveSelectionAndScroll) {
  const KeyCase& c = GetParam();
  const HWND list = MakeList(c.style);
  Fill(list, 50);
  WinSetFocus(HWND_DESKTOP, list);
  for (USHORT vk : c.keys) Key(vk);
  EXPECT_EQ(Selection(list), c.selection);
  EXPECT_EQ(Top(list), c.top);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ListBoxKeys,
    ::testing::Values(
        KeyCase{"DownSelectsFirstThenNext", 0, {VK_DOWN, VK_DOWN, VK_DOWN}, {2}, 0},
        KeyCase{"UpStopsAtTop", 0, {VK_DOWN, VK_UP, VK_UP}, {0}, 0},
        KeyCase{"EndScrollsToLast", 0, {VK_END}, {49}, 50 - kRows},
        KeyCase{"HomeAfterEnd", 0, {VK_END, VK_HOME}, {0}, 0},
        KeyCase{"PageDownMovesAPage", 0, {VK_DOWN, VK_PAGEDOWN, VK_PAGEDOWN}, {18}, 18 - kRows + 1},
        KeyCase{"PageUpAfterEnd", 0, {VK_END, VK_PAGEUP}, {40}, 40},
        KeyCase{"MultipleCursorMovesWithoutSelecting", LS_MULTIPLESEL, {VK_DOWN, VK_DOWN}, {}, 0},
        KeyCase{"MultipleSpaceToggles", LS_MULTIPLESEL, {VK_DOWN, VK_SPACE, VK_DOWN, VK_DOWN, VK_SPACE}, {0, 2}, 0},
        KeyCase{"MultipleSpaceTwiceUntoggles", LS_MULTIPLESEL, {VK_DOWN, VK_SPACE, VK_SPACE}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// One keystroke of a Ctrl table case: the key and its KC_* modifiers.
struct Stroke {
  USHORT vk;
  USHORT modifiers;
};

struct CtrlKeyCase {
  const char* name;
  ULONG style;
  int items;
  std::vector<Stroke> keys;
  std::vector<LONG> selection;  // Selected indexes afterwards.
  LONG top;                     // Top index afterwards.
  size_t selectNotices;         // LN_SELECT notices the owner got.
  friend void PrintTo(const CtrlKeyCase& c, std::ostream* os) { *os << c.name; }
};

class ListBoxCtrlKeys : public ListBoxTest, public ::testing::WithParamInterface<CtrlKeyCase> {};

// Ctrl+Home and Ctrl+End act as Home and End; Alt with them, and other Ctrl keys, are
// left to the owner and change nothing.
TEST_P(ListBoxCtrlKeys, CtrlHomeAndEndGoToTheEnds) {
  const CtrlKeyCase& c = GetParam();
  const HWND list = MakeList(c.style);
  Fill(list, c.items);
  WinSetFocus(HWND_DESKTOP, list);
  TakeNotices();
  for (const Stroke& k : c.keys) Key(k.vk, k.modifiers);
  EXPECT_EQ(Selection(list), c.selection);
  EXPECT_EQ(Top(list), c.top);
  const std::vector<Notice> notices = TakeNotices();
  EXPECT_EQ(static_cast<size_t>(std::count(notices.begin(), notices.end(), Selected(list))), c.selectNotices);
}

INSTANTIATE_TEST_SUITE_P(
    CtrlKeys, ListBoxCtrlKeys,
    ::testing::Values(
        CtrlKeyCase{"CtrlEndSelectsLast", 0, 50, {{VK_END, KC_CTRL}}, {49}, 50 - kRows, 1},
        CtrlKeyCase{"CtrlHomeAfterCtrlEnd", 0, 50, {{VK_END, KC_CTRL}, {VK_HOME, KC_CTRL}}, {0}, 0, 2},
        CtrlKeyCase{"CtrlEndFromTheMiddle", 0, 50, {{VK_DOWN, 0}, {VK_DOWN, 0}, {VK_END, KC_CTRL}}, {49}, 50 - kRows, 3},
        CtrlKeyCase{"CtrlHomeLikeHome", 0, 50, {{VK_END, 0}, {VK_HOME, KC_CTRL}}, {0}, 0, 2},
        CtrlKeyCase{"CtrlShiftEndLikeEnd", 0, 50, {{VK_END, KC_CTRL | KC_SHIFT}}, {49}, 50 - kRows, 1},
        CtrlKeyCase{"CtrlAltEndIgnored", 0, 50, {{VK_END, KC_CTRL | KC_ALT}}, {}, 0, 0},
        CtrlKeyCase{"CtrlPageDownIgnored", 0, 50, {{VK_PAGEDOWN, KC_CTRL}}, {}, 0, 0},
        CtrlKeyCase{"CtrlEndOnEmptyList", 0, 0, {{VK_END, KC_CTRL}, {VK_HOME, KC_CTRL}}, {}, LIT_NONE, 0},
        CtrlKeyCase{"CtrlEndInShortList", 0, 3, {{VK_END, KC_CTRL}}, {2}, 0, 1},
        CtrlKeyCase{"MultipleCtrlEndMovesCursorOnly", LS_MULTIPLESEL, 50, {{VK_END, KC_CTRL}}, {}, 50 - kRows, 0},
        CtrlKeyCase{"MultipleCtrlHomeThenSpaceTogglesFirst", LS_MULTIPLESEL, 50,
                    {{VK_END, KC_CTRL}, {VK_HOME, KC_CTRL}, {VK_SPACE, 0}}, {0}, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListBoxTest, VerticalScrollBarScrollsTheList) {
  const HWND list = MakeList(0);
  Fill(list, 30);
  const HWND vbar = WinWindowFromID(list, FID_VERTSCROLL);
  ASSERT_NE(vbar, 0u);
  // The list tells its bar the range of top indexes.
  WinSendMsg(list, WM_PAINT, MPVOID, MPVOID);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(vbar, SBM_QUERYRANGE, MPVOID, MPVOID)), ULONG{30 - kRows} << 16);
  // A click on the bar's lower arrow scrolls one line; a click in the lower page area a page.
  RECTL r{};
  WinQueryWindowRect(vbar, &r);
  ClickAt(vbar, 2, 2);
  EXPECT_EQ(Top(list), 1);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(vbar, SBM_QUERYPOS, MPVOID, MPVOID)), 1);
  ClickAt(vbar, 2, r.yTop / 2 - 20);
  EXPECT_EQ(Top(list), 1 + kRows);
  // The top never passes the point where the last item sits at the bottom.
  WinSendMsg(list, LM_SETTOPINDEX, MPFROMLONG(1000), MPVOID);
  EXPECT_EQ(Top(list), 30 - kRows);
}

TEST_F(ListBoxTest, HorizontalScrollKeepsAPosition) {
  const HWND list = MakeList(LS_HORZSCROLL | LS_MULTIPLESEL);
  const std::string wide(200, 'w');  // Far wider than a list of 300 pixels.
  Insert(list, wide.c_str());
  ASSERT_NE(WinWindowFromID(list, FID_HORZSCROLL), 0u);
  // Left and Right step by the widest character of the list's font.
  HPS hps = WinGetPS(list);
  FONTMETRICS fm{};
  ASSERT_TRUE(GpiQueryFontMetrics(hps, sizeof fm, &fm));
  WinReleasePS(hps);
  const LONG step = std::max(fm.lAveCharWidth, fm.lMaxCharInc);
  ASSERT_GT(step, 0);
  WinSetFocus(HWND_DESKTOP, list);
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  Key(VK_LEFT);
  EXPECT_EQ(StateOf<ListBoxState>(list)->xScroll, step);
  WinSendMsg(list, WM_HSCROLL, MPFROMSHORT(FID_HORZSCROLL), MPFROM2SHORT(0, SB_PAGERIGHT));
  EXPECT_GT(StateOf<ListBoxState>(list)->xScroll, step);
  WinSendMsg(list, LM_DELETEALL, MPVOID, MPVOID);
  EXPECT_EQ(StateOf<ListBoxState>(list)->xScroll, 0);
}

}  // namespace
}  // namespace pm::testing

namespace pm::testing {
namespace {

// Lists longer than a scroll bar's 16-bit range are scaled onto it: the thumb at the
// end shows the last page, in the middle the middle.
TEST_F(CtlTest, ListBoxThumbScalesOverLongLists) {
  const HWND list = Create(WC_LISTBOX, 1007, "", 0, 10, 10, 300, 100);
  WinSetWindowPos(list, 0, 0, 0, 300, 10 * ListBoxItemHeight(list), SWP_SIZE);
  for (int i = 0; i < 100000; ++i) WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(0xFFFF), MPFROMP("row"));
  const HWND vbar = WinWindowFromID(list, FID_VERTSCROLL);
  WinSendMsg(list, WM_PAINT, MPVOID, MPVOID);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(vbar, SBM_QUERYRANGE, MPVOID, MPVOID)), ULONG{32767} << 16);
  const LONG maxTop = 100000 - 10;
  WinSendMsg(list, WM_VSCROLL, MPFROMSHORT(FID_VERTSCROLL), MPFROM2SHORT(32767, SB_SLIDERPOSITION));
  EXPECT_EQ(static_cast<LONG>(LONGFROMMR(WinSendMsg(list, LM_QUERYTOPINDEX, MPVOID, MPVOID))), maxTop);
  WinSendMsg(list, WM_VSCROLL, MPFROMSHORT(FID_VERTSCROLL), MPFROM2SHORT(16384, SB_SLIDERTRACK));
  const LONG middle = static_cast<LONG>(LONGFROMMR(WinSendMsg(list, LM_QUERYTOPINDEX, MPVOID, MPVOID)));
  EXPECT_NEAR(middle, maxTop / 2, 10);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(vbar, SBM_QUERYPOS, MPVOID, MPVOID)), 16384);
}

}  // namespace
// Copy of a selection whose desktop text (UTF-8, lines joined by "\n") passes the stated
// limit of 4 MiB: refused whole with the error alarm, and the clipboard keeps what it held;
// at the limit exactly it is copied. The limit counts the desktop's bytes, so control bytes
// (three bytes each as glyphs) reach it sooner than letters.
TEST_F(ListBoxTest, CopyRefusesASelectionAboveTheClipboardLimit) {
  constexpr size_t kLimit = size_t{4} << 20;
  ASSERT_EQ(kLimit, kMaxClipboardBytes);
  struct Case {
    const char* name;
    size_t items;     // Full items of 500 bytes, then one last item of `lastLength`.
    char byte;        // What every item is made of.
    size_t lastLength;
    bool copied;
  };
  // 8371 items of 500 letters and their line breaks make 4193871 bytes, 433 short of 4 MiB.
  const Case cases[] = {
      {"letters up to the limit", 8371, 'x', 433, true},
      {"letters one byte over", 8371, 'x', 434, false},
      {"glyphs of a third as many bytes over", 2800, '\x01', 100, false},
      {"glyphs under the limit", 2700, '\x01', 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HWND list = MakeList(LS_MULTIPLESEL);
    Insert(list, "small");
    SelectItem(list, 0, TRUE);
    WinSetFocus(HWND_DESKTOP, list);
    display().PressChar('c', KC_CTRL);
    Pump();
    ASSERT_EQ(display().HostClipboard(), "small");
    const size_t alarmsBefore = display().Alarms().size();

    WinSendMsg(list, LM_DELETEALL, MPVOID, MPVOID);
    const std::string item(500, c.byte);
    for (size_t i = 0; i < c.items; ++i) Insert(list, item.c_str());
    Insert(list, std::string(c.lastLength, c.byte).c_str());
    for (LONG i = 0; i < Count(list); ++i) SelectItem(list, i, TRUE);
    display().PressChar('c', KC_CTRL);
    Pump();

    const size_t bytesPerChar = c.byte == 'x' ? 1 : 3;
    const size_t expected = (c.items * 500 + c.lastLength) * bytesPerChar + c.items;
    if (c.copied) {
      EXPECT_LE(expected, kLimit);
      EXPECT_EQ(display().HostClipboard().size(), expected);
      EXPECT_EQ(display().Alarms().size(), alarmsBefore);
    } else {
      EXPECT_GT(expected, kLimit);
      EXPECT_EQ(display().HostClipboard(), "small");
      EXPECT_EQ(display().Alarms(), [&] {
        std::vector<ULONG> alarms(display().Alarms().begin(), display().Alarms().begin() + alarmsBefore);
        alarms.push_back(WA_ERROR);
        return alarms;
      }());
    }
    WinDestroyWindow(list);
  }
}

}  // namespace pm::testing
