// Entry field window procedure: editing keys, selection by keyboard and mouse, the text
// limit, and the window text kept equal to the content after every change.
#include "platform/pm/controls/entry_field.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/pm/controls/control_common.h"
#include "platform/pm/controls/control_paint.h"
#include "platform/pm/core/metrics.h"
#include "platform/pm/core/window_internal.h"

namespace pm {
namespace {

// Thickness of the sunk border an ES_MARGIN field draws in its margin.
constexpr LONG kBorderWidth = 2;
// Width of the caret in insert mode.
constexpr LONG kCaretWidth = 2;

bool IsSpace(char c) { return c == ' '; }

// Printable code page 437 bytes; control characters (Tab, Enter, Esc, Backspace) are keys.
bool IsPrintable(USHORT ch) { return ch >= 0x20 && ch <= 0xFF && ch != 0x7F; }

// ---------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------
// Widths are measured in the field's own font; a proportional font gives each
// character its own advance.
LONG Advance(HPS hps, char c) { return MeasureText(hps, std::string_view(&c, 1)); }

LONG TextAreaWidth(HWND hwnd, const EntryFieldState& s) {
  const RECTL r = WindowRect(hwnd);
  return r.xRight - r.xLeft - 2 * s.margin;
}

// How many characters the view shows when the cursor is at its right end: those before
// the cursor that fit with room left for the cursor's own cell (at least one column, so
// a cursor always has a place).
size_t Columns(HWND hwnd, const EntryFieldState& s) {
  MeasureScope space(hwnd);
  const LONG cell = s.cursor < s.text.size() ? Advance(space.hps, s.text[s.cursor]) : QueryTextMetrics(space.hps).aveWidth;
  LONG room = TextAreaWidth(hwnd, s) - cell;
  size_t fit = 0;
  for (size_t i = s.cursor; i > 0 && room >= 0; --i) {
    room -= Advance(space.hps, s.text[i - 1]);
    if (room >= 0) ++fit;
  }
  return fit + 1;
}

// The text offset nearest to a window x coordinate: a click on the right half of a
// character puts the cursor after it.
size_t OffsetAt(HWND hwnd, const EntryFieldState& s, LONG x) {
  MeasureScope space(hwnd);
  LONG at = s.margin;
  size_t i = s.firstVisible;
  for (; i < s.text.size(); ++i) {
    const LONG w = Advance(space.hps, s.text[i]);
    if (x < at + w / 2) break;
    at += w;
  }
  return std::min(i, s.text.size());
}

// ---------------------------------------------------------------------------
// Upkeep after a change
// ---------------------------------------------------------------------------
// The caret blinks on the system's cursor rate while the field has the focus. Any key or
// click shows it at once for a whole period, so it never hides just as the user looks; a
// field without the focus runs no timer, so an idle program sleeps.
void ShowCaretNow(HWND hwnd, EntryFieldState& s) {
  if (!s.hasFocus) return;
  LONG rate = WinQuerySysValue(HWND_DESKTOP, SV_CURSORRATE);
  if (rate <= 0) rate = 500;
  s.caretOn = true;
  WinStartTimer(NULLHANDLE, hwnd, TID_CURSOR, static_cast<ULONG>(rate));
  WinInvalidateRect(hwnd, nullptr, FALSE);
}

// Brings the view to the cursor (ES_AUTOSCROLL) and asks for a repaint.
void Refresh(HWND hwnd, EntryFieldState& s) {
  s.firstVisible = std::min(s.firstVisible, s.text.size());
  if (s.autoScroll) s.firstVisible = ScrollToShow(s.firstVisible, s.cursor, Columns(hwnd, s));
  WinInvalidateRect(hwnd, nullptr, FALSE);
}

// Stores the content as the window text, so that WinQueryWindowText reads it; the notice
// that WinSetWindowText sends back is ours and is ignored.
void StoreText(HWND hwnd, EntryFieldState& s) {
  s.storingText = true;
  WinSetWindowText(hwnd, s.text.c_str());
  s.storingText = false;
}

// The user changed the content: the window text follows and the owner hears EN_CHANGE.
void UserEdited(HWND hwnd, EntryFieldState& s) {
  s.changed = true;
  StoreText(hwnd, s);
  Refresh(hwnd, s);
  NotifyOwner(hwnd, EN_CHANGE);
}

// A content set by the program: cut to the limit, cursor at the start, nothing selected.
void TakeText(HWND hwnd, EntryFieldState& s, const char* text) {
  s.text = text != nullptr ? text : "";
  const bool cut = s.text.size() > s.limit;
  if (cut) s.text.resize(s.limit);
  s.anchor = s.cursor = s.firstVisible = 0;
  if (cut) StoreText(hwnd, s);
  Refresh(hwnd, s);
}

// ---------------------------------------------------------------------------
// Editing (pure state changes; each answers whether the content changed)
// ---------------------------------------------------------------------------
void MoveCursor(EntryFieldState& s, size_t to, bool extend) {
  s.cursor = std::min(to, s.text.size());
  if (!extend) s.anchor = s.cursor;
}

bool DeleteSelection(EntryFieldState& s) {
  if (!s.HasSelection()) return false;
  const size_t first = s.SelFirst();
  s.text.erase(first, s.SelLast() - first);
  s.anchor = s.cursor = first;
  return true;
}

// The length the content would have after typing one character.
size_t LengthAfterTyping(const EntryFieldState& s) {
  const size_t kept = s.text.size() - (s.SelLast() - s.SelFirst());
  const bool overwrites = !s.insertMode && !s.HasSelection() && s.cursor < s.text.size();
  return overwrites ? kept : kept + 1;
}

// Types one character: it replaces the selection, or in overwrite mode the character under
// the cursor. The caller has checked the limit.
void Type(EntryFieldState& s, char c) {
  const bool hadSelection = DeleteSelection(s);
  if (!s.insertMode && !hadSelection && s.cursor < s.text.size()) {
    s.text[s.cursor] = c;
  } else {
    s.text.insert(s.cursor, 1, c);
  }
  s.anchor = ++s.cursor;
}

bool Backspace(EntryFieldState& s) {
  if (DeleteSelection(s)) return true;
  if (s.cursor == 0) return false;
  s.text.erase(--s.cursor, 1);
  s.anchor = s.cursor;
  return true;
}

bool Delete(EntryFieldState& s) {
  if (DeleteSelection(s)) return true;
  if (s.cursor >= s.text.size()) return false;
  s.text.erase(s.cursor, 1);
  return true;
}

// ---------------------------------------------------------------------------
// Clipboard (the anchor block's in-process text)
// ---------------------------------------------------------------------------
// Copies the selection; nothing selected leaves the clipboard as it is.
bool Copy(const EntryFieldState& s) {
  if (!s.HasSelection()) return false;
  SetClipboardText(std::string_view(s.text).substr(s.SelFirst(), s.SelLast() - s.SelFirst()));
  return true;
}

// Cuts the selection; a read-only field only copies it.
bool Cut(HWND hwnd, EntryFieldState& s) {
  if (!Copy(s) || s.readOnly) return false;
  DeleteSelection(s);
  UserEdited(hwnd, s);
  return true;
}

// Whether the field outlived a notice: an owner may destroy it in reply (to EN_OVERFLOW, say),
// and then nothing of it may be touched.
bool Alive(HWND hwnd, const EntryFieldState& s) { return StateOf<EntryFieldState>(hwnd) == &s; }

// Pastes the clipboard's first line over the selection. Like typing, a paste that would
// pass the limit asks the owner (EN_OVERFLOW) and is otherwise refused whole, with a beep.
bool Paste(HWND hwnd, EntryFieldState& s) {
  if (s.readOnly) return false;
  std::string text = ClipboardText();
  text.resize(std::find_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }) -
              text.begin());
  if (text.empty()) return false;
  auto lengthAfter = [&] { return s.text.size() - (s.SelLast() - s.SelFirst()) + text.size(); };
  if (lengthAfter() > s.limit) {
    const bool raised = LONGFROMMR(NotifyOwner(hwnd, EN_OVERFLOW)) != 0;
    if (!Alive(hwnd, s)) return false;
    if (!raised || lengthAfter() > s.limit) {
      WinAlarm(HWND_DESKTOP, WA_WARNING);
      return false;
    }
  }
  DeleteSelection(s);
  s.text.insert(s.cursor, text);
  s.anchor = s.cursor += text.size();
  UserEdited(hwnd, s);
  return true;
}

// ---------------------------------------------------------------------------
// Keyboard
// ---------------------------------------------------------------------------
// A printable character typed by the user. At the limit the owner is asked (EN_OVERFLOW)
// and may raise it; otherwise the character is refused with a warning beep.
void EntryFieldOnTyped(HWND hwnd, EntryFieldState& s, char c) {
  if (s.readOnly) return;
  if (LengthAfterTyping(s) > s.limit) {
    const bool raised = LONGFROMMR(NotifyOwner(hwnd, EN_OVERFLOW)) != 0;
    if (!Alive(hwnd, s)) return;
    if (!raised || LengthAfterTyping(s) > s.limit) {
      WinAlarm(HWND_DESKTOP, WA_WARNING);
      return;
    }
  }
  Type(s, c);
  UserEdited(hwnd, s);
}

// Cursor keys: Shift extends the selection from its anchor; without Shift a selection
// collapses (Left and Right to its near end); Ctrl moves Left and Right by words.
void EntryFieldOnMoveKey(HWND hwnd, EntryFieldState& s, const KeyStroke& k) {
  size_t to = s.cursor;
  switch (k.key()) {
    case VK_HOME: to = 0; break;
    case VK_END: to = s.text.size(); break;
    case VK_LEFT:
      if (k.ctrl()) {
        to = WordLeft(s.text, s.cursor);
      } else if (s.HasSelection() && !k.shift()) {
        to = s.SelFirst();
      } else if (to > 0) {
        --to;
      }
      break;
    case VK_RIGHT:
      if (k.ctrl()) {
        to = WordRight(s.text, s.cursor);
      } else if (s.HasSelection() && !k.shift()) {
        to = s.SelLast();
      } else {
        ++to;
      }
      break;
    default: break;
  }
  MoveCursor(s, to, k.shift());
  Refresh(hwnd, s);
}

// Whether the entry field uses this keystroke; the others go to the parent (dialog keys,
// accelerators, mnemonics with Alt, and the combo box's Up and Down).
bool Uses(const KeyStroke& k) {
  if (k.alt()) return false;
  switch (k.key()) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
    case VK_BACKSPACE:
    case VK_DELETE:
      return true;
    case VK_INSERT:
      return !(k.shift() && k.ctrl());
    default:
      return !k.ctrl() && IsPrintable(k.chr());
  }
}

MRESULT EntryFieldOnChar(HWND hwnd, EntryFieldState& s, ULONG msg, MPARAM mp1, MPARAM mp2) {
  const KeyStroke k = DecodeKey(mp1, mp2);
  if (!Uses(k)) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  if (k.up()) return MRFROMLONG(TRUE);
  ShowCaretNow(hwnd, s);
  switch (k.key()) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
      EntryFieldOnMoveKey(hwnd, s, k);
      break;
    case VK_BACKSPACE:
      if (!s.readOnly && Backspace(s)) UserEdited(hwnd, s);
      break;
    case VK_DELETE:
      // Shift+Delete cuts.
      if (k.shift()) {
        Cut(hwnd, s);
      } else if (!s.readOnly && Delete(s)) {
        UserEdited(hwnd, s);
      }
      break;
    case VK_INSERT:
      // Ctrl+Insert copies, Shift+Insert pastes, Insert alone switches the typing mode.
      if (k.ctrl()) {
        Copy(s);
      } else if (k.shift()) {
        Paste(hwnd, s);
      } else {
        s.insertMode = !s.insertMode;
        WinInvalidateRect(hwnd, nullptr, FALSE);
      }
      break;
    default:
      EntryFieldOnTyped(hwnd, s, static_cast<char>(k.chr()));
      break;
  }
  return MRFROMLONG(TRUE);
}

// ---------------------------------------------------------------------------
// Mouse
// ---------------------------------------------------------------------------
// A click places the cursor under the pointer (Shift+click extends the selection);
// moving with the button held selects.
MRESULT EntryFieldOnButtonDown(HWND hwnd, EntryFieldState& s, MPARAM mp1, MPARAM mp2) {
  WinSetFocus(HWND_DESKTOP, hwnd);
  if (!Alive(hwnd, s)) return MRFROMLONG(TRUE);
  ShowCaretNow(hwnd, s);
  const bool extend = (SHORT2FROMMP(mp2) & KC_SHIFT) != 0;
  MoveCursor(s, OffsetAt(hwnd, s, MousePoint(mp1).x), extend);
  s.selecting = true;
  Refresh(hwnd, s);
  return MRFROMLONG(TRUE);
}

MRESULT EntryFieldOnMouseMove(HWND hwnd, EntryFieldState& s, MPARAM mp1) {
  if (!s.selecting) return MRFROMLONG(FALSE);
  MoveCursor(s, OffsetAt(hwnd, s, MousePoint(mp1).x), true);
  Refresh(hwnd, s);
  return MRFROMLONG(TRUE);
}

MRESULT EntryFieldOnButtonUp(EntryFieldState& s) {
  s.selecting = false;
  return MRFROMLONG(TRUE);
}

// A double click selects the word under the pointer.
MRESULT EntryFieldOnDoubleClick(HWND hwnd, EntryFieldState& s, MPARAM mp1) {
  const size_t at = OffsetAt(hwnd, s, MousePoint(mp1).x);
  size_t first = at;
  while (first > 0 && !IsSpace(s.text[first - 1])) --first;
  size_t last = at;
  while (last < s.text.size() && !IsSpace(s.text[last])) ++last;
  s.anchor = first;
  s.cursor = last;
  Refresh(hwnd, s);
  return MRFROMLONG(TRUE);
}

// ---------------------------------------------------------------------------
// Paint
// ---------------------------------------------------------------------------
// The field: white, with a sunk border in the margin of an ES_MARGIN field; the visible
// text from `firstVisible`, the selection highlighted; with the focus, in the shown phase
// of its blink, the caret: a bar in insert mode, a block in overwrite mode.
MRESULT EntryFieldOnPaint(HWND hwnd, const EntryFieldState& s) {
  PaintScope paint(hwnd);
  if (paint.hps == NULLHANDLE) return MRFROMLONG(0);
  const HPS hps = paint.hps;
  const RECTL r = WindowRect(hwnd);
  const bool enabled = WinIsWindowEnabled(hwnd) != FALSE;
  WinFillRect(hps, &r, SYSCLR_ENTRYFIELD);
  if (s.margin > 0) DrawBevel(hps, r, kBorderWidth, false);
  const RECTL area = Inset(r, s.margin, std::min(s.margin, kBorderWidth));
  const TextMetrics m = QueryTextMetrics(hps);
  const LONG baseline = area.yBottom + (area.yTop - area.yBottom - m.Height()) / 2 + m.descent;
  const size_t first = std::min(s.firstVisible, s.text.size());
  LONG x = area.xLeft;
  LONG caretX = area.xLeft;
  // Runs of unselected and selected text, each drawn in its colours and clipped to the area.
  auto run = [&](size_t from, size_t to, bool selected) {
    if (from >= to) return;
    const std::string_view part(s.text.data() + from, to - from);
    const LONG w = MeasureText(hps, part);
    RECTL box{x, area.yBottom, std::min(x + w, area.xRight), area.yTop};
    if (box.xLeft < area.xRight) {
      if (selected) WinFillRect(hps, &box, SYSCLR_HILITEBACKGROUND);
      RECTL textBox{x, baseline - m.descent, area.xRight, baseline + m.ascent};
      const LONG fore = !enabled ? SYSCLR_MENUDISABLEDTEXT : selected ? SYSCLR_HILITEFOREGROUND : SYSCLR_WINDOWTEXT;
      WinDrawText(hps, static_cast<LONG>(part.size()), part.data(), &textBox, fore, 0, DT_LEFT | DT_TOP);
    }
    x += w;
  };
  const size_t selFirst = std::max(first, s.SelFirst());
  const size_t selLast = std::max(first, s.SelLast());
  run(first, std::min(selFirst, s.text.size()), false);
  run(selFirst, selLast, s.HasSelection());
  run(selLast, s.text.size(), false);
  if (s.hasFocus && s.caretOn && s.cursor >= first) {
    caretX = area.xLeft + MeasureText(hps, std::string_view(s.text.data() + first, s.cursor - first));
    const LONG width = (!s.insertMode && s.cursor < s.text.size()) ? Advance(hps, s.text[s.cursor]) : kCaretWidth;
    const RECTL caret{caretX, baseline - m.descent, std::min(caretX + width, area.xRight), baseline + m.ascent};
    if (caret.xLeft < area.xRight) WinFillRect(hps, &caret, SYSCLR_WINDOWTEXT);
  }
  return MRFROMLONG(0);
}

// ---------------------------------------------------------------------------
// Messages of the program
// ---------------------------------------------------------------------------
MRESULT EntryFieldOnSetFocus(HWND hwnd, EntryFieldState& s, MPARAM mp2) {
  s.hasFocus = LONGFROMMP(mp2) != FALSE;
  if (s.hasFocus) {
    ShowCaretNow(hwnd, s);
  } else {
    s.selecting = false;
    s.caretOn = false;
    WinStopTimer(NULLHANDLE, hwnd, TID_CURSOR);
  }
  WinInvalidateRect(hwnd, nullptr, FALSE);
  NotifyOwner(hwnd, s.hasFocus ? EN_SETFOCUS : EN_KILLFOCUS);
  return MRFROMLONG(0);
}

// The blink timer turns the caret on and off; a field that lost the focus stops it.
MRESULT EntryFieldOnTimer(HWND hwnd, EntryFieldState& s, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (LONGFROMMP(mp1) != TID_CURSOR) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  if (!s.hasFocus) {
    WinStopTimer(NULLHANDLE, hwnd, TID_CURSOR);
    return MRFROMLONG(0);
  }
  s.caretOn = !s.caretOn;
  WinInvalidateRect(hwnd, nullptr, FALSE);
  return MRFROMLONG(0);
}

// WinSetWindowText stored a new text and tells us (mp1: the text); our own stores are ignored.
MRESULT EntryFieldOnSetWindowParams(HWND hwnd, EntryFieldState& s, MPARAM mp1) {
  if (!s.storingText) TakeText(hwnd, s, static_cast<const char*>(PVOIDFROMMP(mp1)));
  return MRFROMLONG(TRUE);
}

// EM_SETSEL: mp1 low the anchor, high the cursor; offsets past the end mean the end.
MRESULT EntryFieldOnSetSel(HWND hwnd, EntryFieldState& s, MPARAM mp1) {
  s.anchor = std::min<size_t>(SHORT1FROMMP(mp1), s.text.size());
  s.cursor = std::min<size_t>(SHORT2FROMMP(mp1), s.text.size());
  Refresh(hwnd, s);
  return MRFROMLONG(TRUE);
}

// A lower limit cuts the content at once; that is the program's change, not the user's.
MRESULT EntryFieldOnSetTextLimit(HWND hwnd, EntryFieldState& s, MPARAM mp1) {
  s.limit = SHORT1FROMMP(mp1);
  if (s.text.size() > s.limit) {
    s.text.resize(s.limit);
    MoveCursor(s, s.cursor, true);
    s.anchor = std::min(s.anchor, s.text.size());
    StoreText(hwnd, s);
    Refresh(hwnd, s);
  }
  return MRFROMLONG(TRUE);
}

// EM_QUERYCHANGED answers whether the user edited since the last query, and starts afresh.
MRESULT EntryFieldOnQueryChanged(EntryFieldState& s) {
  const bool changed = s.changed;
  s.changed = false;
  return MRFROMLONG(changed ? TRUE : FALSE);
}

// EM_CLEAR deletes the selection as the user would; it answers whether anything went.
MRESULT EntryFieldOnClear(HWND hwnd, EntryFieldState& s) {
  if (s.readOnly || !DeleteSelection(s)) return MRFROMLONG(FALSE);
  UserEdited(hwnd, s);
  return MRFROMLONG(TRUE);
}

MRESULT EntryFieldOnSetFirstChar(HWND hwnd, EntryFieldState& s, MPARAM mp1) {
  s.firstVisible = std::min<size_t>(SHORT1FROMMP(mp1), s.text.size());
  WinInvalidateRect(hwnd, nullptr, FALSE);
  return MRFROMLONG(TRUE);
}

// EM_SETINSERTMODE (mp1 TRUE: insert) answers the mode before.
MRESULT EntryFieldOnSetInsertMode(HWND hwnd, EntryFieldState& s, MPARAM mp1) {
  const bool old = s.insertMode;
  s.insertMode = SHORT1FROMMP(mp1) != 0;
  WinInvalidateRect(hwnd, nullptr, FALSE);
  return MRFROMLONG(old ? TRUE : FALSE);
}

// EM_SETREADONLY answers whether the field was read-only before; the style bit follows.
MRESULT EntryFieldOnSetReadOnly(HWND hwnd, EntryFieldState& s, MPARAM mp1) {
  const bool old = s.readOnly;
  s.readOnly = SHORT1FROMMP(mp1) != 0;
  const ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
  WinSetWindowULong(hwnd, QWL_STYLE, s.readOnly ? (style | ES_READONLY) : (style & ~ES_READONLY));
  return MRFROMLONG(old ? TRUE : FALSE);
}

MRESULT EntryFieldOnCreate(HWND hwnd, MPARAM mp2) {
  const ControlStart<EntryFieldState> start = StartControl<EntryFieldState>(hwnd, mp2);
  if (start.state == nullptr) return MRFROMLONG(TRUE);
  EntryFieldState& s = *start.state;
  s.readOnly = (start.style & ES_READONLY) != 0;
  s.autoScroll = (start.style & ES_AUTOSCROLL) != 0;
  // With ES_MARGIN the text starts half an average character in from the window edge.
  if ((start.style & ES_MARGIN) != 0) {
    MeasureScope space(hwnd);
    s.margin = std::max(kBorderWidth + 1, QueryTextMetrics(space.hps).aveWidth / 2);
  }
  TakeText(hwnd, s, start.cs != nullptr ? start.cs->pszText : nullptr);
  return MRFROMLONG(FALSE);
}

}  // namespace

size_t WordLeft(const std::string& text, size_t pos) {
  pos = std::min(pos, text.size());
  while (pos > 0 && IsSpace(text[pos - 1])) --pos;
  while (pos > 0 && !IsSpace(text[pos - 1])) --pos;
  return pos;
}

size_t WordRight(const std::string& text, size_t pos) {
  while (pos < text.size() && !IsSpace(text[pos])) ++pos;
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
  return std::min(pos, text.size());
}

size_t ScrollToShow(size_t firstVisible, size_t cursor, size_t columns) {
  columns = std::max<size_t>(1, columns);
  if (cursor < firstVisible) return cursor;
  // The cursor needs a column of its own: at the right edge the view moves on.
  if (cursor >= firstVisible + columns) return cursor - columns + 1;
  return firstVisible;
}

MRESULT EntryFieldProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CREATE) return EntryFieldOnCreate(hwnd, mp2);
  EntryFieldState* s = StateOf<EntryFieldState>(hwnd);
  if (s == nullptr) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_CHAR:
      return EntryFieldOnChar(hwnd, *s, msg, mp1, mp2);
    case WM_BUTTON1DOWN:
      return EntryFieldOnButtonDown(hwnd, *s, mp1, mp2);
    case WM_MOUSEMOVE:
      return EntryFieldOnMouseMove(hwnd, *s, mp1);
    case WM_BUTTON1UP:
      return EntryFieldOnButtonUp(*s);
    case WM_BUTTON1DBLCLK:
      return EntryFieldOnDoubleClick(hwnd, *s, mp1);
    case WM_SETFOCUS:
      return EntryFieldOnSetFocus(hwnd, *s, mp2);
    case WM_TIMER:
      return EntryFieldOnTimer(hwnd, *s, msg, mp1, mp2);
    case WM_SETWINDOWPARAMS:
      return EntryFieldOnSetWindowParams(hwnd, *s, mp1);
    case WM_SIZE:
      Refresh(hwnd, *s);
      return MRFROMLONG(0);
    case WM_PAINT:
      return EntryFieldOnPaint(hwnd, *s);
    case WM_ENABLE:
      WinInvalidateRect(hwnd, nullptr, FALSE);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case EM_SETSEL:
      return EntryFieldOnSetSel(hwnd, *s, mp1);
    case EM_QUERYSEL:
      return MRFROM2SHORT(static_cast<USHORT>(s->SelFirst()), static_cast<USHORT>(s->SelLast()));
    case EM_SETTEXTLIMIT:
      return EntryFieldOnSetTextLimit(hwnd, *s, mp1);
    case EM_QUERYCHANGED:
      return EntryFieldOnQueryChanged(*s);
    case EM_CLEAR:
      return EntryFieldOnClear(hwnd, *s);
    case EM_CUT:
      return MRFROMLONG(Cut(hwnd, *s) ? TRUE : FALSE);
    case EM_COPY:
      return MRFROMLONG(Copy(*s) ? TRUE : FALSE);
    case EM_PASTE:
      return MRFROMLONG(Paste(hwnd, *s) ? TRUE : FALSE);
    case EM_QUERYFIRSTCHAR:
      return MRFROMSHORT(static_cast<USHORT>(s->firstVisible));
    case EM_SETFIRSTCHAR:
      return EntryFieldOnSetFirstChar(hwnd, *s, mp1);
    case EM_QUERYREADONLY:
      return MRFROMLONG(s->readOnly ? TRUE : FALSE);
    case EM_SETREADONLY:
      return EntryFieldOnSetReadOnly(hwnd, *s, mp1);
    case EM_SETINSERTMODE:
      return EntryFieldOnSetInsertMode(hwnd, *s, mp1);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm
