// List box window procedure: the LM_* messages over the item store, selection by
// keyboard and mouse, scrolling. Insertions only mark the window dirty.
#include "platform/pm/controls/list_box.h"

#include <algorithm>
#include <cstring>

#include "platform/text/cp437.h"
#include "platform/pm/controls/control_common.h"
#include "platform/pm/controls/control_paint.h"
#include "platform/pm/controls/list_box_walk.h"
#include "platform/pm/core/window_internal.h"
#include "platform/pm/core/window_table.h"

namespace pm {
namespace {

constexpr size_t npos = ListBoxItems::npos;
// Window ids of the list box's own scroll bars (children, not dialog items).
constexpr USHORT kVScrollId = FID_VERTSCROLL;
constexpr USHORT kHScrollId = FID_HORZSCROLL;
// Scroll bar positions are 16-bit; longer lists are scaled onto this range, rounding
// both ways so that a position read back from the bar maps to the same top index.
constexpr size_t kMaxBarPos = 32767;

ListBoxState* State(HWND hwnd) { return StateOf<ListBoxState>(hwnd); }

// The position argument of LM_INSERTITEM. LIT_END and the sorted insertions arrive
// as 16-bit values (0xFFFF, 0xFFFE, 0xFFFD) or as full 32-bit ones; any other value is
// an index, so positions 65533 to 65535 can only be given as their sorted meaning.
LONG InsertPosition(MPARAM mp) {
  const ULONG v = LONGFROMMP(mp);
  if (v >= 0xFFFD && v <= 0xFFFF) return static_cast<SHORT>(v);
  return static_cast<LONG>(v);
}

// Whether the position is LIT_END in either form; the same as InsertPosition(mp) == LIT_END
// in two comparisons, for the position of every line of a listing.
bool IsEndPosition(MPARAM mp) {
  const ULONG v = LONGFROMMP(mp);
  return v == 0xFFFF || v == static_cast<ULONG>(LIT_END);
}

MRESULT IndexResult(size_t i) { return MRFROMLONG(i == npos ? static_cast<ULONG>(LIT_NONE) : static_cast<ULONG>(i)); }

// ---------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------
// Measures the font once; a font change clears the measures (WM_PRESPARAMCHANGED).
void EnsureMeasured(HWND hwnd, ListBoxState& s) {
  if (s.itemHeight > 0) return;
  MeasureScope space(hwnd);
  const TextMetrics m = QueryTextMetrics(space.hps);
  s.itemHeight = std::max<LONG>(1, m.Height());
  s.charWidth = std::max<LONG>(1, m.maxWidth);
  s.ascent = m.ascent;
}

LONG ItemHeight(HWND hwnd, ListBoxState& s) {
  EnsureMeasured(hwnd, s);
  return s.itemHeight;
}

LONG CharWidth(HWND hwnd, ListBoxState& s) {
  EnsureMeasured(hwnd, s);
  return s.charWidth;
}

struct Area {
  LONG cx, cy;  // Size of the item area (the window less its scroll bars).
  LONG windowCy;
};

Area ItemArea(HWND hwnd, const ListBoxState& s) {
  const RECTL r = WindowRect(hwnd);
  Area a{r.xRight - r.xLeft, r.yTop - r.yBottom, r.yTop - r.yBottom};
  a.cx -= WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL);
  if (s.horzScroll) a.cy -= WinQuerySysValue(HWND_DESKTOP, SV_CYHSCROLL);
  a.cx = std::max<LONG>(0, a.cx);
  a.cy = std::max<LONG>(0, a.cy);
  return a;
}

size_t VisibleRows(HWND hwnd, ListBoxState& s) {
  return std::max<size_t>(1, static_cast<size_t>(ItemArea(hwnd, s).cy / ItemHeight(hwnd, s)));
}

size_t MaxTop(HWND hwnd, ListBoxState& s) {
  const size_t rows = VisibleRows(hwnd, s);
  return s.items.Count() > rows ? s.items.Count() - rows : 0;
}

LONG MaxXScroll(HWND hwnd, ListBoxState& s) {
  const LONG textWidth = static_cast<LONG>(std::min<size_t>(s.items.MaxTextLength(), 0x7FFFFF)) * CharWidth(hwnd, s);
  return std::max<LONG>(0, textWidth - ItemArea(hwnd, s).cx);
}

USHORT ToBarPos(size_t value, size_t max) {
  if (max <= kMaxBarPos) return static_cast<USHORT>(value);
  return static_cast<USHORT>((static_cast<unsigned __int128>(value) * kMaxBarPos + max / 2) / max);
}

size_t FromBarPos(SHORT pos, size_t max) {
  const size_t p = static_cast<size_t>(std::max<SHORT>(0, pos));
  if (max <= kMaxBarPos) return std::min(p, max);
  return static_cast<size_t>((static_cast<unsigned __int128>(p) * max + kMaxBarPos / 2) / kMaxBarPos);
}

// ---------------------------------------------------------------------------
// Repaint and scroll bar upkeep
// ---------------------------------------------------------------------------
void MarkDirty(HWND hwnd, ListBoxState& s) {
  s.scrollBarsStale = true;
  s.viewEndKnown = false;
  if (s.dirty) return;
  s.dirty = true;
  WinInvalidateRect(hwnd, nullptr, FALSE);
}

// The first item below the view, measured once for each top, size and font.
size_t ViewEnd(HWND hwnd, ListBoxState& s) {
  if (!s.viewEndKnown) {
    s.viewEnd = s.top + VisibleRows(hwnd, s) + 1;
    s.viewEndKnown = true;
  }
  return s.viewEnd;
}

// A change of the items from `index` on. In view, or above it where it moves the rows in
// view, it needs a repaint. Below the view only the scroll bars change: one pixel of the
// item area is invalidated so that the coming paint brings them up to date, and the rows
// in view keep their pixels. A long listing thus costs one repaint, not one per batch.
[[gnu::noinline]] void MarkChangedFromSlowly(HWND hwnd, ListBoxState& s, size_t index) {
  if (s.dirty) {
    s.scrollBarsStale = true;
    return;
  }
  if (index < ViewEnd(hwnd, s)) {
    MarkDirty(hwnd, s);
    return;
  }
  s.scrollBarsStale = true;
  if (s.barsPending) return;
  const Area a = ItemArea(hwnd, s);
  if (a.cx <= 0 || a.cy <= 0) {
    // No item area, no pixel of it: the whole window then.
    MarkDirty(hwnd, s);
    return;
  }
  s.barsPending = true;
  const RECTL pixel{0, a.windowCy - a.cy, 1, a.windowCy - a.cy + 1};
  WinInvalidateRect(hwnd, &pixel, FALSE);
}

// The usual case of a long fill answered inline: the list is already to be repainted, or
// the change lies below a measured view whose scroll bars are already to be brought up
// to date.
inline void MarkChangedFrom(HWND hwnd, ListBoxState& s, size_t index) {
  if (s.dirty || (s.barsPending && s.viewEndKnown && index >= s.viewEnd)) {
    s.scrollBarsStale = true;
    return;
  }
  MarkChangedFromSlowly(hwnd, s, index);
}

void SyncScrollBars(HWND hwnd, ListBoxState& s) {
  s.scrollBarsStale = false;
  const size_t maxTop = MaxTop(hwnd, s);
  if (s.top > maxTop) {
    s.top = maxTop;
    s.viewEndKnown = false;
  }
  const size_t rows = VisibleRows(hwnd, s);
  WinSendMsg(s.hwndVScroll, SBM_SETSCROLLBAR, MPFROMSHORT(ToBarPos(s.top, maxTop)),
             MPFROM2SHORT(0, ToBarPos(maxTop, maxTop)));
  const size_t count = std::max<size_t>(s.items.Count(), 1);
  WinSendMsg(s.hwndVScroll, SBM_SETTHUMBSIZE,
             MPFROM2SHORT(ToBarPos(std::min(rows, count), count), ToBarPos(count, count)), MPVOID);
  if (s.hwndHScroll != NULLHANDLE) {
    const LONG maxX = MaxXScroll(hwnd, s);
    s.xScroll = std::clamp<LONG>(s.xScroll, 0, maxX);
    WinSendMsg(s.hwndHScroll, SBM_SETSCROLLBAR, MPFROMSHORT(ToBarPos(s.xScroll, maxX)),
               MPFROM2SHORT(0, ToBarPos(maxX, maxX)));
    const LONG width = std::max<LONG>(1, ItemArea(hwnd, s).cx);
    const LONG full = std::max<LONG>(width, maxX + width);
    WinSendMsg(s.hwndHScroll, SBM_SETTHUMBSIZE,
               MPFROM2SHORT(ToBarPos(width, full), ToBarPos(full, full)), MPVOID);
  }
}

void SyncIfStale(HWND hwnd, ListBoxState& s) {
  if (s.scrollBarsStale) SyncScrollBars(hwnd, s);
}

void SetTop(HWND hwnd, ListBoxState& s, size_t top) {
  top = std::min(top, MaxTop(hwnd, s));
  if (top == s.top) return;
  s.top = top;
  MarkDirty(hwnd, s);
  SyncScrollBars(hwnd, s);
}

void SetXScroll(HWND hwnd, ListBoxState& s, LONG x) {
  x = std::clamp<LONG>(x, 0, MaxXScroll(hwnd, s));
  if (x == s.xScroll) return;
  s.xScroll = x;
  MarkDirty(hwnd, s);
  SyncScrollBars(hwnd, s);
}

void EnsureVisible(HWND hwnd, ListBoxState& s, size_t i) {
  const size_t rows = VisibleRows(hwnd, s);
  if (i < s.top) {
    SetTop(hwnd, s, i);
  } else if (i >= s.top + rows) {
    SetTop(hwnd, s, i + 1 - rows);
  }
}

void PlaceScrollBars(HWND hwnd, const ListBoxState& s) {
  const RECTL r = WindowRect(hwnd);
  const LONG cx = r.xRight - r.xLeft;
  const LONG cy = r.yTop - r.yBottom;
  const LONG vbar = WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL);
  const LONG hbar = s.horzScroll ? WinQuerySysValue(HWND_DESKTOP, SV_CYHSCROLL) : 0;
  WinSetWindowPos(s.hwndVScroll, NULLHANDLE, std::max<LONG>(0, cx - vbar), hbar, vbar, std::max<LONG>(0, cy - hbar),
                  SWP_MOVE | SWP_SIZE);
  if (s.hwndHScroll != NULLHANDLE) {
    WinSetWindowPos(s.hwndHScroll, NULLHANDLE, 0, 0, std::max<LONG>(0, cx - vbar), hbar, SWP_MOVE | SWP_SIZE);
  }
}

// ---------------------------------------------------------------------------
// Selection
// ---------------------------------------------------------------------------
// Selects or deselects item i; in single selection the previous item loses it.
// Returns whether anything changed.
inline bool Select(ListBoxState& s, size_t i, bool on) {
  if (i >= s.items.Count()) return false;
  if (s.items.IsSelected(i) == on) return false;
  if (!s.multiple) {
    if (on && s.selected != npos) s.items.SetSelected(s.selected, false);
    s.selected = on ? i : npos;
  }
  s.items.SetSelected(i, on);
  return true;
}

void DeselectAll(ListBoxState& s) {
  if (!s.multiple) {
    if (s.selected != npos) s.items.SetSelected(s.selected, false);
    s.selected = npos;
    return;
  }
  for (size_t i = s.items.NextSelected(0); i != npos; i = s.items.NextSelected(i + 1)) s.items.SetSelected(i, false);
}

// What a user's choice of item i does: single selection selects it, multiple
// selection toggles it. The owner hears of it with LN_SELECT.
void ChooseByUser(HWND hwnd, ListBoxState& s, size_t i, bool toggle) {
  s.cursor = i;
  if (s.multiple && toggle) {
    Select(s, i, !s.items.IsSelected(i));
  } else if (!s.multiple) {
    Select(s, i, true);
  }
  EnsureVisible(hwnd, s, i);
  MarkDirty(hwnd, s);
  NotifyOwner(hwnd, LN_SELECT);
}

// ---------------------------------------------------------------------------
// LM_* messages
// ---------------------------------------------------------------------------
// The position a sorted insertion goes to: after every item that sorts before or
// equal to the text (ascending), or after every item that sorts after or equal (descending).
size_t SortedPosition(const ListBoxState& s, std::string_view text, bool ascending) {
  auto less = [](std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t k = 0; k < n; ++k) {
      const unsigned char x = FoldCase(static_cast<unsigned char>(a[k]));
      const unsigned char y = FoldCase(static_cast<unsigned char>(b[k]));
      if (x != y) return x < y;
    }
    return a.size() < b.size();
  };
  size_t lo = 0, hi = s.items.Count();
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    const std::string_view item = s.items.Text(mid);
    const bool goesAfter = ascending ? !less(text, item) : !less(item, text);
    if (goesAfter) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

// LIT_END, where a listing puts every line: no position to find, no item moves, and the
// notice of change is usually no more than the scroll bars' flag.
[[gnu::noinline]] MRESULT ListBoxOnAppendItem(HWND hwnd, ListBoxState& s, const char* text) {
  const size_t index = s.items.Append(std::string_view(text, std::strlen(text)));
  if (index == npos) return MRFROMLONG(static_cast<ULONG>(LIT_MEMERROR));
  MarkChangedFrom(hwnd, s, index);
  return MRFROMLONG(static_cast<ULONG>(index));
}

// An insertion at an index or in sorted order; any other negative position is refused.
[[gnu::noinline]] MRESULT ListBoxOnInsertAt(HWND hwnd, ListBoxState& s, LONG where, const char* text) {
  const std::string_view view(text, std::strlen(text));
  size_t pos = npos;
  if (where == LIT_SORTASCENDING || where == LIT_SORTDESCENDING) {
    pos = SortedPosition(s, view, where == LIT_SORTASCENDING);
  } else if (where >= 0) {
    pos = static_cast<size_t>(where);
  } else {
    return MRFROMLONG(static_cast<ULONG>(LIT_ERROR));
  }
  const size_t index = s.items.Insert(pos, view);
  if (index == npos) return MRFROMLONG(static_cast<ULONG>(LIT_MEMERROR));
  if (index < s.items.Count() - 1) {
    // Items behind the new one moved down by one.
    if (s.selected != npos && s.selected >= index) ++s.selected;
    if (s.cursor != npos && s.cursor >= index) ++s.cursor;
  }
  MarkChangedFrom(hwnd, s, index);
  return MRFROMLONG(static_cast<ULONG>(index));
}

// Tells the forms of the position apart and passes on, keeping nothing of its own.
inline MRESULT ListBoxOnInsertItem(HWND hwnd, ListBoxState& s, MPARAM mp1, MPARAM mp2) {
  const char* text = static_cast<const char*>(PVOIDFROMMP(mp2));
  if (text == nullptr) return MRFROMLONG(static_cast<ULONG>(LIT_ERROR));
  if (IsEndPosition(mp1)) return ListBoxOnAppendItem(hwnd, s, text);
  return ListBoxOnInsertAt(hwnd, s, InsertPosition(mp1), text);
}

[[gnu::noinline]] MRESULT ListBoxOnDeselectAll(HWND hwnd, ListBoxState& s) {
  DeselectAll(s);
  MarkDirty(hwnd, s);
  return MRFROMLONG(TRUE);
}

// The selection of one item, which a listing sends for a third of its lines: the walk
// over the whole selection is apart, so that this one keeps little across its calls.
[[gnu::noinline]] MRESULT ListBoxOnSelectItem(HWND hwnd, ListBoxState& s, MPARAM mp1, MPARAM mp2) {
  const ULONG raw = LONGFROMMP(mp1);
  const bool on = SHORT1FROMMP(mp2) != 0;
  // A full 32-bit LIT_NONE with FALSE deselects everything; a 16-bit 0xFFFF is an
  // index, because listings pass the indexes that insertions return.
  if (raw == static_cast<ULONG>(LIT_NONE)) return on ? MRFROMLONG(FALSE) : ListBoxOnDeselectAll(hwnd, s);
  const size_t i = raw;
  if (i >= s.items.Count()) return MRFROMLONG(FALSE);
  const size_t cursorBefore = s.cursor;
  if (Select(s, i, on)) {
    if (on) s.cursor = i;
    // Single selection also clears the item selected before, wherever it stands; a moved
    // cursor changes the row it leaves.
    const size_t from = !s.multiple ? 0 : on && cursorBefore != npos ? std::min(i, cursorBefore) : i;
    MarkChangedFrom(hwnd, s, from);
    NotifyOwner(hwnd, LN_SELECT);
  }
  return MRFROMLONG(TRUE);
}

MRESULT ListBoxOnQuerySelection(const ListBoxState& s, MPARAM mp1) {
  // LIT_FIRST is a full -1, or a 16-bit -1 as long as 0xFFFF cannot also be an index
  // that a caller walking the selection hands back.
  const ULONG raw = LONGFROMMP(mp1);
  const bool first = raw == static_cast<ULONG>(LIT_FIRST) || (raw == 0xFFFF && s.items.Count() <= 0xFFFF);
  const LONG after = first ? -1 : static_cast<LONG>(raw);
  const size_t from = after < 0 ? 0 : static_cast<size_t>(after) + 1;
  if (!s.multiple) return IndexResult(s.selected != npos && s.selected >= from ? s.selected : npos);
  return IndexResult(s.items.NextSelected(from));
}

MRESULT ListBoxOnDeleteItem(HWND hwnd, ListBoxState& s, MPARAM mp1) {
  const size_t i = LONGFROMMP(mp1);
  if (!s.items.Erase(i)) return MRFROMLONG(static_cast<ULONG>(LIT_ERROR));
  auto shift = [i](size_t& v) {
    if (v == npos) return;
    if (v == i) {
      v = npos;
    } else if (v > i) {
      --v;
    }
  };
  shift(s.selected);
  shift(s.cursor);
  if (s.top > i) --s.top;
  MarkDirty(hwnd, s);
  return MRFROMLONG(static_cast<ULONG>(s.items.Count()));
}

MRESULT ListBoxOnDeleteAll(HWND hwnd, ListBoxState& s) {
  s.items.Clear();
  s.top = 0;
  s.cursor = s.selected = npos;
  s.xScroll = 0;
  MarkDirty(hwnd, s);
  return MRFROMLONG(TRUE);
}

MRESULT ListBoxOnQueryItemText(const ListBoxState& s, MPARAM mp1, MPARAM mp2) {
  const size_t i = SHORT1FROMMP(mp1);
  const size_t max = SHORT2FROMMP(mp1);
  char* buffer = static_cast<char*>(PVOIDFROMMP(mp2));
  if (buffer == nullptr || max == 0) return MRFROMLONG(0);
  if (i >= s.items.Count()) {
    buffer[0] = '\0';
    return MRFROMLONG(0);
  }
  const std::string_view text = s.items.Text(i);
  const size_t n = std::min(text.size(), max - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return MRFROMLONG(static_cast<ULONG>(n));
}

MRESULT ListBoxOnQueryItemTextLength(const ListBoxState& s, MPARAM mp1) {
  const size_t i = LONGFROMMP(mp1);
  if (i >= s.items.Count()) return MRFROMLONG(static_cast<ULONG>(LIT_ERROR));
  return MRFROMLONG(static_cast<ULONG>(s.items.TextLength(i)));
}

MRESULT ListBoxOnSetItemText(HWND hwnd, ListBoxState& s, MPARAM mp1, MPARAM mp2) {
  const char* text = static_cast<const char*>(PVOIDFROMMP(mp2));
  if (text == nullptr || !s.items.SetText(LONGFROMMP(mp1), text)) return MRFROMLONG(FALSE);
  MarkDirty(hwnd, s);
  return MRFROMLONG(TRUE);
}

MRESULT ListBoxOnSetCursorItem(HWND hwnd, ListBoxState& s, MPARAM mp1, MPARAM mp2) {
  const size_t i = LONGFROMMP(mp1);
  if (i >= s.items.Count()) return MRFROMLONG(FALSE);
  const size_t span = std::max<size_t>(1, LONGFROMMP(mp2));
  s.cursor = i;
  // The last of the span first, so that the item itself wins when they do not all fit.
  EnsureVisible(hwnd, s, std::min(s.items.Count() - 1, i + span - 1));
  EnsureVisible(hwnd, s, i);
  MarkDirty(hwnd, s);
  return MRFROMLONG(TRUE);
}

// ---------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------
// Asks the owner for a context menu at p (window coordinates): by pointer or keyboard.
MRESULT AskContextMenu(HWND hwnd, POINTL p, bool byPointer) {
  WinSendMsg(WinQueryWindow(hwnd, QW_OWNER), WM_CONTEXTMENU,
             MPFROM2SHORT(static_cast<SHORT>(p.x), static_cast<SHORT>(p.y)),
             MPFROM2SHORT(WinQueryWindowUShort(hwnd, QWS_ID), byPointer ? TRUE : FALSE));
  return MRFROMLONG(TRUE);
}

// Shift+F10 and the Menu key: the menu goes beside the cursor's row (the top row
// without a cursor, or when the cursor's row is out of view).
MRESULT ListBoxOnContextKey(HWND hwnd, ListBoxState& s) {
  SyncIfStale(hwnd, s);
  const Area a = ItemArea(hwnd, s);
  const size_t rows = VisibleRows(hwnd, s);
  const size_t row = s.cursor != npos && s.cursor >= s.top && s.cursor < s.top + rows ? s.cursor - s.top : 0;
  const LONG y = a.windowCy - static_cast<LONG>(row + 1) * ItemHeight(hwnd, s);
  return AskContextMenu(hwnd, POINTL{CharWidth(hwnd, s), std::max<LONG>(0, y)}, false);
}

bool IsContextKey(const KeyStroke& k) {
  if (k.up() || k.ctrl() || k.alt()) return false;
  return (k.key() == VK_F10 && k.shift()) || (k.key() == VK_APPMENU && !k.shift());
}

MRESULT ListBoxOnButtonDown(HWND hwnd, ListBoxState& s, MPARAM mp1, bool doubleClick) {
  WinSetFocus(HWND_DESKTOP, hwnd);
  SyncIfStale(hwnd, s);
  const POINTL p = MousePoint(mp1);
  const Area a = ItemArea(hwnd, s);
  // Rows count from the top of the window; the item area ends above a horizontal bar.
  if (p.x < 0 || p.x >= a.cx || p.y >= a.windowCy || p.y < a.windowCy - a.cy) return MRFROMLONG(TRUE);
  const size_t row = static_cast<size_t>((a.windowCy - 1 - p.y) / ItemHeight(hwnd, s));
  const size_t i = s.top + row;
  if (i >= s.items.Count()) return MRFROMLONG(TRUE);
  if (doubleClick) {
    NotifyOwner(hwnd, LN_ENTER);
  } else {
    ChooseByUser(hwnd, s, i, true);
  }
  return MRFROMLONG(TRUE);
}

// Ctrl+C and Ctrl+Insert: the copy keys.
bool IsCopyKey(const KeyStroke& k) {
  if (!k.ctrl() || k.alt() || k.shift()) return false;
  const USHORT ch = k.chr();
  return k.key() == VK_INSERT || ch == 'c' || ch == 'C' || ch == 0x03;
}

// Puts the selected items on the clipboard, one a line, in list order: the in-process
// text keeps the bytes, the desktop gets them as drawn (control bytes as their glyphs).
// Nothing selected leaves the clipboard as it is. A selection whose desktop text passes
// kMaxClipboardBytes is refused whole with the error alarm (the clipboard stays as it
// was); the texts stop growing as soon as it is known to be too large.
void CopySelection(const ListBoxState& s) {
  const size_t first = s.items.NextSelected(0);
  if (first == npos) return;
  std::string text;
  std::string utf8;
  for (size_t i = first; i != npos; i = s.items.NextSelected(i + 1)) {
    if (i != first) {
      text += '\n';
      utf8 += '\n';
    }
    const std::string_view item = s.items.Text(i);
    text.append(item);
    for (unsigned char byte : item) zoriva::cp437::AppendUtf8(utf8, zoriva::cp437::GlyphToUnicode(byte));
    if (utf8.size() > kMaxClipboardBytes) break;
  }
  if (!SetClipboardText(text, utf8)) WinAlarm(HWND_DESKTOP, WA_ERROR);
}

MRESULT ListBoxOnChar(HWND hwnd, ListBoxState& s, ULONG msg, MPARAM mp1, MPARAM mp2) {
  const KeyStroke k = DecodeKey(mp1, mp2);
  if (IsCopyKey(k)) {
    if (!k.up()) CopySelection(s);
    return MRFROMLONG(TRUE);
  }
  if (IsContextKey(k)) return ListBoxOnContextKey(hwnd, s);
  // Ctrl+Home and Ctrl+End go to the first and last item as Home and End do; every other
  // key with Ctrl or Alt belongs to the owner.
  const bool fCtrlHomeEnd = k.ctrl() && !k.alt() && (k.key() == VK_HOME || k.key() == VK_END);
  if ((k.alt() || k.ctrl()) && !fCtrlHomeEnd) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  SyncIfStale(hwnd, s);
  const size_t count = s.items.Count();
  const size_t rows = VisibleRows(hwnd, s);
  const size_t at = s.cursor != npos ? s.cursor : s.top;
  size_t target = npos;
  switch (k.key()) {
    case VK_UP: target = at > 0 ? at - 1 : 0; break;
    case VK_DOWN: target = s.cursor == npos ? at : at + 1; break;
    case VK_PAGEUP: target = at > rows - 1 ? at - (rows - 1) : 0; break;
    case VK_PAGEDOWN: target = at + (rows - 1); break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count > 0 ? count - 1 : 0; break;
    case VK_LEFT:
    case VK_RIGHT:
      if (!s.horzScroll) return WinDefWindowProc(hwnd, msg, mp1, mp2);
      if (!k.up()) SetXScroll(hwnd, s, s.xScroll + (k.key() == VK_LEFT ? -CharWidth(hwnd, s) : CharWidth(hwnd, s)));
      return MRFROMLONG(TRUE);
    default:
      if (k.isSpace()) {
        if (!k.up() && count > 0) ChooseByUser(hwnd, s, std::min(at, count - 1), true);
        return MRFROMLONG(TRUE);
      }
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
  if (k.up() || count == 0) return MRFROMLONG(TRUE);
  target = std::min(target, count - 1);
  if (s.multiple) {
    // The cursor moves alone; Space toggles the item under it.
    s.cursor = target;
    EnsureVisible(hwnd, s, target);
    MarkDirty(hwnd, s);
  } else {
    ChooseByUser(hwnd, s, target, false);
  }
  return MRFROMLONG(TRUE);
}

MRESULT ListBoxOnScroll(HWND hwnd, ListBoxState& s, ULONG msg, MPARAM mp2) {
  SyncIfStale(hwnd, s);
  const SHORT pos = static_cast<SHORT>(SHORT1FROMMP(mp2));
  const USHORT cmd = SHORT2FROMMP(mp2);
  if (msg == WM_VSCROLL) {
    const size_t rows = VisibleRows(hwnd, s);
    switch (cmd) {
      case SB_LINEUP: SetTop(hwnd, s, s.top > 0 ? s.top - 1 : 0); break;
      case SB_LINEDOWN: SetTop(hwnd, s, s.top + 1); break;
      case SB_PAGEUP: SetTop(hwnd, s, s.top > rows ? s.top - rows : 0); break;
      case SB_PAGEDOWN: SetTop(hwnd, s, s.top + rows); break;
      case SB_SLIDERTRACK:
      case SB_SLIDERPOSITION: SetTop(hwnd, s, FromBarPos(pos, MaxTop(hwnd, s))); break;
      default: break;
    }
  } else {
    const LONG step = CharWidth(hwnd, s);
    const LONG page = std::max<LONG>(step, ItemArea(hwnd, s).cx);
    const LONG maxX = MaxXScroll(hwnd, s);
    switch (cmd) {
      case SB_LINELEFT: SetXScroll(hwnd, s, s.xScroll - step); break;
      case SB_LINERIGHT: SetXScroll(hwnd, s, s.xScroll + step); break;
      case SB_PAGELEFT: SetXScroll(hwnd, s, s.xScroll - page); break;
      case SB_PAGERIGHT: SetXScroll(hwnd, s, s.xScroll + page); break;
      case SB_SLIDERTRACK:
      case SB_SLIDERPOSITION:
        SetXScroll(hwnd, s, static_cast<LONG>(FromBarPos(pos, static_cast<size_t>(maxX))));
        break;
      default: break;
    }
  }
  return MRFROMLONG(TRUE);
}

// ---------------------------------------------------------------------------
// Paint
// ---------------------------------------------------------------------------
// Left margin of the item texts, in pixels.
constexpr LONG kTextIndent = 2;

// Only the rows in view are drawn, from the top item down: the cost of a paint follows
// the window's height, never the number of items. Selected rows are highlighted; the
// item under the keyboard cursor is outlined while the list box has the focus. A paint
// also brings the scroll bars up to date and ends the batch of changes that one
// invalidation covered.
MRESULT ListBoxOnPaint(HWND hwnd, ListBoxState& s) {
  s.dirty = false;
  s.barsPending = false;
  SyncIfStale(hwnd, s);
  PaintScope paint(hwnd);
  if (paint.hps == NULLHANDLE) return MRFROMLONG(0);
  const HPS hps = paint.hps;
  const Area a = ItemArea(hwnd, s);
  const RECTL field{0, a.windowCy - a.cy, a.cx, a.windowCy};
  WinFillRect(hps, &field, SYSCLR_ENTRYFIELD);
  // The corner between two scroll bars belongs to neither.
  if (s.horzScroll) {
    const RECTL corner{a.cx, 0, WindowRect(hwnd).xRight, a.windowCy - a.cy};
    WinFillRect(hps, &corner, SYSCLR_DIALOGBACKGROUND);
  }
  const LONG height = ItemHeight(hwnd, s);
  const bool focused = WinQueryFocus(HWND_DESKTOP) == hwnd;
  const bool enabled = WinIsWindowEnabled(hwnd) != FALSE;
  // One partly shown row below the whole ones.
  const size_t rows = static_cast<size_t>(a.cy / height) + 1;
  const size_t end = std::min(s.items.Count(), s.top + rows);
  s.rowsPainted = 0;
  for (size_t i = s.top; i < end; ++i) {
    const LONG top = field.yTop - static_cast<LONG>(i - s.top) * height;
    const RECTL row{0, std::max(field.yBottom, top - height), a.cx, top};
    if (row.yTop <= paint.update.yBottom || row.yBottom >= paint.update.yTop) continue;  // Not to be repainted.
    const bool selected = s.items.IsSelected(i);
    if (selected) WinFillRect(hps, &row, SYSCLR_HILITEBACKGROUND);
    const std::string_view text = s.items.Text(i);
    const LONG fore = !enabled ? SYSCLR_MENUDISABLEDTEXT : selected ? SYSCLR_HILITEFOREGROUND : SYSCLR_WINDOWTEXT;
    // An item is shown byte for byte: CR, LF and every other control code draw as their
    // pictures, never as a line break, so a listed row shows all it holds.
    GpiSetColor(hps, fore);
    const POINTL baseline{kTextIndent - s.xScroll, top - s.ascent};
    GpiCharStringAt(hps, &baseline, static_cast<LONG>(text.size()), text.data());
    if (focused && i == s.cursor) DrawFocusRect(hps, row);
    ++s.rowsPainted;
  }
  return MRFROMLONG(0);
}

MRESULT ListBoxOnCreate(HWND hwnd, MPARAM mp2) {
  const ControlStart<ListBoxState> start = StartControl<ListBoxState>(hwnd, mp2);
  if (start.state == nullptr) return MRFROMLONG(TRUE);
  ListBoxState& s = *start.state;
  s.multiple = (start.style & LS_MULTIPLESEL) != 0;
  s.horzScroll = (start.style & LS_HORZSCROLL) != 0;
  s.hwndVScroll = WinCreateWindow(hwnd, WC_SCROLLBAR, "", WS_VISIBLE | SBS_VERT, 0, 0, 0, 0, hwnd, HWND_TOP,
                                  kVScrollId, nullptr, nullptr);
  if (s.horzScroll) {
    s.hwndHScroll = WinCreateWindow(hwnd, WC_SCROLLBAR, "", WS_VISIBLE | SBS_HORZ, 0, 0, 0, 0, hwnd, HWND_TOP,
                                    kHScrollId, nullptr, nullptr);
  }
  s.scrollBarsStale = true;
  return MRFROMLONG(FALSE);
}

}  // namespace

LONG ListBoxItemHeight(HWND hwnd) {
  ListBoxState* s = State(hwnd);
  return s != nullptr ? ItemHeight(hwnd, *s) : QueryTextMetrics(NULLHANDLE).Height();
}

namespace {

// Every message but LM_INSERTITEM and LM_SELECTITEM, apart so that those two, which a long
// fill sends by the million, pass through no more than a lookup and a call.
[[gnu::noinline]] MRESULT ListBoxOnOther(HWND hwnd, ListBoxState* s, ULONG msg, MPARAM mp1, MPARAM mp2);

// Every message, with the state looked up in the table: the procedure's path when the
// window was not found lately.
[[gnu::noinline]] MRESULT ListBoxOnMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CREATE) return ListBoxOnCreate(hwnd, mp2);
  ListBoxState* s = State(hwnd);
  if (s != nullptr && msg == LM_INSERTITEM) return ListBoxOnInsertItem(hwnd, *s, mp1, mp2);
  if (s != nullptr && msg == LM_SELECTITEM) return ListBoxOnSelectItem(hwnd, *s, mp1, mp2);
  return ListBoxOnOther(hwnd, s, msg, mp1, mp2);
}

}  // namespace

// The window of a long fill was found by the send just before: its state comes from the
// table's cache, and the procedure passes the message on with nothing of its own to save.
MRESULT ListBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == LM_INSERTITEM) {
    if (ListBoxState* s = RecentStateOf<ListBoxState>(hwnd)) return ListBoxOnInsertItem(hwnd, *s, mp1, mp2);
  } else if (msg == LM_SELECTITEM) {
    if (ListBoxState* s = RecentStateOf<ListBoxState>(hwnd)) return ListBoxOnSelectItem(hwnd, *s, mp1, mp2);
  }
  return ListBoxOnMessage(hwnd, msg, mp1, mp2);
}

namespace {

MRESULT ListBoxOnOther(HWND hwnd, ListBoxState* s, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (s == nullptr) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case LM_DELETEALL:
      return ListBoxOnDeleteAll(hwnd, *s);
    case LM_DELETEITEM:
      return ListBoxOnDeleteItem(hwnd, *s, mp1);
    case LM_QUERYITEMCOUNT:
      return MRFROMLONG(static_cast<ULONG>(s->items.Count()));
    case LM_QUERYITEMTEXT:
      return ListBoxOnQueryItemText(*s, mp1, mp2);
    case LM_QUERYITEMTEXTLENGTH:
      return ListBoxOnQueryItemTextLength(*s, mp1);
    case LM_SETITEMTEXT:
      return ListBoxOnSetItemText(hwnd, *s, mp1, mp2);
    case LM_QUERYSELECTION:
      return ListBoxOnQuerySelection(*s, mp1);
    case LM_SETTOPINDEX:
      SetTop(hwnd, *s, LONGFROMMP(mp1));
      return MRFROMLONG(TRUE);
    case LM_QUERYTOPINDEX:
      return IndexResult(s->items.Count() == 0 ? npos : s->top);
    case WM_BUTTON1DOWN:
      return ListBoxOnButtonDown(hwnd, *s, mp1, false);
    case WM_BUTTON1DBLCLK:
      return ListBoxOnButtonDown(hwnd, *s, mp1, true);
    case WM_BUTTON2DOWN:
      WinSetFocus(HWND_DESKTOP, hwnd);
      return AskContextMenu(hwnd, MousePoint(mp1), true);
    case LM_WALKITEMS:
      return MRFROMLONG(static_cast<ULONG>(WalkListBoxItems(s->items, static_cast<const LBWALK*>(PVOIDFROMMP(mp1)))));
    case LM_SETCURSORITEM:
      return ListBoxOnSetCursorItem(hwnd, *s, mp1, mp2);
    case LM_QUERYCURSORITEM:
      return IndexResult(s->cursor);
    case WM_CHAR:
      return ListBoxOnChar(hwnd, *s, msg, mp1, mp2);
    case WM_VSCROLL:
    case WM_HSCROLL:
      return ListBoxOnScroll(hwnd, *s, msg, mp2);
    case WM_SIZE:
      s->viewEndKnown = false;
      PlaceScrollBars(hwnd, *s);
      SyncScrollBars(hwnd, *s);
      return MRFROMLONG(0);
    case WM_PAINT:
      return ListBoxOnPaint(hwnd, *s);
    case WM_PRESPARAMCHANGED:
      // A new font: items are measured again and the rows laid out anew.
      s->itemHeight = 0;
      MarkDirty(hwnd, *s);
      SyncScrollBars(hwnd, *s);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_SETFOCUS:
      // The cursor outline shows only with the focus.
      WinInvalidateRect(hwnd, nullptr, FALSE);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace

}  // namespace pm
