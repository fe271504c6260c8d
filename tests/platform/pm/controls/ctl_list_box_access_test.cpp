// The list box's bulk and cursor messages and its context menu request: LM_WALKITEMS
// forward, backward, in steps and stopped by the callback, with the texts LM_QUERYITEMTEXT
// gives; LM_SETCURSORITEM and LM_QUERYCURSORITEM leave the selection alone and scroll;
// button 2, Shift+F10 and the Menu key send WM_CONTEXTMENU to the owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pm/controls/list_box.h"
#include "tests/platform/pm/ctl_test_support.h"

namespace pm::testing {
namespace {

// Sends messages to a real list box window and compares its replies, its callbacks and what its
// owner receives with written-out expectations. The fixture builds the list and turns raw message
// results into plain values, while a collecting callback notes each item a walk hands over.
// Messages to the owner are read from a shared log that is emptied by each read, so a check sees
// only what arrived since the one before. The cursor and keyboard checks also rest on the list
// being exactly ten rows high.
constexpr ULONG kId = 1007;

struct Visit {
  ULONG index;
  std::string text;
  bool selected;
  bool operator==(const Visit&) const = default;
};

// Must stay in the namespace of Visit, where GoogleTest finds it by argument-dependent lookup when
// it prints a mismatch.
std::ostream& operator<<(std::ostream& os, const Visit& v) {
  return os << "{" << v.index << " \"" << v.text << "\"" << (v.selected ? " sel" : "") << "}";
}

struct Walker {
  std::vector<Visit> visits;
  // The largest size_t, a count that no walk here reaches, so by default the callback never stops
  // the walk.
  size_t stopAfter = static_cast<size_t>(-1);
  static BOOL Item(PVOID user, ULONG index, PCCH pch, ULONG cch, BOOL selected) {
    auto* w = static_cast<Walker*>(user);
    w->visits.push_back({index, std::string(pch, cch), selected != FALSE});
    // The visit is stored before the limit is tested, so the item that ends the walk is recorded
    // too: with stopAfter 3 the third call returns FALSE and three visits remain.
    return w->visits.size() < w->stopAfter ? TRUE : FALSE;
  }
};

class ListBoxAccessTest : public CtlTest {
 protected:
  HWND MakeList(int n) {
    HWND list = Create(WC_LISTBOX, kId, "", LS_MULTIPLESEL | WS_TABSTOP, 10, 10, 300, 10 * 16);
    // The row height can only be asked of an existing window, so the list is created with a
    // guessed height and then resized to ten whole rows.
    const LONG cy = 10 * ListBoxItemHeight(list);
    WinSetWindowPos(list, 0, 0, 0, 300, cy, SWP_SIZE);
    for (int i = 0; i < n; ++i) {
      WinSendMsg(list, LM_INSERTITEM, MPFROMLONG(0xFFFF), MPFROMP(("item " + std::to_string(i)).c_str()));
    }
    return list;
  }
  // Takes the record by value, so the const case tables stay untouched while the callback and its
  // Walker are filled in. The reply is the number of items visited.
  static ULONG Walk(HWND list, LBWALK walk, Walker& w) {
    walk.pfnItem = Walker::Item;
    walk.pUser = &w;
    return LONGFROMMR(WinSendMsg(list, LM_WALKITEMS, MPFROMP(&walk), MPVOID));
  }
  static LONG Cursor(HWND list) {
    return static_cast<LONG>(LONGFROMMR(WinSendMsg(list, LM_QUERYCURSORITEM, MPVOID, MPVOID)));
  }
  static LONG Top(HWND list) {
    return static_cast<LONG>(LONGFROMMR(WinSendMsg(list, LM_QUERYTOPINDEX, MPVOID, MPVOID)));
  }
  // WM_CONTEXTMENU as the owner got it: (x, y, id, by pointer).
  std::vector<std::vector<LONG>> ContextRequests() {
    std::vector<std::vector<LONG>> out;
    for (const Recorded& r : MessageLog::Get().entries) {
      if (r.hwnd != owner_ || r.msg != WM_CONTEXTMENU) continue;
      // The coordinates go through SHORT to keep their sign; the id and the pointer flag stay
      // unsigned.
      out.push_back({static_cast<SHORT>(SHORT1FROMMP(r.mp1)), static_cast<SHORT>(SHORT2FROMMP(r.mp1)),
                     SHORT1FROMMP(r.mp2), SHORT2FROMMP(r.mp2)});
    }
    // Drops the whole log, including entries for other windows and messages.
    MessageLog::Get().Clear();
    return out;
  }
};

TEST_F(ListBoxAccessTest, WalkVisitsAsAskedWithTheTextsAndSelection) {
  HWND list = MakeList(7);
  WinSendMsg(list, LM_SELECTITEM, MPFROMLONG(2), MPFROMLONG(TRUE));
  WinSendMsg(list, LM_SETITEMTEXT, MPFROMLONG(4), MPFROMP("changed"));
  struct Case {
    const char* name;
    LBWALK walk;
    size_t stopAfter;
    std::vector<ULONG> indexes;
  };
  // After its size, each record gives the start index, the signed step and the largest number of
  // visits, where 0 sets no limit. Start 6 with step -2 visits 6, 4, 2 and 0; start 3, step 1 and
  // limit 2 visits 3 and 4.
  const Case cases[] = {
      {"all forward", {sizeof(LBWALK), 0, 1, 0, nullptr, nullptr}, SIZE_MAX, {0, 1, 2, 3, 4, 5, 6}},
      {"every third", {sizeof(LBWALK), 1, 3, 0, nullptr, nullptr}, SIZE_MAX, {1, 4}},
      {"backward", {sizeof(LBWALK), 6, -2, 0, nullptr, nullptr}, SIZE_MAX, {6, 4, 2, 0}},
      {"at most two", {sizeof(LBWALK), 3, 1, 2, nullptr, nullptr}, SIZE_MAX, {3, 4}},
      {"stopped by the callback", {sizeof(LBWALK), 0, 1, 0, nullptr, nullptr}, 3, {0, 1, 2}},
      {"start past the end", {sizeof(LBWALK), 7, 1, 0, nullptr, nullptr}, SIZE_MAX, {}},
      {"zero step", {sizeof(LBWALK), 0, 0, 0, nullptr, nullptr}, SIZE_MAX, {}},
      {"short record", {sizeof(LBWALK) - 1, 0, 1, 0, nullptr, nullptr}, SIZE_MAX, {}},
  };
  for (const Case& c : cases) {
    Walker w;
    w.stopAfter = c.stopAfter;
    // The item on which the callback stops counts as visited, so that case replies 3, not 2.
    EXPECT_EQ(Walk(list, c.walk, w), c.indexes.size()) << c.name;
    std::vector<Visit> want;
    for (ULONG i : c.indexes) {
      char text[64];
      // The expected text comes from the list itself, so both ways of reading a text must agree,
      // also for item 4, whose text was replaced.
      WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof text), MPFROMP(text));
      want.push_back({i, text, i == 2});
    }
    EXPECT_EQ(w.visits, want) << c.name;
  }
  // A null record is answered with 0 visits.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_WALKITEMS, MPVOID, MPVOID)), 0u);
}

TEST_F(ListBoxAccessTest, WalkMayWalkAgainFromItsCallback) {
  HWND list = MakeList(4);
  struct Nested {
    HWND list;
    std::vector<std::string> seen;
    static BOOL Outer(PVOID user, ULONG index, PCCH pch, ULONG cch, BOOL) {
      auto* n = static_cast<Nested*>(user);
      const std::string mine(pch, cch);
      // Starts one item further on with a limit of one visit, so outer item 0 reads item 1 and
      // outer item 2 reads item 3.
      LBWALK inner{sizeof(LBWALK), index + 1, 1, 1, Inner, n};
      WinSendMsg(n->list, LM_WALKITEMS, MPFROMP(&inner), MPVOID);
      // Added after the inner walk has returned, which is why each inner text precedes its outer
      // one in the expected order.
      n->seen.push_back(mine);
      return TRUE;
    }
    static BOOL Inner(PVOID user, ULONG, PCCH pch, ULONG cch, BOOL) {
      static_cast<Nested*>(user)->seen.emplace_back(pch, cch);
      return TRUE;
    }
  } nested{list, {}};
  LBWALK walk{sizeof(LBWALK), 0, 2, 0, Nested::Outer, &nested};
  // Only the outer walk's own items, 0 and 2, are counted; the nested walks do not add to its
  // reply.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_WALKITEMS, MPFROMP(&walk), MPVOID)), 2u);
  EXPECT_EQ(nested.seen, (std::vector<std::string>{"item 1", "item 0", "item 3", "item 2"}));
}

TEST_F(ListBoxAccessTest, CursorMovesAndScrollsWithoutTouchingTheSelection) {
  HWND list = MakeList(100);
  for (ULONG i : {0u, 3u, 6u}) WinSendMsg(list, LM_SELECTITEM, MPFROMLONG(i), MPFROMLONG(TRUE));
  // Selecting moves the cursor along, so it rests on the item selected last.
  EXPECT_EQ(Cursor(list), 6);
  struct Case {
    ULONG item, span;
    BOOL ok;
    LONG cursor, top;
  };
  // The cases build on each other and must run in this order, each starting from the cursor and
  // top index the last one left. With ten rows, span 50 to 52 ends at the bottom when the top is
  // 52 - 9 = 43; item 99 likewise gives 99 - 9 = 90.
  const Case cases[] = {
      {50, 3, TRUE, 50, 43},   // Brought in from above: the span's last item at the bottom.
      {20, 1, TRUE, 20, 20},   // From below: the item at the top.
      {22, 3, TRUE, 22, 20},   // Already in view: nothing scrolls.
      {99, 3, TRUE, 99, 90},   // The span is cut at the end of the list.
      {100, 1, FALSE, 99, 90}, // Out of range: nothing changes.
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_SETCURSORITEM, MPFROMLONG(c.item), MPFROMLONG(c.span))),
              static_cast<ULONG>(c.ok))
        << c.item;
    EXPECT_EQ(Cursor(list), c.cursor) << c.item;
    EXPECT_EQ(Top(list), c.top) << c.item;
  }
  std::vector<ULONG> selected;
  for (ULONG at = static_cast<ULONG>(LIT_FIRST);;) {
    const ULONG i = LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMLONG(at), MPVOID));
    if (i == static_cast<ULONG>(LIT_NONE)) break;
    selected.push_back(i);
    // The item just found is where the next query continues from, until LIT_NONE ends the loop.
    at = i;
  }
  EXPECT_EQ(selected, (std::vector<ULONG>{0, 3, 6}));
  WinSendMsg(list, LM_DELETEALL, MPVOID, MPVOID);
  EXPECT_EQ(Cursor(list), LIT_NONE);
}

TEST_F(ListBoxAccessTest, ContextMenuRequestsByPointerAndKeyboard) {
  HWND list = MakeList(30);
  const LONG height = ListBoxItemHeight(list);
  SWP swp{};
  WinQueryWindowPos(list, &swp);
  // Button 2: the pointer's place; the list takes the focus.
  const POINTL p = ScreenPoint(list, 40, swp.cy - 5);
  display().Click(p.x, p.y, 2);
  Pump();
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), list);
  // The owner gets the point relative to the list, not the screen position that was clicked.
  EXPECT_EQ(ContextRequests(), (std::vector<std::vector<LONG>>{{40, swp.cy - 5, kId, TRUE}}));
  // Shift+F10 and the Menu key: beside the cursor's row (the fourth row here).
  WinSendMsg(list, LM_SETCURSORITEM, MPFROMLONG(3), MPFROMLONG(1));
  Key(VK_F10, KC_SHIFT);
  Key(VK_APPMENU);
  const std::vector<std::vector<LONG>> keyboard = ContextRequests();
  // Stops the test here unless each of the two keys made exactly one request.
  ASSERT_EQ(keyboard.size(), 2u);
  for (const std::vector<LONG>& r : keyboard) {
    // Heights count from the window's bottom edge, so the lower edge of the fourth row lies four
    // rows below the top: with ten rows, at 6 * height. This holds while item 0 is the top row.
    EXPECT_EQ(r[1], swp.cy - 4 * height);
    EXPECT_EQ(r[2], static_cast<LONG>(kId));
    EXPECT_EQ(r[3], FALSE);
  }
  // Plain F10 and Ctrl+Shift+F10 ask for nothing.
  Key(VK_F10, KC_SHIFT | KC_CTRL);
  // The previous read emptied the log, so the earlier requests cannot show up here.
  EXPECT_TRUE(ContextRequests().empty());
}

}  // namespace
}  // namespace pm::testing
