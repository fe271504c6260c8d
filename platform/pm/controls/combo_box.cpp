// Combo box window procedure: placing the two children, forwarding LM_* and EM_*, the
// drop-down list, and the text kept equal in the combo, its entry field and the chosen item.
#include "platform/pm/controls/combo_box.h"

#include <algorithm>

#include "platform/pm/controls/control_common.h"
#include "platform/pm/controls/control_paint.h"
#include "platform/pm/controls/entry_field.h"
#include "platform/pm/controls/list_box.h"
#include "platform/pm/core/metrics.h"
#include "platform/pm/core/window_internal.h"

namespace pm {
namespace {

// The message ranges a combo box hands to its children unchanged.
constexpr ULONG kFirstEntryMessage = EM_QUERYCHANGED;
constexpr ULONG kLastEntryMessage = 0x014F;
constexpr ULONG kFirstListMessage = LM_QUERYITEMCOUNT;
constexpr ULONG kLastListMessage = 0x016F;

ComboBoxState* State(HWND hwnd) { return StateOf<ComboBoxState>(hwnd); }

// ---------------------------------------------------------------------------
// Geometry: the entry row at the top (less the button of a drop-down combo), the list below.
// ---------------------------------------------------------------------------
struct Layout {
  RECTL entry;
  RECTL button;  // Empty for CBS_SIMPLE.
  RECTL list;
};

Layout LayOut(HWND hwnd, const ComboBoxState& s, LONG cx, LONG cy) {
  const LONG row = std::min(ComboEntryRowHeight(hwnd), std::max<LONG>(0, cy));
  const LONG button = s.DropsDown() ? std::min(row, std::max<LONG>(0, cx)) : 0;
  Layout l{};
  l.entry = RECTL{0, cy - row, cx - button, cy};
  l.button = RECTL{cx - button, cy - row, cx, cy};
  l.list = RECTL{0, 0, cx, cy - row};
  return l;
}

Layout LayOut(HWND hwnd, const ComboBoxState& s) {
  const RECTL r = WindowRect(hwnd);
  return LayOut(hwnd, s, r.xRight - r.xLeft, r.yTop - r.yBottom);
}

void MoveToRect(HWND child, const RECTL& r) {
  WinSetWindowPos(child, NULLHANDLE, r.xLeft, r.yBottom, r.xRight - r.xLeft, r.yTop - r.yBottom, SWP_MOVE | SWP_SIZE);
}

// A drop-down list is a popup of the desktop: it goes to the screen place of the combo's
// list area, where no dialog or frame clips it.
void PlaceList(HWND hwnd, const ComboBoxState& s, const Layout& l) {
  if (!s.DropsDown()) {
    MoveToRect(s.hwndList, l.list);
    return;
  }
  POINTL corners[2] = {{l.list.xLeft, l.list.yBottom}, {l.list.xRight, l.list.yTop}};
  WinMapWindowPoints(hwnd, HWND_DESKTOP, corners, 2);
  MoveToRect(s.hwndList, RECTL{corners[0].x, corners[0].y, corners[1].x, corners[1].y});
}

void PlaceChildren(HWND hwnd, const ComboBoxState& s) {
  const Layout l = LayOut(hwnd, s);
  MoveToRect(s.hwndEntry, l.entry);
  PlaceList(hwnd, s, l);
}

// Whether `hwnd` is the combo box or lies inside it, its drop-down list included.
bool IsWithin(HWND combo, HWND hwnd) {
  const ComboBoxState* s = State(combo);
  for (; hwnd != NULLHANDLE && hwnd != HWND_DESKTOP; hwnd = WinQueryWindow(hwnd, QW_PARENT)) {
    if (hwnd == combo || (s != nullptr && hwnd == s->hwndList)) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Text and list
// ---------------------------------------------------------------------------
std::string EntryText(const ComboBoxState& s) {
  const EntryFieldState* e = StateOf<EntryFieldState>(s.hwndEntry);
  return e != nullptr ? e->text : std::string();
}

// The combo's window text follows its entry field's content.
void SyncText(HWND hwnd, ComboBoxState& s) {
  std::string entry = EntryText(s);
  if (entry == s.text) return;
  s.text = std::move(entry);
  s.storingText = true;
  WinSetWindowText(hwnd, s.text.c_str());
  s.storingText = false;
}

LONG ListSelection(const ComboBoxState& s) {
  return static_cast<LONG>(LONGFROMMR(WinSendMsg(s.hwndList, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID)));
}

// Scrolls the list so that its selected item is among the rows it shows.
void RevealSelection(const ComboBoxState& s) {
  const LONG selected = ListSelection(s);
  if (selected < 0) return;
  const LONG top = static_cast<LONG>(LONGFROMMR(WinSendMsg(s.hwndList, LM_QUERYTOPINDEX, MPVOID, MPVOID)));
  SWP swp{};
  WinQueryWindowPos(s.hwndList, &swp);
  const LONG rows = std::max<LONG>(1, swp.cy / ListBoxItemHeight(s.hwndList));
  if (selected < top || selected >= top + rows) {
    WinSendMsg(s.hwndList, LM_SETTOPINDEX, MPFROMLONG(static_cast<ULONG>(selected)), MPVOID);
  }
}

// Opens or closes a drop-down list; an opening list shows the chosen item and is told to the owner.
void ShowList(HWND hwnd, ComboBoxState& s, bool show) {
  if (!s.DropsDown() || s.listShowing == show) return;
  s.listShowing = show;
  WinInvalidateRect(hwnd, nullptr, FALSE);  // The drop button is drawn sunk while the list shows.
  if (show) {
    PlaceList(hwnd, s, LayOut(hwnd, s));  // The combo may have moved since the list last showed.
    RevealSelection(s);
  }
  WinShowWindow(s.hwndList, show ? TRUE : FALSE);
  if (show) NotifyOwner(hwnd, CBN_SHOWLIST);
}

std::string ItemText(const ComboBoxState& s, LONG index) {
  const LONG length = static_cast<LONG>(LONGFROMMR(WinSendMsg(s.hwndList, LM_QUERYITEMTEXTLENGTH, MPFROMLONG(index), MPVOID)));
  if (length <= 0) return std::string();
  std::string text(static_cast<size_t>(std::min<LONG>(length, 0xFFFE)) + 1, '\0');
  const ULONG n = LONGFROMMR(WinSendMsg(s.hwndList, LM_QUERYITEMTEXT,
                                        MPFROM2SHORT(static_cast<USHORT>(index), static_cast<USHORT>(text.size())),
                                        MPFROMP(text.data())));
  text.resize(std::min<size_t>(n, text.size() - 1));
  return text;
}

// DROPDOWNLIST: a typed character chooses the next item that starts with it (any case),
// searching on from the selection and round to the start.
void ChooseByInitial(ComboBoxState& s, USHORT ch) {
  const LONG count = static_cast<LONG>(LONGFROMMR(WinSendMsg(s.hwndList, LM_QUERYITEMCOUNT, MPVOID, MPVOID)));
  if (count <= 0 || ch > 0xFF) return;
  const LONG from = ListSelection(s) + 1;
  for (LONG n = 0; n < count; ++n) {
    const LONG i = (from + n) % count;
    char first[2] = {0, 0};
    WinSendMsg(s.hwndList, LM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<USHORT>(i), 2), MPFROMP(first));
    if (FoldCase(static_cast<unsigned char>(first[0])) == FoldCase(static_cast<unsigned char>(ch))) {
      WinSendMsg(s.hwndList, LM_SELECTITEM, MPFROMLONG(static_cast<ULONG>(i)), MPFROMLONG(TRUE));
      return;
    }
  }
}

// ---------------------------------------------------------------------------
// Notices of the children (the combo owns both)
// ---------------------------------------------------------------------------
// A list selection (by the user, by Up and Down, or by LM_SELECTITEM) puts the item's text
// into the entry field, selected. A click in the list chooses and closes a drop-down list.
void ComboBoxOnListSelect(HWND hwnd, ComboBoxState& s) {
  const bool byClick = WinQueryFocus(HWND_DESKTOP) == s.hwndList;
  const LONG i = ListSelection(s);
  bool textChanged = false;
  if (i >= 0) {
    const std::string text = ItemText(s, i);
    textChanged = text != EntryText(s);
    if (textChanged) WinSetWindowText(s.hwndEntry, text.c_str());
    WinSendMsg(s.hwndEntry, EM_SETSEL, MPFROM2SHORT(0, 0xFFFF), MPVOID);
  }
  // The owner may destroy the combo box in reply to a notice: nothing of it is touched then.
  auto alive = [hwnd, &s] { return StateOf<ComboBoxState>(hwnd) == &s; };
  NotifyOwner(hwnd, CBN_LBSELECT);
  if (textChanged && alive()) NotifyOwner(hwnd, CBN_EFCHANGE);
  if (byClick && alive()) {
    ShowList(hwnd, s, false);
    WinSetFocus(HWND_DESKTOP, s.hwndEntry);
  }
}

void ComboBoxOnListEnter(HWND hwnd, ComboBoxState& s) {
  ShowList(hwnd, s, false);
  if (WinQueryFocus(HWND_DESKTOP) == s.hwndList) WinSetFocus(HWND_DESKTOP, s.hwndEntry);
  NotifyOwner(hwnd, CBN_ENTER);
}

MRESULT ComboBoxOnControl(HWND hwnd, ComboBoxState& s, MPARAM mp1) {
  const USHORT id = SHORT1FROMMP(mp1);
  const USHORT code = SHORT2FROMMP(mp1);
  if (id == CBID_EDIT) {
    if (code == EN_CHANGE) {
      SyncText(hwnd, s);
      NotifyOwner(hwnd, CBN_EFCHANGE);
    } else if (code == EN_KILLFOCUS && !IsWithin(hwnd, WinQueryFocus(HWND_DESKTOP))) {
      // The focus left the combo box: an open list closes.
      ShowList(hwnd, s, false);
    }
  } else if (id == CBID_LIST) {
    if (code == LN_SELECT) ComboBoxOnListSelect(hwnd, s);
    if (code == LN_ENTER) ComboBoxOnListEnter(hwnd, s);
  }
  return MRFROMLONG(0);
}

// ---------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------
// Keys the entry field passes up. Alt+Down and F4 open or close a drop-down list, Alt+Up
// closes it; Up, Down, PageUp and PageDown move the list selection; Enter tells the owner
// (and goes on to the dialog unless it closed the list); Esc closes an open list.
MRESULT ComboBoxOnChar(HWND hwnd, ComboBoxState& s, ULONG msg, MPARAM mp1, MPARAM mp2) {
  const KeyStroke k = DecodeKey(mp1, mp2);
  const USHORT vk = k.key();
  const bool plain = !k.alt() && !k.ctrl();
  if (s.DropsDown() && ((vk == VK_DOWN && k.alt()) || (vk == VK_F4 && plain && !k.shift()))) {
    if (!k.up()) ShowList(hwnd, s, !s.listShowing);
    return MRFROMLONG(TRUE);
  }
  if (s.DropsDown() && vk == VK_UP && k.alt()) {
    if (!k.up()) ShowList(hwnd, s, false);
    return MRFROMLONG(TRUE);
  }
  if (plain && (vk == VK_UP || vk == VK_DOWN || vk == VK_PAGEUP || vk == VK_PAGEDOWN)) {
    return WinSendMsg(s.hwndList, msg, mp1, mp2);
  }
  if (plain && (vk == VK_ENTER || vk == VK_NEWLINE) && !k.up()) {
    const bool closing = s.listShowing && s.DropsDown();
    ShowList(hwnd, s, false);
    NotifyOwner(hwnd, CBN_ENTER);
    if (closing) return MRFROMLONG(TRUE);
  }
  if (vk == VK_ESC && s.DropsDown() && s.listShowing) {
    if (!k.up()) ShowList(hwnd, s, false);
    return MRFROMLONG(TRUE);
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// The combo's own area that takes clicks is the drop button and the space of an open list
// that the list does not fill; a closed list's space lets clicks through (WM_HITTEST).
MRESULT ComboBoxOnButtonDown(HWND hwnd, ComboBoxState& s, MPARAM mp1) {
  if (s.DropsDown() && Inside(LayOut(hwnd, s).button, MousePoint(mp1))) ShowList(hwnd, s, !s.listShowing);
  WinSetFocus(HWND_DESKTOP, s.hwndEntry);
  return MRFROMLONG(TRUE);
}

// While a drop-down list is closed, the area it opens into belongs to the windows below.
MRESULT ComboBoxOnHitTest(HWND hwnd, const ComboBoxState& s, MPARAM mp1) {
  const bool listArea = MousePoint(mp1).y < LayOut(hwnd, s).list.yTop;
  return MRFROMLONG(static_cast<ULONG>(listArea && !s.listShowing ? HT_TRANSPARENT : HT_NORMAL));
}

// The combo's subclass of its entry field: keeps the combo's text equal to the entry's after
// every message, and in a DROPDOWNLIST makes a click open the list and a letter choose an item.
MRESULT ComboEntryProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  const HWND combo = WinQueryWindow(hwnd, QW_PARENT);
  ComboBoxState* s = State(combo);
  if (s == nullptr || s->entryProc == nullptr) return EntryFieldProc(hwnd, msg, mp1, mp2);
  const PFNWP base = s->entryProc;
  if (s->kind == CBS_DROPDOWNLIST && msg == WM_CHAR) {
    const KeyStroke k = DecodeKey(mp1, mp2);
    if (!k.alt() && !k.ctrl() && k.chr() > ' ' && k.chr() != 0x7F) {
      if (!k.up()) ChooseByInitial(*s, k.chr());
      return MRFROMLONG(TRUE);
    }
  }
  const MRESULT result = base(hwnd, msg, mp1, mp2);
  s = State(combo);
  if (s == nullptr) return result;
  if (s->kind == CBS_DROPDOWNLIST && msg == WM_BUTTON1DOWN) ShowList(combo, *s, !s->listShowing);
  SyncText(combo, *s);
  return result;
}

// ---------------------------------------------------------------------------
// Creation and the program's messages
// ---------------------------------------------------------------------------
MRESULT ComboBoxOnCreate(HWND hwnd, MPARAM mp2) {
  const ControlStart<ComboBoxState> start = StartControl<ComboBoxState>(hwnd, mp2);
  if (start.state == nullptr) return MRFROMLONG(TRUE);
  ComboBoxState& s = *start.state;
  const CREATESTRUCT* cs = start.cs;
  const ULONG style = start.style;
  s.kind = (style & CBS_DROPDOWNLIST) != 0 ? CBS_DROPDOWNLIST : (style & CBS_DROPDOWN) != 0 ? CBS_DROPDOWN : CBS_SIMPLE;
  s.listShowing = s.kind == CBS_SIMPLE;
  s.text = cs != nullptr && cs->pszText != nullptr ? cs->pszText : "";
  const Layout l = LayOut(hwnd, s, cs != nullptr ? cs->cx : 0, cs != nullptr ? cs->cy : 0);
  const ULONG entryStyle = WS_VISIBLE | ES_AUTOSCROLL | ES_MARGIN | (s.kind == CBS_DROPDOWNLIST ? ES_READONLY : 0);
  s.hwndEntry = WinCreateWindow(hwnd, WC_ENTRYFIELD, s.text.c_str(), entryStyle, l.entry.xLeft, l.entry.yBottom,
                                l.entry.xRight - l.entry.xLeft, l.entry.yTop - l.entry.yBottom, hwnd, HWND_TOP,
                                CBID_EDIT, nullptr, nullptr);
  // A simple combo's list is its child; a drop-down list is a hidden popup it owns.
  s.hwndList = WinCreateWindow(s.DropsDown() ? HWND_DESKTOP : hwnd, WC_LISTBOX, "", s.listShowing ? WS_VISIBLE : 0,
                               l.list.xLeft, l.list.yBottom, l.list.xRight - l.list.xLeft,
                               l.list.yTop - l.list.yBottom, hwnd, HWND_TOP, CBID_LIST, nullptr, nullptr);
  if (s.DropsDown() && s.hwndList != NULLHANDLE) SetPopup(s.hwndList, true);
  // Without both children the combo box cannot work: creation fails.
  if (s.hwndEntry == NULLHANDLE || s.hwndList == NULLHANDLE) return MRFROMLONG(TRUE);
  s.entryProc = WinSubclassWindow(s.hwndEntry, ComboEntryProc);
  SyncText(hwnd, s);  // The entry field may have cut the text to its limit.
  return MRFROMLONG(FALSE);
}

// A text set by the program goes to the entry field, which may cut it; the combo then
// takes the entry field's version.
MRESULT ComboBoxOnSetWindowParams(HWND hwnd, ComboBoxState& s, MPARAM mp1) {
  if (s.storingText) return MRFROMLONG(TRUE);
  const char* text = static_cast<const char*>(PVOIDFROMMP(mp1));
  s.text = text != nullptr ? text : "";
  WinSetWindowText(s.hwndEntry, s.text.c_str());
  SyncText(hwnd, s);
  return MRFROMLONG(TRUE);
}

// CBM_SHOWLIST answers whether the list now shows as asked.
MRESULT ComboBoxOnShowList(HWND hwnd, ComboBoxState& s, MPARAM mp1) {
  const bool show = SHORT1FROMMP(mp1) != 0;
  ShowList(hwnd, s, show);
  return MRFROMLONG(s.listShowing == show ? TRUE : FALSE);
}

// The combo's own pixels: the drop button of a drop-down combo (a raised face with a down
// arrow, sunk while its list shows). The entry field and the list paint themselves.
MRESULT ComboBoxOnPaint(HWND hwnd, const ComboBoxState& s) {
  PaintScope paint(hwnd);
  if (paint.hps == NULLHANDLE || !s.DropsDown()) return MRFROMLONG(0);
  const RECTL button = LayOut(hwnd, s).button;
  WinFillRect(paint.hps, &button, SYSCLR_BUTTONMIDDLE);
  DrawBevel(paint.hps, button, 2, !s.listShowing);
  DrawArrow(paint.hps, button, ArrowDirection::kDown,
            WinIsWindowEnabled(hwnd) ? SYSCLR_WINDOWTEXT : SYSCLR_MENUDISABLEDTEXT);
  return MRFROMLONG(0);
}

}  // namespace

LONG ComboEntryRowHeight(HWND hwnd) {
  MeasureScope space(hwnd);
  return QueryTextMetrics(space.hps).Height() + 4;
}

MRESULT ComboBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CREATE) return ComboBoxOnCreate(hwnd, mp2);
  ComboBoxState* s = State(hwnd);
  if (s == nullptr) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  if (msg >= kFirstListMessage && msg <= kLastListMessage) return WinSendMsg(s->hwndList, msg, mp1, mp2);
  if (msg >= kFirstEntryMessage && msg <= kLastEntryMessage) return WinSendMsg(s->hwndEntry, msg, mp1, mp2);
  switch (msg) {
    case WM_CONTROL:
      return ComboBoxOnControl(hwnd, *s, mp1);
    case WM_CHAR:
      return ComboBoxOnChar(hwnd, *s, msg, mp1, mp2);
    case WM_BUTTON1DOWN:
      return ComboBoxOnButtonDown(hwnd, *s, mp1);
    case WM_HITTEST:
      return ComboBoxOnHitTest(hwnd, *s, mp1);
    case WM_SETFOCUS:
      // The combo box takes the focus through its entry field.
      if (LONGFROMMP(mp2) != FALSE) WinSetFocus(HWND_DESKTOP, s->hwndEntry);
      return MRFROMLONG(0);
    case WM_SETWINDOWPARAMS:
      return ComboBoxOnSetWindowParams(hwnd, *s, mp1);
    case WM_SIZE:
      PlaceChildren(hwnd, *s);
      return MRFROMLONG(0);
    case CBM_SHOWLIST:
      return ComboBoxOnShowList(hwnd, *s, mp1);
    case WM_PAINT:
      return ComboBoxOnPaint(hwnd, *s);
    case WM_DESTROY:
      // A drop-down list is no child of the combo: it goes with it all the same.
      if (s->DropsDown()) WinDestroyWindow(s->hwndList);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case CBM_ISLISTSHOWING:
      return MRFROMLONG(s->listShowing ? TRUE : FALSE);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm
