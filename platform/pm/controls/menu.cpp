// Menus: the action bar keeps menu mode and the open pull-down; pull-downs are
// menu windows beside the bar. Commands are posted to the bar's owner, the frame.
#include "platform/pm/controls/menu.h"

#include <algorithm>
#include <cstring>

#include "platform/pm/controls/control_common.h"
#include "platform/pm/controls/control_paint.h"
#include "platform/pm/controls/menu_look.h"
#include "platform/pm/core/window_internal.h"

namespace pm {
namespace {

constexpr size_t npos = MenuState::npos;

MenuState* State(HWND hwnd) { return StateOf<MenuState>(hwnd); }

// The root of a menu tree: the action bar, or a pop-up menu. It keeps menu mode.
bool IsTreeRoot(const MenuState& s) { return s.actionBar || s.popup; }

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

// ---------------------------------------------------------------------------
// Notices. The bar's owner (the frame, which hands them to its client) hears which item
// is highlighted and chosen and which menus close. It may change or destroy the menu in
// reply, so callers look their states up again by handle after every notice.
// ---------------------------------------------------------------------------
HWND OwnerOf(const MenuState& s) { return WinQueryWindow(s.hwndBar, QW_OWNER); }

void SendMenuSelect(HWND hwnd, const MenuState& s, size_t i, bool chosen) {
  if (i >= s.items.size()) return;
  WinSendMsg(OwnerOf(s), WM_MENUSELECT, MPFROM2SHORT(s.items[i].id, chosen ? TRUE : FALSE), MPFROMHWND(hwnd));
}

void SendMenuEnd(HWND hwnd, const MenuState& s) {
  WinSendMsg(OwnerOf(s), WM_MENUEND, MPFROMSHORT(WinQueryWindowUShort(hwnd, QWS_ID)), MPFROMHWND(hwnd));
}

// Highlights item i (npos: none) and tells the owner. False when the menu did not survive.
bool HiliteItem(HWND hwnd, MenuState& s, size_t i) {
  if (s.hilite == i) return true;
  s.hilite = i;
  WinInvalidateRect(hwnd, nullptr, FALSE);
  if (i == npos) return true;
  SendMenuSelect(hwnd, s, i, false);
  return State(hwnd) == &s;
}

// ---------------------------------------------------------------------------
// The chain of open menus: the bar, its open pull-down, that one's open cascade, ...
// A submenu inserted into its own tree would make the chain endless: it is cut.
// ---------------------------------------------------------------------------
constexpr size_t kMaxMenuDepth = 16;

HWND OpenChild(const MenuState& s) {
  return s.open < s.items.size() ? s.items[s.open].hwndSubMenu : NULLHANDLE;
}

std::vector<HWND> OpenChain(HWND hwndBar) {
  std::vector<HWND> chain;
  for (HWND h = hwndBar; h != NULLHANDLE && chain.size() < kMaxMenuDepth;) {
    const MenuState* s = State(h);
    if (s == nullptr) break;
    chain.push_back(h);
    h = OpenChild(*s);
  }
  return chain;
}

// The menu of the chain whose open submenu is `hwnd`, or 0.
HWND ParentInChain(HWND hwndBar, HWND hwnd) {
  const std::vector<HWND> chain = OpenChain(hwndBar);
  for (size_t k = 1; k < chain.size(); ++k) {
    if (chain[k] == hwnd) return chain[k - 1];
  }
  return NULLHANDLE;
}

// The deepest open menu window and the item under a screen point, searching the chain
// from its deepest menu (which lies on top) up to the bar; {0, npos} outside them all.
std::pair<HWND, size_t> HitChain(HWND hwndBar, POINTL screen) {
  const std::vector<HWND> chain = OpenChain(hwndBar);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!WinIsWindowVisible(*it)) continue;
    POINTL p = screen;
    WinMapWindowPoints(HWND_DESKTOP, *it, &p, 1);
    if (!Inside(WindowRect(*it), p)) continue;
    return {*it, ItemAt(*State(*it), p)};
  }
  return {NULLHANDLE, npos};
}

POINTL ScreenPointOf(HWND hwnd, MPARAM mp1) {
  POINTL p = MousePoint(mp1);
  WinMapWindowPoints(hwnd, HWND_DESKTOP, &p, 1);
  return p;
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

// A pull-down is a hidden popup owned by the bar: a top-level window kept above every
// other, so that no frame clips it, which takes clicks without taking the activation.
HWND CreatePullDown(HWND hwndBar, const MenuItemTemplate& tmpl) {
  MenuCreateData data{tmpl.pSubItems, tmpl.cSubItems, false, hwndBar};
  const HWND hwnd = WinCreateWindow(HWND_DESKTOP, WC_MENU, "", 0, 0, 0, 0, 0, hwndBar, HWND_TOP, tmpl.id, &data,
                                    nullptr);
  if (hwnd != NULLHANDLE) SetPopup(hwnd, true);
  return hwnd;
}

void LayOutMenu(HWND hwnd, MenuState& s) {
  MeasureScope space(hwnd);
  const POINTL size = LayoutMenuItems(s.items, s.actionBar, space.hps);
  if (!s.actionBar) {
    SWP swp{};
    WinQueryWindowPos(hwnd, &swp);
    WinSetWindowPos(hwnd, NULLHANDLE, swp.x, swp.y, size.x, size.y, SWP_SIZE);
  }
  WinInvalidateRect(hwnd, nullptr, FALSE);
}

// ---------------------------------------------------------------------------
// Opening and closing pull-downs and cascades
// ---------------------------------------------------------------------------
// Closes the submenu open below `hwnd` and every one below that, deepest first: each is
// hidden and then told to the owner with WM_MENUEND.
void CloseBelow(HWND hwnd, size_t depth = 0) {
  MenuState* s = State(hwnd);
  if (s == nullptr || s->open == npos || depth >= kMaxMenuDepth) return;
  const HWND sub = OpenChild(*s);
  s->open = npos;
  CloseBelow(sub, depth + 1);
  MenuState* ss = State(sub);
  if (ss == nullptr) return;
  ss->hilite = npos;
  WinShowWindow(sub, FALSE);
  SendMenuEnd(sub, *ss);
}

// The screen place of a submenu of cx * cy pixels: below a bar item, or right of a
// pull-down item for a cascade, moved to stay on the screen.
POINTL SubMenuPlace(HWND hwndMenu, const MenuState& s, const MenuItem& item, LONG cx, LONG cy) {
  const LONG cxScreen = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  const LONG cyScreen = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  POINTL corners[2] = {{item.rcl.xLeft, item.rcl.yBottom}, {item.rcl.xRight, item.rcl.yTop}};
  WinMapWindowPoints(hwndMenu, HWND_DESKTOP, corners, 2);
  POINTL at{};
  if (s.actionBar) {
    at = POINTL{corners[0].x, corners[0].y - cy};
    if (at.y < 0 && corners[1].y + cy <= cyScreen) at.y = corners[1].y;  // No room below: above the bar.
  } else {
    const RECTL r = WindowRect(hwndMenu);
    POINTL edges[2] = {{r.xLeft, 0}, {r.xRight, 0}};
    WinMapWindowPoints(hwndMenu, HWND_DESKTOP, edges, 2);
    // The cascade's first item level with its title: its frame starts above it.
    at = POINTL{edges[1].x, corners[1].y + kPullDownBorder - cy};
    if (at.x + cx > cxScreen) at.x = edges[0].x - cx;  // No room to the right: to the left.
  }
  at.x = std::max<LONG>(0, std::min(at.x, cxScreen - cx));
  at.y = std::max<LONG>(0, std::min(at.y, cyScreen - cy));
  return at;
}

// Opens the submenu of item i of `hwnd` (a bar's pull-down or a pull-down's cascade),
// after telling the owner with WM_INITMENU. The owner may insert or delete items, or
// destroy the menu, in reply: the item is taken by value and the menus are looked up
// again before anything else is done.
void OpenSubMenu(HWND hwnd, size_t i, bool hiliteFirst) {
  MenuState* s = State(hwnd);
  if (s == nullptr || (s->open == i && i != npos)) return;
  CloseBelow(hwnd);
  s = State(hwnd);
  if (s == nullptr || !HiliteItem(hwnd, *s, i)) return;
  if (i >= s->items.size() || !HasSubMenu(s->items[i])) return;
  const MenuItem item = s->items[i];
  WinSendMsg(OwnerOf(*s), WM_INITMENU, MPFROMSHORT(item.id), MPFROMHWND(item.hwndSubMenu));
  s = State(hwnd);
  if (s == nullptr || i >= s->items.size() || s->items[i].hwndSubMenu != item.hwndSubMenu) return;
  MenuState* sub = State(item.hwndSubMenu);
  const HWND parent = WinQueryWindow(item.hwndSubMenu, QW_PARENT);
  if (sub == nullptr || parent == NULLHANDLE || WinQueryWindow(hwnd, QW_PARENT) == NULLHANDLE) return;
  SWP subPos{};
  WinQueryWindowPos(item.hwndSubMenu, &subPos);
  POINTL at = SubMenuPlace(hwnd, *s, s->items[i], subPos.cx, subPos.cy);
  WinMapWindowPoints(HWND_DESKTOP, parent, &at, 1);
  WinSetWindowPos(item.hwndSubMenu, HWND_TOP, at.x, at.y, subPos.cx, subPos.cy, SWP_MOVE | SWP_ZORDER | SWP_SHOW);
  s->open = i;
  sub->hilite = npos;
  if (hiliteFirst) HiliteItem(item.hwndSubMenu, *sub, Step(*sub, npos, +1));
}

// ---------------------------------------------------------------------------
// Menu mode (called on the bar)
// ---------------------------------------------------------------------------
void BeginMenuMode(HWND hwndBar, MenuState& bar) {
  if (bar.menuMode) return;
  bar.menuMode = true;
  bar.hwndFocusBefore = WinQueryFocus(HWND_DESKTOP);
  if (bar.hwndFocusBefore != hwndBar) WinSetFocus(HWND_DESKTOP, hwndBar);
}

// Ends menu mode: every open menu closes (each with WM_MENUEND), then the bar, which
// tells the owner too when menu mode was on. The focus goes back where it was.
void EndMenuMode(HWND hwndBar, bool restoreFocus) {
  CloseBelow(hwndBar);
  MenuState* bar = State(hwndBar);
  if (bar == nullptr) return;
  bar->hilite = npos;
  WinInvalidateRect(hwndBar, nullptr, FALSE);
  bar->pressed = false;
  bar->dropped = false;
  if (bar->popup) WinShowWindow(hwndBar, FALSE);
  if (!bar->menuMode) return;
  bar->menuMode = false;
  const HWND back = bar->hwndFocusBefore;
  bar->hwndFocusBefore = NULLHANDLE;
  if (restoreFocus && WinQueryFocus(HWND_DESKTOP) == hwndBar) {
    WinSetFocus(HWND_DESKTOP, WinIsWindow(0, back) ? back : WinQueryWindow(hwndBar, QW_PARENT));
  }
  if (MenuState* still = State(hwndBar)) SendMenuEnd(hwndBar, *still);
}

// Chooses item i of `hwndMenu` (the bar, a pull-down or a cascade): a submenu title opens
// its submenu; an enabled command is told to the owner as chosen (WM_MENUSELECT), ends
// menu mode and is posted to the frame; disabled items and separators do nothing.
void ChooseItem(HWND hwndMenu, size_t i, bool byMouse) {
  MenuState* menu = State(hwndMenu);
  if (menu == nullptr || i >= menu->items.size()) return;
  const MenuItem item = menu->items[i];
  const HWND hwndBar = menu->hwndBar;
  MenuState* bar = State(hwndBar);
  if (bar == nullptr || IsSeparator(item)) return;
  if (HasSubMenu(item)) {
    if (hwndMenu == hwndBar) BeginMenuMode(hwndBar, *bar);
    OpenSubMenu(hwndMenu, i, !byMouse);
    return;
  }
  if (IsDisabled(item)) return;
  SendMenuSelect(hwndMenu, *menu, i, true);
  if (State(hwndBar) == nullptr) return;
  // A menu without an owner has nobody to tell (see the button's CompletePress).
  const HWND owner = WinQueryWindow(hwndBar, QW_OWNER);
  EndMenuMode(hwndBar, true);
  if (owner != NULLHANDLE) {
    const ULONG msg = (item.style & MIS_SYSCOMMAND) != 0 ? WM_SYSCOMMAND : WM_COMMAND;
    WinPostMsg(owner, msg, MPFROMSHORT(item.id), MPFROM2SHORT(CMDSRC_MENU, byMouse ? TRUE : FALSE));
  }
}

// ---------------------------------------------------------------------------
// Mouse tracking: while button 1 is held (or, in menu mode, while a pull-down shows) the
// pointer highlights what it is over, whichever menu window took the press.
// ---------------------------------------------------------------------------
void TrackPointer(HWND hwndBar, POINTL screen) {
  auto [hwnd, i] = HitChain(hwndBar, screen);
  MenuState* s = State(hwnd);
  if (s == nullptr) return;
  if (i == npos || IsSeparator(s->items[i])) {
    // Between items: a pull-down shows nothing highlighted unless a cascade of it is open.
    if (!s->actionBar && s->open == npos) HiliteItem(hwnd, *s, npos);
    return;
  }
  if (HasSubMenu(s->items[i])) {
    OpenSubMenu(hwnd, i, false);
  } else if (s->hilite != i || s->open != npos) {
    CloseBelow(hwnd);
    if (MenuState* again = State(hwnd)) HiliteItem(hwnd, *again, i);
  }
}

// The release of button 1 after a press on any menu window of the tree. Over a command it
// chooses it; over a submenu title the submenu stays open (click, then click an item);
// outside every menu it ends menu mode.
void ReleasePointer(HWND hwndBar, POINTL screen) {
  auto [hwnd, i] = HitChain(hwndBar, screen);
  MenuState* s = State(hwnd);
  if (s == nullptr) {
    EndMenuMode(hwndBar, true);
    return;
  }
  if (i == npos || HasSubMenu(s->items[i])) return;
  ChooseItem(hwnd, i, true);
}

// ---------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------
MRESULT MenuOnCreate(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  const ControlStart<MenuState> start = StartControl<MenuState>(hwnd, mp2);
  if (start.state == nullptr) return MRFROMLONG(TRUE);
  MenuState& s = *start.state;
  const auto* data = static_cast<const MenuCreateData*>(PVOIDFROMMP(mp1));
  s.actionBar = data == nullptr || data->actionBar;
  s.hwndBar = s.actionBar ? hwnd : data->hwndBar;
  if (data != nullptr) {
    for (ULONG i = 0; i < data->cItems; ++i) s.items.push_back(ItemFromTemplate(s.hwndBar, data->pItems[i]));
  }
  LayOutMenu(hwnd, s);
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

MRESULT MenuOnSetItemAttr(MPARAM mp1, MPARAM mp2, HWND hwnd) {
  auto [where, i] = FindItem(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0);
  if (where == NULLHANDLE) return MRFROMLONG(FALSE);
  MenuItem& item = State(where)->items[i];
  const USHORT mask = SHORT1FROMMP(mp2);
  item.attr = static_cast<USHORT>((item.attr & ~mask) | (SHORT2FROMMP(mp2) & mask));
  WinInvalidateRect(where, nullptr, FALSE);
  return MRFROMLONG(TRUE);
}

MRESULT MenuOnQueryItemAttr(MPARAM mp1, MPARAM mp2, HWND hwnd) {
  auto [where, i] = FindItem(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0);
  if (where == NULLHANDLE) return MRFROMLONG(0);
  return MRFROMSHORT(State(where)->items[i].attr & SHORT1FROMMP(mp2));
}

MRESULT MenuOnQueryItemText(MPARAM mp1, MPARAM mp2, HWND hwnd) {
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

MRESULT MenuOnInsertItem(HWND hwnd, MenuState& s, MPARAM mp1, MPARAM mp2) {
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
  LayOutMenu(hwnd, s);
  return MRFROMSHORT(static_cast<USHORT>(pos));
}

MRESULT MenuOnDeleteItem(HWND hwnd, MenuState& s, MPARAM mp1) {
  auto [where, i] = FindItem(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0);
  MenuState* owner = State(where);
  if (owner == nullptr) return MRFROMSHORT(static_cast<USHORT>(s.items.size()));
  // An item of the bar ends menu mode; an item whose cascade shows closes it first.
  const HWND hwndBar = owner->hwndBar;
  const size_t index = i;
  if (where == hwndBar) {
    EndMenuMode(hwndBar, true);
  } else if (owner->open == index) {
    CloseBelow(where);
  }
  owner = State(where);
  if (owner == nullptr || index >= owner->items.size()) return MRFROMSHORT(static_cast<USHORT>(s.items.size()));
  const HWND sub = owner->items[index].hwndSubMenu;
  owner->items.erase(owner->items.begin() + static_cast<std::ptrdiff_t>(index));
  owner->hilite = npos;
  if (sub != NULLHANDLE) WinDestroyWindow(sub);
  LayOutMenu(where, *owner);
  return MRFROMSHORT(static_cast<USHORT>(owner->items.size()));
}

// MM_STARTMENUMODE on the bar: with a character, the bar item of that mnemonic is
// chosen (its pull-down opens); without, the first item is highlighted, or, when
// menu mode is already on, it ends (F10 and Alt toggle it). With `show` the first
// item's pull-down opens at once instead, and stays open if it already was.
MRESULT MenuOnStartMenuMode(HWND hwnd, MenuState& s, MPARAM mp1, MPARAM mp2) {
  if (!s.actionBar) return MRFROMLONG(FALSE);
  const USHORT ch = SHORT1FROMMP(mp1);
  const bool show = SHORT1FROMMP(mp2) != 0;
  if (ch == 0) {
    if (s.menuMode && !show) {
      EndMenuMode(hwnd, true);
      return MRFROMLONG(TRUE);
    }
    if (s.items.empty()) return MRFROMLONG(FALSE);
    BeginMenuMode(hwnd, s);
    const size_t first = Step(s, npos, +1);
    if (HiliteItem(hwnd, s, first) && show) ChooseItem(hwnd, first, false);
    return MRFROMLONG(TRUE);
  }
  const size_t i = ItemByMnemonic(s, ch);
  if (i == npos) return MRFROMLONG(FALSE);
  BeginMenuMode(hwnd, s);
  if (HiliteItem(hwnd, s, i)) ChooseItem(hwnd, i, false);
  return MRFROMLONG(TRUE);
}

// Left and Right: in a pull-down whose highlighted item has a cascade, Right opens it; in
// a cascade, Left closes it; otherwise they move along the bar, opening the pull-downs they
// reach once one was open.
void MenuOnLeftRight(HWND hwnd, MenuState& s, HWND deepest, bool right) {
  MenuState* d = State(deepest);
  if (deepest != hwnd && d != nullptr) {
    if (right && d->hilite < d->items.size() && HasSubMenu(d->items[d->hilite])) {
      OpenSubMenu(deepest, d->hilite, true);
      return;
    }
    const HWND parent = ParentInChain(hwnd, deepest);
    if (!right && parent != hwnd && parent != NULLHANDLE) {
      CloseBelow(parent);
      return;
    }
  }
  const size_t next = Step(s, s.hilite, right ? +1 : -1);
  s.dropped = s.dropped || deepest != hwnd;
  if (s.dropped && next != npos && HasSubMenu(s.items[next])) {
    OpenSubMenu(hwnd, next, true);
  } else {
    CloseBelow(hwnd);
    if (MenuState* bar = State(hwnd)) HiliteItem(hwnd, *bar, next);
  }
}

// Keys in menu mode. The bar has the focus; the keys act in the deepest open menu
// (the bar itself when nothing is open).
MRESULT MenuOnChar(HWND hwnd, MenuState& s, ULONG msg, MPARAM mp1, MPARAM mp2) {
  const KeyStroke k = DecodeKey(mp1, mp2);
  if (!IsTreeRoot(s) || !s.menuMode) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  // F10 and a lone Alt end menu mode, as they began it.
  if ((k.key() == VK_F10 && !k.up()) || (k.key() == VK_ALT && k.up() && (k.flags & KC_LONEKEY) != 0)) {
    EndMenuMode(hwnd, true);
    return MRFROMLONG(TRUE);
  }
  if (k.up()) return MRFROMLONG(TRUE);
  const HWND deepest = OpenChain(hwnd).back();
  MenuState* d = State(deepest);
  // A pop-up menu moves its own highlight, as a pull-down does.
  const bool inSub = (deepest != hwnd || s.popup) && d != nullptr;
  switch (k.key()) {
    case VK_ESC:
      if (deepest != hwnd && d != nullptr) {
        const HWND parent = ParentInChain(hwnd, deepest);
        CloseBelow(parent);
        if (parent == hwnd) s.dropped = false;
      } else {
        EndMenuMode(hwnd, true);
      }
      return MRFROMLONG(TRUE);
    case VK_LEFT:
    case VK_RIGHT:
      if (!s.popup) MenuOnLeftRight(hwnd, s, deepest, k.key() == VK_RIGHT);
      return MRFROMLONG(TRUE);
    case VK_DOWN:
    case VK_UP:
      if (inSub) {
        HiliteItem(deepest, *d, Step(*d, d->hilite, k.key() == VK_DOWN ? +1 : -1));
      } else if (s.hilite != npos && HasSubMenu(s.items[s.hilite])) {
        OpenSubMenu(hwnd, s.hilite, true);
      }
      return MRFROMLONG(TRUE);
    case VK_ENTER:
    case VK_NEWLINE:
      ChooseItem(deepest, inSub ? d->hilite : s.hilite, false);
      return MRFROMLONG(TRUE);
    default:
      break;
  }
  if (const USHORT ch = k.chr(); ch > ' ' && d != nullptr) {
    const size_t i = ItemByMnemonic(*d, ch);
    if (i != npos && HiliteItem(deepest, *d, i)) ChooseItem(deepest, i, false);
  }
  return MRFROMLONG(TRUE);
}

// A press on the bar opens the pull-down of the title under it (a press on the title of
// the open one closes the menu); a press in a pull-down highlights the item under it.
// Either way the menu follows the pointer until the release.
MRESULT MenuOnButtonDown(HWND hwnd, MenuState& s, MPARAM mp1) {
  const size_t i = ItemAt(s, MousePoint(mp1));
  s.pressed = true;
  if (s.actionBar) {
    if (i == npos) return MRFROMLONG(TRUE);
    if (s.open == i) {
      s.pressed = false;
      EndMenuMode(hwnd, true);
      return MRFROMLONG(TRUE);
    }
    BeginMenuMode(hwnd, s);
  }
  TrackPointer(s.hwndBar, ScreenPointOf(hwnd, mp1));
  return MRFROMLONG(TRUE);
}

MRESULT MenuOnMouseMove(HWND hwnd, MenuState& s, ULONG msg, MPARAM mp1, MPARAM mp2) {
  const MenuState* bar = State(s.hwndBar);
  // Without a press the pointer only tracks while a pull-down shows, as on a desktop.
  const bool tracking = s.pressed || (bar != nullptr && bar->menuMode && bar->open != npos);
  if (!tracking) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  TrackPointer(s.hwndBar, ScreenPointOf(hwnd, mp1));
  return MRFROMLONG(TRUE);
}

MRESULT MenuOnButtonUp(HWND hwnd, MenuState& s, MPARAM mp1) {
  if (!s.pressed) return MRFROMLONG(FALSE);
  s.pressed = false;
  ReleasePointer(s.hwndBar, ScreenPointOf(hwnd, mp1));
  return MRFROMLONG(TRUE);
}

MRESULT MenuOnDestroy(HWND hwnd, MenuState& s, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // Pull-downs are siblings, not children: they go with the menu that holds them.
  for (MenuItem& item : s.items) {
    if (item.hwndSubMenu != NULLHANDLE) WinDestroyWindow(item.hwndSubMenu);
    item.hwndSubMenu = NULLHANDLE;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

bool StartPopupMenu(HWND hwndMenu, HWND hwndOwner, POINTL at, USHORT idSelect, bool fKeyboard) {
  MenuState* s = State(hwndMenu);
  if (s == nullptr || s->items.empty() || (s->menuMode && s->popup)) return false;
  if (s->actionBar) {
    // A menu window made on its own starts as a bar: it becomes a stack of items.
    s->actionBar = false;
    LayOutMenu(hwndMenu, *s);
  }
  s->popup = true;
  s->hwndBar = hwndMenu;
  s->hilite = npos;
  WinSetOwner(hwndMenu, hwndOwner);
  SetPopup(hwndMenu, true);
  SWP swp{};
  WinQueryWindowPos(hwndMenu, &swp);
  const LONG cxScreen = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  const LONG cyScreen = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  POINTL place{std::clamp<LONG>(at.x, 0, std::max<LONG>(0, cxScreen - swp.cx)),
               std::clamp<LONG>(at.y - swp.cy, 0, std::max<LONG>(0, cyScreen - swp.cy))};
  WinMapWindowPoints(HWND_DESKTOP, WinQueryWindow(hwndMenu, QW_PARENT), &place, 1);
  WinSetWindowPos(hwndMenu, HWND_TOP, place.x, place.y, swp.cx, swp.cy, SWP_MOVE | SWP_ZORDER | SWP_SHOW);
  BeginMenuMode(hwndMenu, *s);
  s = State(hwndMenu);
  if (s == nullptr) return false;
  if (fKeyboard) {
    const size_t chosen = IndexOfId(*s, idSelect);
    HiliteItem(hwndMenu, *s, chosen != npos ? chosen : Step(*s, npos, +1));
  }
  return true;
}

MRESULT MenuProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CREATE) return MenuOnCreate(hwnd, mp1, mp2);
  MenuState* s = State(hwnd);
  if (s == nullptr) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case MM_SETITEMATTR:
      return MenuOnSetItemAttr(mp1, mp2, hwnd);
    case MM_QUERYITEMATTR:
      return MenuOnQueryItemAttr(mp1, mp2, hwnd);
    case MM_QUERYITEMCOUNT:
      return MRFROMSHORT(static_cast<USHORT>(s->items.size()));
    case MM_QUERYITEMTEXT:
      return MenuOnQueryItemText(mp1, mp2, hwnd);
    case MM_INSERTITEM:
      return MenuOnInsertItem(hwnd, *s, mp1, mp2);
    case MM_DELETEITEM:
      return MenuOnDeleteItem(hwnd, *s, mp1);
    case MM_STARTMENUMODE:
      return MenuOnStartMenuMode(hwnd, *s, mp1, mp2);
    case MM_ENDMENUMODE:
      if (State(s->hwndBar) != nullptr) EndMenuMode(s->hwndBar, true);
      return MRFROMLONG(TRUE);
    case WM_CHAR:
      return MenuOnChar(hwnd, *s, msg, mp1, mp2);
    case WM_TRANSLATEACCEL:
      // In menu mode every key belongs to the menu: no accelerator (Esc) may act.
      if (IsTreeRoot(*s) && s->menuMode) return MRFROMLONG(FALSE);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_BUTTON1DOWN:
      return MenuOnButtonDown(hwnd, *s, mp1);
    case WM_MOUSEMOVE:
      return MenuOnMouseMove(hwnd, *s, msg, mp1, mp2);
    case WM_BUTTON1UP:
      return MenuOnButtonUp(hwnd, *s, mp1);
    case WM_SETFOCUS:
      // Menu mode ends when the focus goes elsewhere (a click outside the menu).
      if (IsTreeRoot(*s) && s->menuMode && LONGFROMMP(mp2) == FALSE) EndMenuMode(hwnd, false);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_PAINT:
      PaintMenu(hwnd, *s);
      return MRFROMLONG(0);
    case WM_PRESPARAMCHANGED:
      // A new font: the items are measured and laid out again.
      LayOutMenu(hwnd, *s);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_DESTROY:
      return MenuOnDestroy(hwnd, *s, msg, mp1, mp2);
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
