// Conformance of the entry field: editing by injected keys, the text limit, read-only
// fields, selection and scrolling queries, mouse placement, and the owner's notices.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/pm/core/window_internal.h"
#include "platform/pm/core/display.h"
#include "tests/platform/pm/pm_test_fixture.h"

namespace pm::testing {
namespace {

constexpr ULONG kId = 42;
// The owner sits at (100, 100) on the screen, the field at (10, 10) in it: ten cells of
// the owner's fixed-pitch font wide and 20 pixels high.
constexpr LONG kOwnerX = 100, kOwnerY = 100;
constexpr LONG kFieldX = 10, kFieldY = 10, kFieldCy = 20;
constexpr char kFixedFont[] = "8.Courier";

// One keystroke for the display: a virtual key or a character, with modifiers.
struct Stroke {
  USHORT vk;
  char ch;
  USHORT mods;
};
Stroke Vk(USHORT vk, USHORT mods = 0) { return Stroke{vk, 0, mods}; }
Stroke Ch(char ch, USHORT mods = 0) { return Stroke{0, ch, mods}; }
std::vector<Stroke> Typed(std::string_view text) {
  std::vector<Stroke> out;
  for (char c : text) out.push_back(Ch(c));
  return out;
}
std::vector<Stroke> operator+(std::vector<Stroke> a, const std::vector<Stroke>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

using Notice = std::pair<USHORT, USHORT>;  // (control id, notice code)

class EntryFieldTest : public PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    ASSERT_TRUE(WinRegisterClass(hab_, kRecorderClass, RecorderProc, 0, 0));
    owner_ = WinCreateWindow(HWND_DESKTOP, kRecorderClass, "", WS_VISIBLE, kOwnerX, kOwnerY, 400, 300, 0, HWND_TOP,
                             1, nullptr, nullptr);
    ASSERT_NE(owner_, 0u);
    // A fixed-pitch font makes positions whole cells; its width comes from the font itself.
    WinSetPresParam(owner_, PP_FONTNAMESIZE, sizeof kFixedFont, const_cast<char*>(kFixedFont));
    HPS hps = WinGetPS(owner_);
    FONTMETRICS fm{};
    ASSERT_TRUE(GpiQueryFontMetrics(hps, sizeof fm, &fm));
    WinReleasePS(hps);
    ASSERT_EQ(fm.fsType & FM_TYPE_FIXED, FM_TYPE_FIXED);
    cell_ = fm.lAveCharWidth;
    ASSERT_GE(cell_, 6);  // A margin (half a cell, at least 3 pixels) then costs one column.
    MessageLog::Get().Clear();
  }

  HWND Make(const char* text, ULONG style = WS_VISIBLE) {
    HWND ef = WinCreateWindow(owner_, WC_ENTRYFIELD, text, style, kFieldX, kFieldY, 10 * cell_, kFieldCy, owner_,
                              HWND_TOP, kId, nullptr, nullptr);
    EXPECT_NE(ef, 0u);
    return ef;
  }

  // Gives the field the focus (its EN_SETFOCUS is dropped from the log) and presses the keys.
  void Press(HWND ef, const std::vector<Stroke>& keys) {
    WinSetFocus(HWND_DESKTOP, ef);
    MessageLog::Get().Clear();
    for (const Stroke& k : keys) {
      if (k.vk != 0) {
        display().PressKey(k.vk, k.mods);
      } else {
        display().PressChar(k.ch, k.mods);
      }
    }
    Pump();
  }

  // The owner's WM_CONTROL notices since the log was last cleared.
  std::vector<Notice> Notices() const {
    std::vector<Notice> out;
    for (const Recorded& r : MessageLog::Get().entries) {
      if (r.hwnd == owner_ && r.msg == WM_CONTROL) out.emplace_back(SHORT1FROMMP(r.mp1), SHORT2FROMMP(r.mp1));
    }
    return out;
  }
  size_t CountNotices(USHORT code) const {
    size_t n = 0;
    for (const Notice& x : Notices()) n += x.second == code ? 1 : 0;
    return n;
  }

  static std::string Text(HWND hwnd) {
    char buffer[512];
    WinQueryWindowText(hwnd, sizeof buffer, buffer);
    return buffer;
  }
  static std::pair<USHORT, USHORT> Sel(HWND ef) {
    MRESULT r = WinSendMsg(ef, EM_QUERYSEL, MPVOID, MPVOID);
    return {SHORT1FROMMR(r), SHORT2FROMMR(r)};
  }
  static void SetSel(HWND ef, USHORT anchor, USHORT cursor) {
    WinSendMsg(ef, EM_SETSEL, MPFROM2SHORT(anchor, cursor), MPVOID);
  }
  static USHORT FirstChar(HWND ef) { return SHORT1FROMMR(WinSendMsg(ef, EM_QUERYFIRSTCHAR, MPVOID, MPVOID)); }

  // A screen point inside the field, `px` pixels from its left edge.
  static POINTL At(LONG px) { return POINTL{kOwnerX + kFieldX + px, kOwnerY + kFieldY + kFieldCy / 2}; }

  HWND owner_ = 0;
  LONG cell_ = 0;  // Advance of one character in the field's font.
};

// ---------------------------------------------------------------------------
// Editing: initial text and selection, keys -> text, selection, EN_CHANGE count.
// ---------------------------------------------------------------------------
struct EditCase {
  const char* what;
  const char* initial;
  USHORT anchor, cursor;
  std::vector<Stroke> keys;
  const char* text;
  USHORT first, last;
  size_t changes;
};

TEST_F(EntryFieldTest, KeysEditTextAndSelection) {
  const EditCase cases[] = {
      {"typing into an empty field", "", 0, 0, Typed("abc"), "abc", 3, 3, 3},
      {"typing inserts at the cursor", "abcd", 2, 2, {Ch('X')}, "abXcd", 3, 3, 1},
      {"typing replaces the selection", "hello world", 0, 5, {Ch('J')}, "J world", 1, 1, 1},
      {"a backwards selection is replaced too", "hello world", 5, 0, {Ch('J')}, "J world", 1, 1, 1},
      {"Backspace deletes before the cursor", "abc", 3, 3, {Vk(VK_BACKSPACE)}, "ab", 2, 2, 1},
      {"Backspace at the start changes nothing", "abc", 0, 0, {Vk(VK_BACKSPACE)}, "abc", 0, 0, 0},
      {"Backspace deletes the selection", "abcdef", 1, 4, {Vk(VK_BACKSPACE)}, "aef", 1, 1, 1},
      {"Delete deletes after the cursor", "abc", 1, 1, {Vk(VK_DELETE)}, "ac", 1, 1, 1},
      {"Delete at the end changes nothing", "abc", 3, 3, {Vk(VK_DELETE)}, "abc", 3, 3, 0},
      {"Delete deletes the selection", "abcdef", 4, 1, {Vk(VK_DELETE)}, "aef", 1, 1, 1},
      {"End and Home", "abc", 1, 1, {Vk(VK_END)}, "abc", 3, 3, 0},
      {"Home", "abc", 2, 2, {Vk(VK_HOME)}, "abc", 0, 0, 0},
      {"Left and Right stop at the ends", "ab", 0, 0, {Vk(VK_LEFT), Vk(VK_RIGHT), Vk(VK_RIGHT), Vk(VK_RIGHT)}, "ab",
       2, 2, 0},
      {"Shift+Left extends from the anchor", "abcdef", 6, 6, {Vk(VK_LEFT, KC_SHIFT), Vk(VK_LEFT, KC_SHIFT)},
       "abcdef", 4, 6, 0},
      {"Shift+Home then Shift+End swings round the anchor", "abcdef", 3, 3,
       {Vk(VK_HOME, KC_SHIFT), Vk(VK_END, KC_SHIFT)}, "abcdef", 3, 6, 0},
      {"Left collapses a selection to its start", "abcdef", 1, 4, {Vk(VK_LEFT)}, "abcdef", 1, 1, 0},
      {"Right collapses a selection to its end", "abcdef", 4, 1, {Vk(VK_RIGHT)}, "abcdef", 4, 4, 0},
      {"Ctrl+Left goes to word starts", "one two  three", 14, 14, {Vk(VK_LEFT, KC_CTRL), Vk(VK_LEFT, KC_CTRL)},
       "one two  three", 4, 4, 0},
      {"Ctrl+Right goes to the next word", "one two  three", 0, 0, {Vk(VK_RIGHT, KC_CTRL), Vk(VK_RIGHT, KC_CTRL)},
       "one two  three", 9, 9, 0},
      {"Ctrl+Shift+Left selects a word", "one two", 7, 7, {Vk(VK_LEFT, KC_CTRL | KC_SHIFT)}, "one two", 4, 7, 0},
      {"Insert switches to overwrite", "abcd", 1, 1, std::vector{Vk(VK_INSERT)} + Typed("XY"), "aXYd", 3, 3, 2},
      {"overwrite appends at the end", "ab", 2, 2, {Vk(VK_INSERT), Ch('c')}, "abc", 3, 3, 1},
      {"overwrite replaces a selection like insert", "abcd", 1, 3, {Vk(VK_INSERT), Ch('X')}, "aXd", 2, 2, 1},
      {"Insert twice is insert again", "ab", 0, 0, {Vk(VK_INSERT), Vk(VK_INSERT), Ch('X')}, "Xab", 1, 1, 1},
      {"shifted characters are typed", "", 0, 0, {Ch('A', KC_SHIFT), Ch(' ')}, "A ", 2, 2, 2},
      {"code page 437 bytes are typed", "", 0, 0, {Ch('\xE1'), Ch('\x81')}, "\xE1\x81", 2, 2, 2},
      {"Alt and Ctrl characters, Tab, Enter and Esc are not typed", "ab", 2, 2,
       {Ch('x', KC_ALT), Ch('x', KC_CTRL), Vk(VK_TAB), Vk(VK_ENTER), Vk(VK_ESC)}, "ab", 2, 2, 0},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.what);
    HWND ef = Make(c.initial);
    SetSel(ef, c.anchor, c.cursor);
    Press(ef, c.keys);
    EXPECT_EQ(Text(ef), c.text);
    EXPECT_EQ(Sel(ef), std::make_pair(c.first, c.last));
    EXPECT_EQ(CountNotices(EN_CHANGE), c.changes);
    WinDestroyWindow(ef);
  }
}

TEST_F(EntryFieldTest, NoticesFollowFocusAndUserEditsOnly) {
  HWND ef = Make("start");
  HWND other = WinCreateWindow(owner_, kRecorderClass, "", WS_VISIBLE, 200, 10, 50, 20, owner_, HWND_TOP, 7,
                               nullptr, nullptr);
  MessageLog::Get().Clear();
  WinSetFocus(HWND_DESKTOP, ef);
  WinSetWindowText(ef, "by program");  // The program's changes are not notified.
  display().PressChar('x');
  display().PressKey(VK_LEFT);
  display().PressKey(VK_DELETE);
  Pump();
  WinSetFocus(HWND_DESKTOP, other);
  const std::vector<Notice> expected = {
      {kId, EN_SETFOCUS}, {kId, EN_CHANGE}, {kId, EN_CHANGE}, {kId, EN_KILLFOCUS}};
  EXPECT_EQ(Notices(), expected);
  EXPECT_EQ(Text(ef), "by program");  // 'x' typed at the start, then deleted again.
  // The notice carries the field's handle.
  for (const Recorded& r : MessageLog::Get().entries) {
    if (r.msg == WM_CONTROL) {
      EXPECT_EQ(HWNDFROMMP(r.mp2), ef);
    }
  }
}

TEST_F(EntryFieldTest, QueryChangedReportsUserEditsOnceAndNotProgramText) {
  HWND ef = Make("abc");
  auto changed = [&] { return LONGFROMMR(WinSendMsg(ef, EM_QUERYCHANGED, MPVOID, MPVOID)); };
  EXPECT_EQ(changed(), FALSE);
  WinSetWindowText(ef, "new");
  WinSendMsg(ef, EM_SETTEXTLIMIT, MPFROMSHORT(2), MPVOID);
  EXPECT_EQ(changed(), FALSE);
  Press(ef, {Vk(VK_END), Vk(VK_BACKSPACE)});
  EXPECT_EQ(changed(), TRUE);
  EXPECT_EQ(changed(), FALSE);
  // EM_CLEAR is an edit on the user's behalf.
  SetSel(ef, 0, 1);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(ef, EM_CLEAR, MPVOID, MPVOID)), TRUE);
  EXPECT_EQ(Text(ef), "");
  EXPECT_EQ(changed(), TRUE);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(ef, EM_CLEAR, MPVOID, MPVOID)), FALSE);  // Nothing selected.
}

// ---------------------------------------------------------------------------
// Text limit
// ---------------------------------------------------------------------------
TEST_F(EntryFieldTest, TypingPastTheLimitIsRefusedWithOverflowAndBeep) {
  HWND ef = Make("");
  const std::string forty = "0123456789012345678901234567890123456789";
  Press(ef, Typed(forty));
  EXPECT_EQ(Text(ef), forty.substr(0, 32));  // Default limit: 32 characters.
  EXPECT_EQ(CountNotices(EN_CHANGE), 32u);
  EXPECT_EQ(CountNotices(EN_OVERFLOW), 8u);
  EXPECT_EQ(display().Alarms(), std::vector<ULONG>(8, WA_WARNING));
  // A character that replaces a selection fits; so does one more; overwriting a full field
  // works; inserting into it does not.
  SetSel(ef, 0, 2);
  Press(ef, {Ch('A'), Ch('Z'), Vk(VK_INSERT), Ch('B'), Ch('C'), Vk(VK_INSERT), Ch('D')});
  EXPECT_EQ(Text(ef), "AZBC" + forty.substr(4, 28));
  EXPECT_EQ(CountNotices(EN_CHANGE), 4u);
  EXPECT_EQ(CountNotices(EN_OVERFLOW), 1u);
  EXPECT_EQ(display().Alarms().size(), 9u);
}

TEST_F(EntryFieldTest, ProgramTextAndLowerLimitsAreCut) {
  const std::string long40(40, 'x');
  struct Case {
    const char* what;
    int limit;  // -1: keep the default.
    std::string set;
    std::string expected;
  };
  const Case cases[] = {
      {"WinSetWindowText past the default limit", -1, long40, long40.substr(0, 32)},
      {"a raised limit keeps long text", 100, long40, long40},
      {"a limit of zero keeps nothing", 0, "abc", ""},
      {"text at the limit is kept whole", 3, "abc", "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND ef = Make("");
    if (c.limit >= 0) WinSendMsg(ef, EM_SETTEXTLIMIT, MPFROMSHORT(static_cast<USHORT>(c.limit)), MPVOID);
    WinSetWindowText(ef, c.set.c_str());
    EXPECT_EQ(Text(ef), c.expected);
    EXPECT_EQ(WinQueryWindowTextLength(ef), static_cast<LONG>(c.expected.size()));
    WinDestroyWindow(ef);
  }
  // Text given at creation is cut the same way; a lower limit cuts the content at once and
  // keeps the cursor inside it.
  HWND ef = Make(long40.c_str());
  EXPECT_EQ(Text(ef), long40.substr(0, 32));
  SetSel(ef, 32, 32);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(ef, EM_SETTEXTLIMIT, MPFROMSHORT(5), MPVOID)), TRUE);
  EXPECT_EQ(Text(ef), "xxxxx");
  EXPECT_EQ(Sel(ef), std::make_pair(USHORT{5}, USHORT{5}));
  Press(ef, Typed("a"));
  EXPECT_EQ(Text(ef), "xxxxx");
  EXPECT_EQ(CountNotices(EN_CHANGE), 0u);
}

// An owner that answers EN_OVERFLOW by raising the limit gets the character in.
MRESULT RaisingOwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CONTROL && SHORT2FROMMP(mp1) == EN_OVERFLOW) {
    WinSendMsg(HWNDFROMMP(mp2), EM_SETTEXTLIMIT, MPFROMSHORT(4), MPVOID);
    RecorderProc(hwnd, msg, mp1, mp2);
    return MRFROMLONG(TRUE);
  }
  return RecorderProc(hwnd, msg, mp1, mp2);
}

TEST_F(EntryFieldTest, OwnerMayRaiseTheLimitOnOverflow) {
  HWND ef = Make("");
  WinSendMsg(ef, EM_SETTEXTLIMIT, MPFROMSHORT(2), MPVOID);
  WinSubclassWindow(owner_, RaisingOwnerProc);
  Press(ef, Typed("abcde"));
  EXPECT_EQ(Text(ef), "abcd");
  EXPECT_EQ(CountNotices(EN_OVERFLOW), 2u);  // 'c' after raising to 4; 'e' refused at 4.
  EXPECT_EQ(display().Alarms().size(), 1u);
}

// An owner that answers EN_OVERFLOW by destroying the field (and claims to have raised the
// limit): the field stops there, without a beep and without reading its freed state.
MRESULT DestroyingOwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  MRESULT r = RecorderProc(hwnd, msg, mp1, mp2);
  if (msg != WM_CONTROL || SHORT2FROMMP(mp1) != EN_OVERFLOW) return r;
  WinDestroyWindow(HWNDFROMMP(mp2));
  return MRFROMLONG(TRUE);
}

TEST_F(EntryFieldTest, OwnerMayDestroyTheFieldOnOverflow) {
  struct Case {
    const char* what;
    const char* text;  // The field's text before; its limit is 2.
    std::function<void(HWND)> overflow;
  } const cases[] = {
      {"typing", "", [this](HWND ef) { Press(ef, Typed("abc")); }},
      {"pasting", "ab",
       [](HWND ef) {
         SetClipboardText("xyz");
         WinSendMsg(ef, EM_PASTE, MPVOID, MPVOID);
       }},
  };
  WinSubclassWindow(owner_, DestroyingOwnerProc);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND ef = Make(c.text);
    WinSendMsg(ef, EM_SETTEXTLIMIT, MPFROMSHORT(2), MPVOID);
    c.overflow(ef);
    EXPECT_FALSE(WinIsWindow(hab_, ef));
    EXPECT_TRUE(display().Alarms().empty());
  }
}

// ---------------------------------------------------------------------------
// Read-only fields
// ---------------------------------------------------------------------------
TEST_F(EntryFieldTest, ReadOnlyFieldSelectsButNeverEdits) {
  HWND ef = Make("fixed", WS_VISIBLE | ES_READONLY);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(ef, EM_QUERYREADONLY, MPVOID, MPVOID)), TRUE);
  Press(ef, {Vk(VK_END), Vk(VK_LEFT, KC_SHIFT), Vk(VK_LEFT, KC_SHIFT), Ch('x'), Vk(VK_BACKSPACE), Vk(VK_DELETE)});
  EXPECT_EQ(Text(ef), "fixed");
  EXPECT_EQ(Sel(ef), std::make_pair(USHORT{3}, USHORT{5}));
  EXPECT_EQ(LONGFROMMR(WinSendMsg(ef, EM_CLEAR, MPVOID, MPVOID)), FALSE);
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(display().Alarms().empty());
  // Taken back to writable, the same keys edit.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(ef, EM_SETREADONLY, MPFROMSHORT(FALSE), MPVOID)), TRUE);
  EXPECT_EQ(WinQueryWindowULong(ef, QWL_STYLE) & ES_READONLY, 0u);
  Press(ef, {Ch('x')});
  EXPECT_EQ(Text(ef), "fixx");
  // The program may still set the text of a read-only field.
  WinSendMsg(ef, EM_SETREADONLY, MPFROMSHORT(TRUE), MPVOID);
  WinSetWindowText(ef, "other");
  EXPECT_EQ(Text(ef), "other");
}

TEST_F(EntryFieldTest, InsertModeSetByTheProgram) {
  HWND ef = Make("abc");
  EXPECT_EQ(LONGFROMMR(WinSendMsg(ef, EM_SETINSERTMODE, MPFROMSHORT(FALSE), MPVOID)), TRUE);
  Press(ef, {Ch('X')});
  EXPECT_EQ(Text(ef), "Xbc");
  EXPECT_EQ(LONGFROMMR(WinSendMsg(ef, EM_SETINSERTMODE, MPFROMSHORT(TRUE), MPVOID)), FALSE);
  Press(ef, {Ch('Y')});
  EXPECT_EQ(Text(ef), "XYbc");
}

// ---------------------------------------------------------------------------
// Clipboard
// ---------------------------------------------------------------------------
TEST_F(EntryFieldTest, CutCopyAndPasteByKeysAndMessages) {
  struct Case {
    const char* what;
    const char* initial;
    USHORT anchor, cursor;
    std::vector<Stroke> keys;
    ULONG message;  // Sent after the keys; 0 for none.
    const char* text;
    const char* clipboard;
    size_t changes;
  };
  const Case cases[] = {
      {"Ctrl+Insert copies, Shift+Insert pastes", "hello world", 0, 5,
       {Vk(VK_INSERT, KC_CTRL), Vk(VK_END), Vk(VK_INSERT, KC_SHIFT)}, 0, "hello worldhello", "hello", 1},
      {"Shift+Delete cuts", "abcdef", 1, 3, {Vk(VK_DELETE, KC_SHIFT)}, 0, "adef", "bc", 1},
      {"a paste replaces the selection", "abcdef", 4, 1, {Vk(VK_INSERT, KC_SHIFT)}, 0, "aCLIPef", "CLIP", 1},
      {"copy without a selection keeps the clipboard", "abc", 1, 1, {Vk(VK_INSERT, KC_CTRL)}, 0, "abc", "CLIP", 0},
      {"EM_CUT", "abcdef", 0, 2, {}, EM_CUT, "cdef", "ab", 1},
      {"EM_COPY", "abcdef", 2, 4, {}, EM_COPY, "abcdef", "cd", 0},
      {"EM_PASTE", "abc", 3, 3, {}, EM_PASTE, "abcCLIP", "CLIP", 1},
      {"a paste past the limit is refused whole", "0123456789012345678901234567890", 0, 0,
       {Vk(VK_INSERT, KC_SHIFT)}, 0, "0123456789012345678901234567890", "CLIP", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetClipboardText("CLIP");
    HWND ef = Make(c.initial);
    SetSel(ef, c.anchor, c.cursor);
    Press(ef, c.keys);
    if (c.message != 0) WinSendMsg(ef, c.message, MPVOID, MPVOID);
    EXPECT_EQ(Text(ef), c.text);
    EXPECT_EQ(ClipboardText(), c.clipboard);
    EXPECT_EQ(CountNotices(EN_CHANGE), c.changes);
    WinDestroyWindow(ef);
  }
  EXPECT_EQ(display().Alarms().size(), 1u);  // The refused paste.
}

TEST_F(EntryFieldTest, ClipboardIsSharedAndPastesOneLine) {
  HWND a = Make("first");
  HWND b = WinCreateWindow(owner_, WC_ENTRYFIELD, "", WS_VISIBLE, 10, 40, 80, 20, owner_, HWND_TOP, kId + 1,
                           nullptr, nullptr);
  SetSel(a, 0, 0xFFFF);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(a, EM_COPY, MPVOID, MPVOID)), TRUE);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(b, EM_PASTE, MPVOID, MPVOID)), TRUE);
  EXPECT_EQ(Text(b), "first");
  // Only the first line of a longer clipboard text goes into a one-line field.
  SetClipboardText("one\r\ntwo");
  WinSetWindowText(b, "");
  WinSendMsg(b, EM_PASTE, MPVOID, MPVOID);
  EXPECT_EQ(Text(b), "one");
  // A read-only field copies but neither cuts nor pastes.
  WinSendMsg(a, EM_SETREADONLY, MPFROMSHORT(TRUE), MPVOID);
  SetSel(a, 0, 2);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(a, EM_CUT, MPVOID, MPVOID)), FALSE);
  EXPECT_EQ(ClipboardText(), "fi");
  EXPECT_EQ(LONGFROMMR(WinSendMsg(a, EM_PASTE, MPVOID, MPVOID)), FALSE);
  EXPECT_EQ(Text(a), "first");
}

// ---------------------------------------------------------------------------
// Selection messages and scrolling
// ---------------------------------------------------------------------------
TEST_F(EntryFieldTest, SetSelTakesAnchorAndCursorAndClampsToTheText) {
  HWND ef = Make("abcdef");
  struct Case {
    USHORT anchor, cursor;
    std::pair<USHORT, USHORT> sel;
  };
  const Case cases[] = {{1, 4, {1, 4}}, {5, 2, {2, 5}}, {0, 0xFFFF, {0, 6}}, {9, 9, {6, 6}}, {3, 3, {3, 3}}};
  for (const Case& c : cases) {
    SetSel(ef, c.anchor, c.cursor);
    EXPECT_EQ(Sel(ef), c.sel) << c.anchor << "," << c.cursor;
  }
  // The anchor stays where EM_SETSEL put it: Shift+Right extends from the cursor.
  SetSel(ef, 5, 2);
  Press(ef, {Vk(VK_RIGHT, KC_SHIFT)});
  EXPECT_EQ(Sel(ef), std::make_pair(USHORT{3}, USHORT{5}));
  // A program text puts the cursor at the start with nothing selected.
  WinSetWindowText(ef, "xyz");
  EXPECT_EQ(Sel(ef), std::make_pair(USHORT{0}, USHORT{0}));
}

TEST_F(EntryFieldTest, AutoScrollKeepsTheCursorInView) {
  // Ten columns; with ES_MARGIN nine.
  struct Case {
    const char* what;
    ULONG style;
    std::vector<Stroke> keys;
    USHORT firstChar;
  };
  const Case cases[] = {
      {"typing past the right edge", ES_AUTOSCROLL, Typed("abcdefghijklmno"), 6},
      {"Home goes back to the start", ES_AUTOSCROLL, Typed("abcdefghijklmno") + std::vector{Vk(VK_HOME)}, 0},
      {"Home then End", ES_AUTOSCROLL, Typed("abcdefghijklmno") + std::vector{Vk(VK_HOME), Vk(VK_END)}, 6},
      {"Left within the view does not scroll", ES_AUTOSCROLL,
       Typed("abcdefghijklmno") + std::vector{Vk(VK_LEFT), Vk(VK_LEFT)}, 6},
      {"a margin narrows the view", ES_AUTOSCROLL | ES_MARGIN, Typed("abcdefghijklmno"), 7},
      {"without ES_AUTOSCROLL the view stays", 0, Typed("abcdefghijklmno"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND ef = Make("", WS_VISIBLE | c.style);
    Press(ef, c.keys);
    EXPECT_EQ(FirstChar(ef), c.firstChar);
    WinDestroyWindow(ef);
  }
  // EM_SETFIRSTCHAR moves the view, never past the end of the text, and deleting text under
  // the view pulls it back.
  HWND fixed = Make("abcdefghijklmno");
  WinSendMsg(fixed, EM_SETFIRSTCHAR, MPFROMSHORT(10), MPVOID);
  EXPECT_EQ(FirstChar(fixed), 10u);
  WinSendMsg(fixed, EM_SETFIRSTCHAR, MPFROMSHORT(50), MPVOID);
  EXPECT_EQ(FirstChar(fixed), 15u);
  SetSel(fixed, 0, 0xFFFF);
  Press(fixed, {Vk(VK_DELETE)});
  EXPECT_EQ(FirstChar(fixed), 0u);
  WinDestroyWindow(fixed);
  HWND ef = Make("", WS_VISIBLE | ES_AUTOSCROLL);
  // A narrower window scrolls to keep the cursor in view.
  WinSetWindowText(ef, "abcdefghij");
  SetSel(ef, 10, 10);
  EXPECT_EQ(FirstChar(ef), 1u);  // Ten columns: the cursor after the tenth needs one more.
  WinSetWindowPos(ef, 0, 0, 0, 5 * cell_, kFieldCy, SWP_SIZE);
  EXPECT_EQ(FirstChar(ef), 6u);
}

// ---------------------------------------------------------------------------
// Mouse
// ---------------------------------------------------------------------------
TEST_F(EntryFieldTest, ClickPlacesTheCursorUnderThePointer) {
  HWND ef = Make("abcdef", WS_VISIBLE | ES_AUTOSCROLL);
  struct Case {
    const char* what;
    LONG px;  // Pixels from the field's left edge.
    USHORT cursor;
  };
  const LONG middle = 3 * cell_ + cell_ / 2;  // Middle of the fourth character.
  const Case cases[] = {
      {"left half of the fourth character", middle - 1, 3},
      {"right half of the fourth character", middle + 1, 4},
      {"left edge", 0, 0},
      {"beyond the text", 9 * cell_, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    display().Click(At(c.px).x, At(c.px).y);
    Pump();
    EXPECT_EQ(Sel(ef), std::make_pair(c.cursor, c.cursor));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), ef);
  }
  // A scrolled field counts from its first visible character.
  WinSendMsg(ef, EM_SETFIRSTCHAR, MPFROMSHORT(2), MPVOID);
  display().Click(At(cell_ + 1).x, At(cell_ + 1).y);
  Pump();
  EXPECT_EQ(Sel(ef), std::make_pair(USHORT{3}, USHORT{3}));
  WinDestroyWindow(ef);

  // In a proportional font each character has its own advance: after three narrow ones,
  // the halves of a wide one are found where the font puts them.
  HWND prop = Make("iiiWWW", WS_VISIBLE);
  static const char kProportional[] = "10.System Proportional";
  WinSetPresParam(prop, PP_FONTNAMESIZE, sizeof kProportional, const_cast<char*>(kProportional));
  HPS hps = WinGetPS(prop);
  POINTL before[TXTBOX_COUNT] = {}, after[TXTBOX_COUNT] = {};
  ASSERT_TRUE(GpiQueryTextBox(hps, 3, "iii", TXTBOX_COUNT, before));
  ASSERT_TRUE(GpiQueryTextBox(hps, 4, "iiiW", TXTBOX_COUNT, after));
  WinReleasePS(hps);
  const LONG wStart = before[TXTBOX_CONCAT].x, wEnd = after[TXTBOX_CONCAT].x;
  ASSERT_GT(wEnd - wStart, 2 * (wStart / 3)) << "W is wider than i";
  const LONG wMiddle = wStart + (wEnd - wStart) / 2;
  for (const auto& [px, cursor] : {std::pair<LONG, USHORT>{wMiddle - 1, 3}, {wMiddle + 1, 4}}) {
    display().Click(At(px).x, At(px).y);
    Pump();
    EXPECT_EQ(Sel(prop), std::make_pair(cursor, cursor)) << px;
  }
}

TEST_F(EntryFieldTest, DragShiftClickAndDoubleClickSelect) {
  HWND ef = Make("one two three");
  // Drag from the second to the fifth character boundary.
  display().ButtonDown(At(cell_ + 1));
  display().MoveMouse(At(5 * cell_).x, At(5 * cell_).y);
  display().ButtonUp(At(5 * cell_));
  Pump();
  EXPECT_EQ(Sel(ef), std::make_pair(USHORT{1}, USHORT{5}));
  // Shift+click extends from the anchor (the router passes the modifiers in mp2's high word).
  WinSendMsg(ef, WM_BUTTON1DOWN, MPFROM2SHORT(2 * cell_, 10), MPFROM2SHORT(0, KC_SHIFT));
  WinSendMsg(ef, WM_BUTTON1UP, MPFROM2SHORT(2 * cell_, 10), MPVOID);
  EXPECT_EQ(Sel(ef), std::make_pair(USHORT{1}, USHORT{2}));
  // A double click selects the word under the pointer.
  display().DoubleClick(At(4 * cell_ + cell_ / 2).x, At(4 * cell_ + cell_ / 2).y);
  Pump();
  EXPECT_EQ(Sel(ef), std::make_pair(USHORT{4}, USHORT{7}));
}

// ---------------------------------------------------------------------------
// The caret blinks on the system's rate while the field has the focus, shows at once on
// focus, keys and clicks, and runs no timer without the focus.
// ---------------------------------------------------------------------------
TEST_F(EntryFieldTest, CaretBlinksWhileFocusedAndShowsAtOnceOnInput) {
  HWND ef = Make("");
  const auto rate = static_cast<ULONG>(WinQuerySysValue(HWND_DESKTOP, SV_CURSORRATE));
  ASSERT_EQ(rate, 500u);
  const auto ink = static_cast<gfx::Argb>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_WINDOWTEXT, 0));
  // Pixels of the empty field in the text colour: the caret's, or none.
  auto caretPixels = [&] {
    const gfx::Surface shot = RenderWindow(owner_);
    int n = 0;
    for (LONG y = kFieldY; y < kFieldY + kFieldCy; ++y) {
      for (LONG x = kFieldX; x < kFieldX + 10 * cell_; ++x) {
        n += (shot.At(static_cast<int>(x), static_cast<int>(300 - 1 - y)) & 0x00FFFFFFu) == (ink & 0x00FFFFFFu);
      }
    }
    return n;
  };
  auto after = [&](ULONG ms) {
    display().AdvanceTime(ms);
    Pump();
    return caretPixels() > 0;
  };
  Pump();
  EXPECT_EQ(caretPixels(), 0) << "no focus, no caret";
  WinSetFocus(HWND_DESKTOP, ef);
  Pump();
  EXPECT_GT(caretPixels(), 0) << "shown at once on focus";
  EXPECT_TRUE(after(rate - 1));
  EXPECT_FALSE(after(1)) << "off after one period";
  EXPECT_TRUE(after(rate)) << "on again";
  EXPECT_FALSE(after(rate));
  // A key shows it at once, for a whole period.
  display().PressKey(VK_HOME);
  EXPECT_TRUE(after(0)) << "key";
  EXPECT_TRUE(after(rate - 1));
  EXPECT_FALSE(after(1));
  // So does a click.
  display().Click(At(2).x, At(2).y);
  EXPECT_TRUE(after(0)) << "click";
  // Without the focus there is no caret and no timer.
  WinSetFocus(HWND_DESKTOP, owner_);
  EXPECT_FALSE(after(0));
  EXPECT_FALSE(WinStopTimer(hab_, ef, TID_CURSOR)) << "the blink timer stopped with the focus";
  EXPECT_FALSE(after(rate));
  WinSetFocus(HWND_DESKTOP, ef);
  EXPECT_TRUE(after(0)) << "back at once with the focus";
}

}  // namespace
}  // namespace pm::testing
