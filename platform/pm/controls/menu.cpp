// Menus: the action bar keeps menu mode and the open pull-down; pull-downs are
// menu windows beside the bar. Commands are posted to the bar's owner, the frame.
#include "platform/pm/controls/menu.h"

#include <algorithm>
#include <cstring>

#include "platform/pm/controls/control_common.h"

namespace pm {
namespace {

constexpr size_t npos = MenuState::npos;
constexpr LONG kSeparatorHeight = 6;
// Room beside a pull-down text for the check mark and the margins, in characters.
constexpr LONG kPullDownExtraChars = 4;

MenuState* State(HWND hwnd) { return StateOf<MenuState>(hwnd); }

bool IsSeparator(const MenuItem& item) { return (item.style & MIS_SEPARATOR) != 0; }
bool IsDisabled(const MenuItem& item) { return (item.attr & MIA_DISABLED) != 0; }
bool HasSubMenu(const MenuItem& item) { return (item.style & MIS_SUBMENU) != 0 && item.hwndSubMenu != NULLHANDLE; }

size_t IndexOfId(const MenuState& s, USHORT id) {
  for (size_t i = 0; i < s.items.size(); ++i) {
    if (s.items[i].id == id) return i;
  }
  return npos;
}

// The next item that can take the highlight, stepping `dir` (+1 or -1) with wrap.
size_t Step(const MenuState& s, size_t from, int dir) {
  const size_t n = s.items.size();
  if (n == 0) return npos;
  size_t i = from == npos ? (dir > 0 ? n - 1 : 0) : from;
  for (size_t k = 0; k < n; ++k) {
    i = (i + n + static_cast<size_t>(dir)) % n;
    if (!IsSeparator(s.items[i])) return i;
  }
  return npos;
}

size_t ItemAt(const MenuState& s, POINTL p) {
  for (size_t i = 0; i < s.items.size(); ++i) {
    if (Inside(s.items[i].rcl, p)) return i;
  }
  return npos;
}

size_t ItemByMnemonic(const MenuState& s, USHORT ch) {
  for (size_t i = 0; i < s.items.size(); ++i) {
    if (!IsSeparator(s.items[i]) && MatchesMnemonic(s.items[i].text, ch)) return i;
  }
  return npos;
}

void SetHilite(HWND hwnd, MenuState& s, size_t i) {
  if (s.hilite == i) return;
  s.hilite = i;
  WinInvalidateRect(hwnd, nullptr, FALSE);
}

// ---------------------------------------------------------------------------
// Building
// ---------------------------------------------------------------------------
HWND CreatePullDown(HWND hwndBar, const MenuItemTemplate& tmpl);

MenuItem ItemFromTemplate(HWND hwndBar, const MenuItemTemplate& t) {
  MenuItem item;
  item.style = t.afStyle;
  item.attr = t.afAttribute;
  item.id = t.id;
  item.text = t.pszText != nullptr ? t.pszText : "";
  if ((t.afStyle & MIS_SUBMENU) != 0) item.hwndSubMenu = CreatePullDown(hwndBar, t);
  return item;
}

// A pull-down is a hidden sibling of the bar (a child of the frame), so that it lies
// over the client when shown and takes clicks without taking the activation.
HWND CreatePullDown(HWND hwndBar, const MenuItemTemplate& tmpl) {
  MenuCreateData data{tmpl.pSubItems, tmpl.cSubItems, false, hwndBar};
  HWND parent = WinQueryWindow(hwndBar, QW_PARENT);
  return WinCreateWindow(parent != NULLHANDLE ? parent : HWND_DESKTOP, WC_MENU, "", 0, 0, 0, 0, 0, hwndBar,
                         HWND_TOP, tmpl.id, &data, nullptr);
}

void Relayout(HWND hwnd, MenuState& s) {
  const POINTL size = LayoutMenuItems(s.items, s.actionBar);
  if (!s.actionBar) {
    SWP swp{};
    WinQueryWindowPos(hwnd, &swp);
    WinSetWindowPos(hwnd, NULLHANDLE, swp.x, swp.y, size.x, size.y, SWP_SIZE);
  }
  WinInvalidateRect(hwnd, nullptr, FALSE);
}

// ---------------------------------------------------------------------------
// Menu mode and pull-downs (called on the bar)
// ---------------------------------------------------------------------------
void ClosePullDown(MenuState& bar) {
  if (bar.open == npos) return;
  const HWND sub = bar.items[bar.open].hwndSubMenu;
  bar.open = npos;
  if (MenuState* s = State(sub)) s->hilite = npos;
  WinShowWindow(sub, FALSE);
}

// Opens the pull-down of bar item i below it, after telling the owner with WM_INITMENU.
// The owner may insert or delete items, or destroy the menu, in reply: the item is taken
// by value and the bar is looked up again before anything else is done.
void OpenPullDown(HWND hwndBar, MenuState& bar, size_t i, bool hiliteFirst) {
  if (bar.open == i) return;
  ClosePullDown(bar);
  SetHilite(hwndBar, bar, i);
  if (i == npos || !HasSubMenu(bar.items[i])) return;
  const MenuItem item = bar.items[i];
  WinSendMsg(WinQueryWindow(hwndBar, QW_OWNER), WM_INITMENU, MPFROMSHORT(item.id), MPFROMHWND(item.hwndSubMenu));
  if (State(hwndBar) != &bar || i >= bar.items.size() || bar.items[i].hwndSubMenu != item.hwndSubMenu) return;
  MenuState* sub = State(item.hwndSubMenu);
  if (sub == nullptr || WinQueryWindow(hwndBar, QW_PARENT) == NULLHANDLE) return;
  SWP barPos{};
  WinQueryWindowPos(hwndBar, &barPos);
  SWP subPos{};
  WinQueryWindowPos(item.hwndSubMenu, &subPos);
  WinSetWindowPos(item.hwndSubMenu, HWND_TOP, barPos.x + item.rcl.xLeft, barPos.y - subPos.cy, subPos.cx, subPos.cy,
                  SWP_MOVE | SWP_ZORDER | SWP_SHOW);
  bar.open = i;
  sub->hilite = hiliteFirst ? Step(*sub, npos, +1) : npos;
}

void BeginMenuMode(HWND hwndBar, MenuState& bar) {
  if (bar.menuMode) return;
  bar.menuMode = true;
  bar.hwndFocusBefore = WinQueryFocus(HWND_DESKTOP);
  if (bar.hwndFocusBefore != hwndBar) WinSetFocus(HWND_DESKTOP, hwndBar);
}

void EndMenuMode(HWND hwndBar, MenuState& bar, bool restoreFocus) {
  ClosePullDown(bar);
  SetHilite(hwndBar, bar, npos);
  bar.pressed = false;
  bar.dropped = false;
  if (!bar.menuMode) return;
  bar.menuMode = false;
  const HWND back = bar.hwndFocusBefore;
  bar.hwndFocusBefore = NULLHANDLE;
  if (restoreFocus && WinQueryFocus(HWND_DESKTOP) == hwndBar) {
    WinSetFocus(HWND_DESKTOP, WinIsWindow(0, back) ? back : WinQueryWindow(hwndBar, QW_PARENT));
  }
}

// Chooses item i of `menu` (the bar or a pull-down): a submenu title opens its
// pull-down; an enabled command ends menu mode and is posted to the frame;
// disabled items and separators do nothing.
void Choose(HWND hwndMenu, MenuState& menu, size_t i, bool byMouse) {
  if (i >= menu.items.size()) return;
  const MenuItem item = menu.items[i];
  const HWND hwndBar = menu.hwndBar;
  MenuState* bar = State(hwndBar);
  if (bar == nullptr || IsSeparator(item)) return;
  if (HasSubMenu(item)) {
    if (hwndMenu == hwndBar) {
      BeginMenuMode(hwndBar, *bar);
      OpenPullDown(hwndBar, *bar, i, !byMouse);
    }
    return;
  }
  if (IsDisabled(item)) return;
  EndMenuMode(hwndBar, *bar, true);
  // A menu without an owner has nobody to tell (see the button's Press).
  const HWND owner = WinQueryWindow(hwndBar, QW_OWNER);
  if (owner != NULLHANDLE) {
    WinPostMsg(owner, WM_COMMAND, MPFROMSHORT(item.id), MPFROM2SHORT(CMDSRC_MENU, byMouse ? TRUE : FALSE));
  }
}

// ---------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------
MRESULT OnCreate(HWND hwnd, MPARAM mp1) {
  auto state = std::make_unique<MenuState>();
  MenuState& s = *state;
  SetWindowState(hwnd, std::move(state));
  const auto* data = static_cast<const MenuCreateData*>(PVOIDFROMMP(mp1));
  s.actionBar = data == nullptr || data->actionBar;
  s.hwndBar = s.actionBar ? hwnd : data->hwndBar;
  if (data != nullptr) {
    for (ULONG i = 0; i < data->cItems; ++i) s.items.push_back(ItemFromTemplate(s.hwndBar, data->pItems[i]));
  }
  Relayout(hwnd, s);
  return MRFROMLONG(FALSE);
}

// Finds the item `id` in this menu, and with `deep` in its pull-downs too; returns
// the menu window holding it and the item's index there.
std::pair<HWND, size_t> FindItem(HWND hwnd, USHORT id, bool deep) {
  MenuState* s = State(hwnd);
  if (s == nullptr) return {NULLHANDLE, npos};
  const size_t i = IndexOfId(*s, id);
  if (i != npos) return {hwnd, i};
  if (!deep) return {NULLHANDLE, npos};
  for (const MenuItem& item : s->items) {
    if (item.hwndSubMenu == NULLHANDLE) continue;
    auto found = FindItem(item.hwndSubMenu, id, true);
    if (found.first != NULLHANDLE) return found;
  }
  return {NULLHANDLE, npos};
}

MRESULT OnSetItemAttr(MPARAM mp1, MPARAM mp2, HWND hwnd) {
  auto [where, i] = FindItem(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0);
  if (where == NULLHANDLE) return MRFROMLONG(FALSE);
  MenuItem& item = State(where)->items[i];
  const USHORT mask = SHORT1FROMMP(mp2);
  item.attr = static_cast<USHORT>((item.attr & ~mask) | (SHORT2FROMMP(mp2) & mask));
  WinInvalidateRect(where, nullptr, FALSE);
  return MRFROMLONG(TRUE);
}

MRESULT OnQueryItemAttr(MPARAM mp1, MPARAM mp2, HWND hwnd) {
  auto [where, i] = FindItem(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0);
  if (where == NULLHANDLE) return MRFROMLONG(0);
  return MRFROMSHORT(State(where)->items[i].attr & SHORT1FROMMP(mp2));
}

MRESULT OnQueryItemText(MPARAM mp1, MPARAM mp2, HWND hwnd) {
  char* buffer = static_cast<char*>(PVOIDFROMMP(mp2));
  const size_t max = SHORT2FROMMP(mp1);
  if (buffer == nullptr || max == 0) return MRFROMLONG(0);
  buffer[0] = '\0';
  auto [where, i] = FindItem(hwnd, SHORT1FROMMP(mp1), true);
  if (where == NULLHANDLE) return MRFROMLONG(0);
  const std::string& text = State(where)->items[i].text;
  const size_t n = std::min(text.size(), max - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return MRFROMLONG(static_cast<ULONG>(n));
}

MRESULT OnInsertItem(HWND hwnd, MenuState& s, MPARAM mp1, MPARAM mp2) {
  const auto* mi = static_cast<const MENUITEM*>(PVOIDFROMMP(mp1));
  if (mi == nullptr) return MRFROMSHORT(MIT_NONE);
  MenuItem item;
  item.style = mi->afStyle;
  item.attr = mi->afAttribute;
  item.id = mi->id;
  item.text = PVOIDFROMMP(mp2) != nullptr ? static_cast<const char*>(PVOIDFROMMP(mp2)) : "";
  item.hwndSubMenu = mi->hwndSubMenu;
  // A pull-down given by the caller becomes part of this menu tree.
  if (MenuState* sub = State(item.hwndSubMenu)) sub->hwndBar = s.hwndBar;
  const size_t pos = (mi->iPosition < 0 || static_cast<size_t>(mi->iPosition) > s.items.size())
                         ? s.items.size()
                         : static_cast<size_t>(mi->iPosition);
  s.items.insert(s.items.begin() + static_cast<std::ptrdiff_t>(pos), std::move(item));
  if (s.hilite != npos && s.hilite >= pos) ++s.hilite;
  if (s.open != npos && s.open >= pos) ++s.open;
  Relayout(hwnd, s);
  return MRFROMSHORT(static_cast<USHORT>(pos));
}

MRESULT OnDeleteItem(HWND hwnd, MenuState& s, MPARAM mp1) {
  auto [where, i] = FindItem(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0);
  MenuState* owner = State(where);
  if (owner == nullptr) return MRFROMSHORT(static_cast<USHORT>(s.items.size()));
  if (MenuState* bar = State(owner->hwndBar)) {
    if (where == owner->hwndBar) EndMenuMode(owner->hwndBar, *bar, true);
  }
  const HWND sub = owner->items[i].hwndSubMenu;
  owner->items.erase(owner->items.begin() + static_cast<std::ptrdiff_t>(i));
  owner->hilite = npos;
  if (sub != NULLHANDLE) WinDestroyWindow(sub);
  Relayout(where, *owner);
  return MRFROMSHORT(static_cast<USHORT>(owner->items.size()));
}

// MM_STARTMENUMODE on the bar: with a character, the bar item of that mnemonic is
// chosen (its pull-down opens); without, the first item is highlighted, or, when
// menu mode is already on, it ends (F10 and Alt toggle it).
MRESULT OnStartMenuMode(HWND hwnd, MenuState& s, MPARAM mp1) {
  if (!s.actionBar) return MRFROMLONG(FALSE);
  const USHORT ch = SHORT1FROMMP(mp1);
  if (ch == 0) {
    if (s.menuMode) {
      EndMenuMode(hwnd, s, true);
      return MRFROMLONG(TRUE);
    }
    if (s.items.empty()) return MRFROMLONG(FALSE);
    BeginMenuMode(hwnd, s);
    SetHilite(hwnd, s, Step(s, npos, +1));
    return MRFROMLONG(TRUE);
  }
  const size_t i = ItemByMnemonic(s, ch);
  if (i == npos) return MRFROMLONG(FALSE);
  BeginMenuMode(hwnd, s);
  SetHilite(hwnd, s, i);
  Choose(hwnd, s, i, false);
  return MRFROMLONG(TRUE);
}

// Keys in menu mode. The bar has the focus; with a pull-down open the vertical
// keys, Enter and letters act in the pull-down.
MRESULT OnChar(HWND hwnd, MenuState& s, ULONG msg, MPARAM mp1, MPARAM mp2) {
  const KeyStroke k = DecodeKey(mp1, mp2);
  if (!s.actionBar || !s.menuMode) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  // F10 and a lone Alt end menu mode, as they began it.
  if ((k.key() == VK_F10 && !k.up()) || (k.key() == VK_ALT && k.up() && (k.flags & KC_LONEKEY) != 0)) {
    EndMenuMode(hwnd, s, true);
    return MRFROMLONG(TRUE);
  }
  if (k.up()) return MRFROMLONG(TRUE);
  const HWND subHwnd = s.open != npos ? s.items[s.open].hwndSubMenu : NULLHANDLE;
  MenuState* sub = State(subHwnd);
  const bool titleHasPullDown = s.hilite != npos && HasSubMenu(s.items[s.hilite]);
  switch (k.key()) {
    case VK_ESC:
      if (sub != nullptr) {
        ClosePullDown(s);
        s.dropped = false;
      } else {
        EndMenuMode(hwnd, s, true);
      }
      return MRFROMLONG(TRUE);
    case VK_LEFT:
    case VK_RIGHT: {
      const size_t next = Step(s, s.hilite, k.key() == VK_RIGHT ? +1 : -1);
      s.dropped = s.dropped || sub != nullptr;
      if (s.dropped && next != npos && HasSubMenu(s.items[next])) {
        OpenPullDown(hwnd, s, next, true);
      } else {
        ClosePullDown(s);
        SetHilite(hwnd, s, next);
      }
      return MRFROMLONG(TRUE);
    }
    case VK_DOWN:
    case VK_UP:
      if (sub != nullptr) {
        SetHilite(subHwnd, *sub, Step(*sub, sub->hilite, k.key() == VK_DOWN ? +1 : -1));
      } else if (titleHasPullDown) {
        OpenPullDown(hwnd, s, s.hilite, true);
      }
      return MRFROMLONG(TRUE);
    case VK_ENTER:
    case VK_NEWLINE:
      if (sub != nullptr) {
        Choose(subHwnd, *sub, sub->hilite, false);
      } else {
        Choose(hwnd, s, s.hilite, false);
      }
      return MRFROMLONG(TRUE);
    default:
      break;
  }
  if (const USHORT ch = k.chr(); ch > ' ') {
    MenuState& where = sub != nullptr ? *sub : s;
    const HWND whereHwnd = sub != nullptr ? subHwnd : hwnd;
    const size_t i = ItemByMnemonic(where, ch);
    if (i != npos) {
      SetHilite(whereHwnd, where, i);
      Choose(whereHwnd, where, i, false);
    }
    return MRFROMLONG(TRUE);
  }
  return MRFROMLONG(TRUE);
}

MRESULT OnButtonDown(HWND hwnd, MenuState& s, MPARAM mp1) {
  const size_t i = ItemAt(s, MousePoint(mp1));
  s.pressed = true;
  if (s.actionBar) {
    MenuState* bar = &s;
    if (i == npos) return MRFROMLONG(TRUE);
    if (bar->open == i) {
      // A click on the title of the open pull-down closes the menu.
      EndMenuMode(hwnd, s, true);
      s.pressed = false;
      return MRFROMLONG(TRUE);
    }
    BeginMenuMode(hwnd, s);
    if (HasSubMenu(s.items[i])) {
      OpenPullDown(hwnd, s, i, false);
    } else {
      ClosePullDown(s);
      SetHilite(hwnd, s, i);
    }
    return MRFROMLONG(TRUE);
  }
  SetHilite(hwnd, s, i != npos && !IsSeparator(s.items[i]) ? i : npos);
  return MRFROMLONG(TRUE);
}

MRESULT OnMouseMove(HWND hwnd, MenuState& s, MPARAM mp1) {
  if (!s.pressed) return MRFROMLONG(TRUE);
  const size_t i = ItemAt(s, MousePoint(mp1));
  if (!s.actionBar) SetHilite(hwnd, s, i != npos && !IsSeparator(s.items[i]) ? i : npos);
  return MRFROMLONG(TRUE);
}

// A release over an item chooses it: commands on the bar and in pull-downs;
// submenu titles were already opened by the press.
MRESULT OnButtonUp(HWND hwnd, MenuState& s, MPARAM mp1) {
  if (!s.pressed) return MRFROMLONG(FALSE);
  s.pressed = false;
  const size_t i = ItemAt(s, MousePoint(mp1));
  if (i == npos || (s.actionBar && HasSubMenu(s.items[i]))) return MRFROMLONG(TRUE);
  Choose(hwnd, s, i, true);
  return MRFROMLONG(TRUE);
}

MRESULT OnDestroy(HWND hwnd, MenuState& s, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // Pull-downs are siblings, not children: they go with the menu that holds them.
  for (MenuItem& item : s.items) {
    if (item.hwndSubMenu != NULLHANDLE) WinDestroyWindow(item.hwndSubMenu);
    item.hwndSubMenu = NULLHANDLE;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

POINTL LayoutMenuItems(std::vector<MenuItem>& items, bool actionBar) {
  const LONG lineHeight = WinQuerySysValue(HWND_DESKTOP, SV_CYMENU);
  if (actionBar) {
    LONG x = 0;
    for (MenuItem& item : items) {
      const LONG width = IsSeparator(item) ? kCharWidth
                                           : static_cast<LONG>(VisibleLength(item.text) + 2) * kCharWidth;
      item.rcl = RECTL{x, 0, x + width, lineHeight};
      x += width;
    }
    return POINTL{x, lineHeight};
  }
  LONG width = 0;
  LONG height = 0;
  for (const MenuItem& item : items) {
    width = std::max(width, static_cast<LONG>(VisibleLength(item.text) + kPullDownExtraChars) * kCharWidth);
    height += IsSeparator(item) ? kSeparatorHeight : lineHeight;
  }
  LONG top = height;
  for (MenuItem& item : items) {
    const LONG h = IsSeparator(item) ? kSeparatorHeight : lineHeight;
    item.rcl = RECTL{0, top - h, width, top};
    top -= h;
  }
  return POINTL{width, height};
}

MRESULT MenuProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CREATE) return OnCreate(hwnd, mp1);
  MenuState* s = State(hwnd);
  if (s == nullptr) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case MM_SETITEMATTR:
      return OnSetItemAttr(mp1, mp2, hwnd);
    case MM_QUERYITEMATTR:
      return OnQueryItemAttr(mp1, mp2, hwnd);
    case MM_QUERYITEMCOUNT:
      return MRFROMSHORT(static_cast<USHORT>(s->items.size()));
    case MM_QUERYITEMTEXT:
      return OnQueryItemText(mp1, mp2, hwnd);
    case MM_INSERTITEM:
      return OnInsertItem(hwnd, *s, mp1, mp2);
    case MM_DELETEITEM:
      return OnDeleteItem(hwnd, *s, mp1);
    case MM_STARTMENUMODE:
      return OnStartMenuMode(hwnd, *s, mp1);
    case MM_ENDMENUMODE:
      if (MenuState* bar = State(s->hwndBar)) EndMenuMode(s->hwndBar, *bar, true);
      return MRFROMLONG(TRUE);
    case WM_CHAR:
      return OnChar(hwnd, *s, msg, mp1, mp2);
    case WM_TRANSLATEACCEL:
      // In menu mode every key belongs to the menu: no accelerator (Esc) may act.
      if (s->actionBar && s->menuMode) return MRFROMLONG(FALSE);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_BUTTON1DOWN:
      return OnButtonDown(hwnd, *s, mp1);
    case WM_MOUSEMOVE:
      return OnMouseMove(hwnd, *s, mp1);
    case WM_BUTTON1UP:
      return OnButtonUp(hwnd, *s, mp1);
    case WM_SETFOCUS:
      // Menu mode ends when the focus goes elsewhere (a click outside the menu).
      if (s->actionBar && s->menuMode && LONGFROMMP(mp2) == FALSE) EndMenuMode(hwnd, *s, false);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_DESTROY:
      return OnDestroy(hwnd, *s, msg, mp1, mp2);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm

HWND WinLoadMenu(HWND hwndFrame, HMODULE hmod, ULONG idMenu) {
  const MenuTemplate* tmpl = PmFindMenuTemplate(hmod, idMenu);
  if (tmpl == nullptr || !WinIsWindow(0, hwndFrame)) return NULLHANDLE;
  // A frame has one menu: a new one replaces the old.
  if (HWND old = WinWindowFromID(hwndFrame, FID_MENU)) WinDestroyWindow(old);
  pm::MenuCreateData data{tmpl->pItems, tmpl->cItems, true, NULLHANDLE};
  const HWND menu = WinCreateWindow(hwndFrame, WC_MENU, "", WS_VISIBLE, 0, 0, 0, 0, hwndFrame, HWND_TOP, FID_MENU,
                                    &data, nullptr);
  // The frame makes room for its menu at its next formatting; do it now.
  if (menu != NULLHANDLE) WinSendMsg(hwndFrame, WM_FORMATFRAME, MPVOID, MPVOID);
  return menu;
}
