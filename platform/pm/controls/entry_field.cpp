// Entry field window procedure: editing keys, selection by keyboard and mouse, the text
// limit, and the window text kept equal to the content after every change.
#include "platform/pm/controls/entry_field.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/pm/controls/control_common.h"
#include "platform/pm/core/metrics.h"
#include "platform/pm/core/window_internal.h"

namespace pm {
namespace {

// With ES_MARGIN the text starts half a character in from the window edge.
constexpr LONG kMarginWidth = metrics::kCharWidth / 2;

bool IsSpace(char c) { return c == ' '; }

// Printable code page 437 bytes; control characters (Tab, Enter, Esc, Backspace) are keys.
bool IsPrintable(USHORT ch) { return ch >= 0x20 && ch <= 0xFF && ch != 0x7F; }

// ---------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------
// How many whole characters the window shows (at least one, so a cursor always has a place).
size_t Columns(HWND hwnd, const EntryFieldState& s) {
  const RECTL r = WindowRect(hwnd);
  const LONG width = r.xRight - r.xLeft - 2 * s.margin;
  return static_cast<size_t>(std::max<LONG>(1, width / metrics::kCharWidth));
}

// The text offset nearest to a window x coordinate: a click on the right half of a
// character puts the cursor after it.
size_t OffsetAt(const EntryFieldState& s, LONG x) {
  const LONG column = std::max<LONG>(0, (x - s.margin + metrics::kCharWidth / 2) / metrics::kCharWidth);
  return std::min(s.firstVisible + static_cast<size_t>(column), s.text.size());
}

// ---------------------------------------------------------------------------
// Upkeep after a change
// ---------------------------------------------------------------------------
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
void OnTyped(HWND hwnd, EntryFieldState& s, char c) {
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
void OnMoveKey(HWND hwnd, EntryFieldState& s, const KeyStroke& k) {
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

MRESULT OnChar(HWND hwnd, EntryFieldState& s, ULONG msg, MPARAM mp1, MPARAM mp2) {
  const KeyStroke k = DecodeKey(mp1, mp2);
  if (!Uses(k)) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  if (k.up()) return MRFROMLONG(TRUE);
  switch (k.key()) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
      OnMoveKey(hwnd, s, k);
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
      OnTyped(hwnd, s, static_cast<char>(k.chr()));
      break;
  }
  return MRFROMLONG(TRUE);
}

// ---------------------------------------------------------------------------
// Mouse
// ---------------------------------------------------------------------------
// A click places the cursor under the pointer (Shift+click extends the selection);
// moving with the button held selects.
MRESULT OnButtonDown(HWND hwnd, EntryFieldState& s, MPARAM mp1, MPARAM mp2) {
  WinSetFocus(HWND_DESKTOP, hwnd);
  const bool extend = (SHORT2FROMMP(mp2) & KC_SHIFT) != 0;
  MoveCursor(s, OffsetAt(s, MousePoint(mp1).x), extend);
  s.selecting = true;
  Refresh(hwnd, s);
  return MRFROMLONG(TRUE);
}

MRESULT OnMouseMove(HWND hwnd, EntryFieldState& s, MPARAM mp1) {
  if (!s.selecting) return MRFROMLONG(FALSE);
  MoveCursor(s, OffsetAt(s, MousePoint(mp1).x), true);
  Refresh(hwnd, s);
  return MRFROMLONG(TRUE);
}

MRESULT OnButtonUp(EntryFieldState& s) {
  s.selecting = false;
  return MRFROMLONG(TRUE);
}

// A double click selects the word under the pointer.
MRESULT OnDoubleClick(HWND hwnd, EntryFieldState& s, MPARAM mp1) {
  const size_t at = OffsetAt(s, MousePoint(mp1).x);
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
// Messages of the program
// ---------------------------------------------------------------------------
MRESULT OnSetFocus(HWND hwnd, EntryFieldState& s, MPARAM mp2) {
  s.hasFocus = LONGFROMMP(mp2) != FALSE;
  if (!s.hasFocus) s.selecting = false;
  WinInvalidateRect(hwnd, nullptr, FALSE);
  NotifyOwner(hwnd, s.hasFocus ? EN_SETFOCUS : EN_KILLFOCUS);
  return MRFROMLONG(0);
}

// WinSetWindowText stored a new text and tells us (mp1: the text); our own stores are ignored.
MRESULT OnSetWindowParams(HWND hwnd, EntryFieldState& s, MPARAM mp1) {
  if (!s.storingText) TakeText(hwnd, s, static_cast<const char*>(PVOIDFROMMP(mp1)));
  return MRFROMLONG(TRUE);
}

// EM_SETSEL: mp1 low the anchor, high the cursor; offsets past the end mean the end.
MRESULT OnSetSel(HWND hwnd, EntryFieldState& s, MPARAM mp1) {
  s.anchor = std::min<size_t>(SHORT1FROMMP(mp1), s.text.size());
  s.cursor = std::min<size_t>(SHORT2FROMMP(mp1), s.text.size());
  Refresh(hwnd, s);
  return MRFROMLONG(TRUE);
}

// A lower limit cuts the content at once; that is the program's change, not the user's.
MRESULT OnSetTextLimit(HWND hwnd, EntryFieldState& s, MPARAM mp1) {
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
MRESULT OnQueryChanged(EntryFieldState& s) {
  const bool changed = s.changed;
  s.changed = false;
  return MRFROMLONG(changed ? TRUE : FALSE);
}

// EM_CLEAR deletes the selection as the user would; it answers whether anything went.
MRESULT OnClear(HWND hwnd, EntryFieldState& s) {
  if (s.readOnly || !DeleteSelection(s)) return MRFROMLONG(FALSE);
  UserEdited(hwnd, s);
  return MRFROMLONG(TRUE);
}

MRESULT OnSetFirstChar(HWND hwnd, EntryFieldState& s, MPARAM mp1) {
  s.firstVisible = std::min<size_t>(SHORT1FROMMP(mp1), s.text.size());
  WinInvalidateRect(hwnd, nullptr, FALSE);
  return MRFROMLONG(TRUE);
}

// EM_SETINSERTMODE (mp1 TRUE: insert) answers the mode before.
MRESULT OnSetInsertMode(HWND hwnd, EntryFieldState& s, MPARAM mp1) {
  const bool old = s.insertMode;
  s.insertMode = SHORT1FROMMP(mp1) != 0;
  WinInvalidateRect(hwnd, nullptr, FALSE);
  return MRFROMLONG(old ? TRUE : FALSE);
}

// EM_SETREADONLY answers whether the field was read-only before; the style bit follows.
MRESULT OnSetReadOnly(HWND hwnd, EntryFieldState& s, MPARAM mp1) {
  const bool old = s.readOnly;
  s.readOnly = SHORT1FROMMP(mp1) != 0;
  const ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
  WinSetWindowULong(hwnd, QWL_STYLE, s.readOnly ? (style | ES_READONLY) : (style & ~ES_READONLY));
  return MRFROMLONG(old ? TRUE : FALSE);
}

MRESULT OnCreate(HWND hwnd, MPARAM mp2) {
  const ControlStart<EntryFieldState> start = StartControl<EntryFieldState>(hwnd, mp2);
  if (start.state == nullptr) return MRFROMLONG(TRUE);
  EntryFieldState& s = *start.state;
  s.readOnly = (start.style & ES_READONLY) != 0;
  s.autoScroll = (start.style & ES_AUTOSCROLL) != 0;
  s.margin = (start.style & ES_MARGIN) != 0 ? kMarginWidth : 0;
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
  if (msg == WM_CREATE) return OnCreate(hwnd, mp2);
  EntryFieldState* s = StateOf<EntryFieldState>(hwnd);
  if (s == nullptr) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_CHAR:
      return OnChar(hwnd, *s, msg, mp1, mp2);
    case WM_BUTTON1DOWN:
      return OnButtonDown(hwnd, *s, mp1, mp2);
    case WM_MOUSEMOVE:
      return OnMouseMove(hwnd, *s, mp1);
    case WM_BUTTON1UP:
      return OnButtonUp(*s);
    case WM_BUTTON1DBLCLK:
      return OnDoubleClick(hwnd, *s, mp1);
    case WM_SETFOCUS:
      return OnSetFocus(hwnd, *s, mp2);
    case WM_SETWINDOWPARAMS:
      return OnSetWindowParams(hwnd, *s, mp1);
    case WM_SIZE:
      Refresh(hwnd, *s);
      return MRFROMLONG(0);
    case EM_SETSEL:
      return OnSetSel(hwnd, *s, mp1);
    case EM_QUERYSEL:
      return MRFROM2SHORT(static_cast<USHORT>(s->SelFirst()), static_cast<USHORT>(s->SelLast()));
    case EM_SETTEXTLIMIT:
      return OnSetTextLimit(hwnd, *s, mp1);
    case EM_QUERYCHANGED:
      return OnQueryChanged(*s);
    case EM_CLEAR:
      return OnClear(hwnd, *s);
    case EM_CUT:
      return MRFROMLONG(Cut(hwnd, *s) ? TRUE : FALSE);
    case EM_COPY:
      return MRFROMLONG(Copy(*s) ? TRUE : FALSE);
    case EM_PASTE:
      return MRFROMLONG(Paste(hwnd, *s) ? TRUE : FALSE);
    case EM_QUERYFIRSTCHAR:
      return MRFROMSHORT(static_cast<USHORT>(s->firstVisible));
    case EM_SETFIRSTCHAR:
      return OnSetFirstChar(hwnd, *s, mp1);
    case EM_QUERYREADONLY:
      return MRFROMLONG(s->readOnly ? TRUE : FALSE);
    case EM_SETREADONLY:
      return OnSetReadOnly(hwnd, *s, mp1);
    case EM_SETINSERTMODE:
      return OnSetInsertMode(hwnd, *s, mp1);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm
