// The frame window: creates its controls from FCF_* flags, formats them and its client on
// every size change, answers border and rectangle queries, and routes commands and closing.
#include "platform/pm/frame/frame.h"

#include <algorithm>

#include "platform/pm/controls/menu.h"
#include "platform/pm/core/metrics.h"
#include "platform/pm/frame/frame_paint.h"
#include "platform/pm/frame/title_bar.h"
#include "platform/pm/core/window_internal.h"
#include "platform/pm/core/window_table.h"
#include "platform/pm/paint/paint_internal.h"

namespace pm {

namespace {

// Frame styles that each border flag of the creation flags implies.
ULONG StyleFromCreateFlags(ULONG fcf) {
  ULONG fs = 0;
  if ((fcf & FCF_SIZEBORDER) != 0) fs |= FS_SIZEBORDER;
  if ((fcf & FCF_DLGBORDER) != 0) fs |= FS_DLGBORDER;
  if ((fcf & FCF_BORDER) != 0) fs |= FS_BORDER;
  if ((fcf & FCF_ICON) != 0) fs |= FS_ICON;
  if ((fcf & FCF_ACCELTABLE) != 0) fs |= FS_ACCELTABLE;
  if ((fcf & FCF_TASKLIST) != 0) fs |= FS_TASKLIST;
  if ((fcf & FCF_NOBYTEALIGN) != 0) fs |= FS_NOBYTEALIGN;
  return fs;
}

bool Has(HWND frame, USHORT id) { return WinWindowFromID(frame, id) != 0; }

// The parts around the client as the frame's current controls make them.
FrameParts PartsOf(HWND hwnd) {
  FrameParts parts;
  POINTL border = BorderForStyle(WinQueryWindowULong(hwnd, QWL_STYLE));
  parts.borderX = border.x;
  parts.borderY = border.y;
  if (Has(hwnd, FID_TITLEBAR) || Has(hwnd, FID_SYSMENU) || Has(hwnd, FID_MINMAX)) parts.top += metrics::kTitleBarHeight;
  if (Has(hwnd, FID_MENU)) parts.top += metrics::kMenuHeight;
  if (Has(hwnd, FID_HORZSCROLL)) parts.bottom = metrics::kHorzScrollHeight;
  if (Has(hwnd, FID_VERTSCROLL)) parts.right = metrics::kVertScrollWidth;
  return parts;
}

void PlaceFrameControl(HWND frame, USHORT id, LONG x, LONG y, LONG cx, LONG cy) {
  HWND child = WinWindowFromID(frame, id);
  if (child != 0) WinSetWindowPos(child, 0, x, y, std::max<LONG>(cx, 0), std::max<LONG>(cy, 0), SWP_SIZE | SWP_MOVE);
}

// Lays out the frame controls and the client inside the frame's current size: the title
// row (system menu, title bar, min/max buttons) at the top, the menu below it, the
// horizontal scroll bar at the bottom, the vertical one at the right, the client in between.
MRESULT Format(HWND hwnd) {
  Window* w = Find(hwnd);
  if (w == nullptr) return nullptr;
  FrameParts parts = PartsOf(hwnd);
  RECTL inner{parts.borderX, parts.borderY, w->cx - parts.borderX, w->cy - parts.borderY};
  LONG top = inner.yTop;
  if (Has(hwnd, FID_TITLEBAR) || Has(hwnd, FID_SYSMENU) || Has(hwnd, FID_MINMAX)) {
    const LONG t = metrics::kTitleBarHeight;
    LONG left = inner.xLeft;
    LONG right = inner.xRight;
    if (Has(hwnd, FID_SYSMENU)) {
      PlaceFrameControl(hwnd, FID_SYSMENU, left, top - t, t, t);
      left += t;
    }
    if (Has(hwnd, FID_MINMAX)) {
      auto* state = StateOf<FrameState>(hwnd);
      ULONG fcf = state != nullptr ? state->flCreateFlags : FCF_MINMAX;
      LONG buttons = ((fcf & FCF_MINBUTTON) != 0 ? 1 : 0) + ((fcf & FCF_MAXBUTTON) != 0 ? 1 : 0);
      PlaceFrameControl(hwnd, FID_MINMAX, right - buttons * t, top - t, buttons * t, t);
      right -= buttons * t;
    }
    PlaceFrameControl(hwnd, FID_TITLEBAR, left, top - t, right - left, t);
    top -= t;
  }
  if (Has(hwnd, FID_MENU)) {
    PlaceFrameControl(hwnd, FID_MENU, inner.xLeft, top - metrics::kMenuHeight, inner.xRight - inner.xLeft, metrics::kMenuHeight);
    top -= metrics::kMenuHeight;
  }
  LONG bottom = inner.yBottom;
  LONG right = inner.xRight;
  if (Has(hwnd, FID_HORZSCROLL)) {
    PlaceFrameControl(hwnd, FID_HORZSCROLL, inner.xLeft, bottom, inner.xRight - inner.xLeft - parts.right, parts.bottom);
    bottom += parts.bottom;
  }
  if (Has(hwnd, FID_VERTSCROLL)) {
    PlaceFrameControl(hwnd, FID_VERTSCROLL, right - parts.right, bottom, parts.right, top - bottom);
    right -= parts.right;
  }
  PlaceFrameControl(hwnd, FID_CLIENT, inner.xLeft, bottom, right - inner.xLeft, top - bottom);
  return nullptr;
}

void CreateControls(HWND hwnd, const FRAMECDATA& fcd) {
  const ULONG fcf = fcd.flCreateFlags;
  const HMODULE hmod = fcd.hmodResources;
  const ULONG id = fcd.idResources;
  const ULONG vis = WS_VISIBLE;
  if ((fcf & FCF_SYSMENU) != 0) {
    WinCreateWindow(hwnd, kSysMenuClass, "", vis, 0, 0, 0, 0, hwnd, HWND_TOP, FID_SYSMENU, nullptr, nullptr);
  }
  if ((fcf & FCF_TITLEBAR) != 0) {
    char title[256];
    WinQueryWindowText(hwnd, sizeof title, title);
    WinCreateWindow(hwnd, WC_TITLEBAR, title, vis, 0, 0, 0, 0, hwnd, HWND_TOP, FID_TITLEBAR, nullptr, nullptr);
  }
  if ((fcf & FCF_MINMAX) != 0) {
    WinCreateWindow(hwnd, kMinMaxClass, "", vis, 0, 0, 0, 0, hwnd, HWND_TOP, FID_MINMAX, nullptr, nullptr);
  }
  if ((fcf & FCF_MENU) != 0) WinLoadMenu(hwnd, hmod, id);
  if ((fcf & FCF_VERTSCROLL) != 0) {
    WinCreateWindow(hwnd, WC_SCROLLBAR, "", vis | SBS_VERT, 0, 0, 0, 0, hwnd, HWND_TOP, FID_VERTSCROLL, nullptr,
                    nullptr);
  }
  if ((fcf & FCF_HORZSCROLL) != 0) {
    WinCreateWindow(hwnd, WC_SCROLLBAR, "", vis | SBS_HORZ, 0, 0, 0, 0, hwnd, HWND_TOP, FID_HORZSCROLL, nullptr,
                    nullptr);
  }
  if ((fcf & FCF_ICON) != 0) {
    if (auto* state = StateOf<FrameState>(hwnd)) state->hIcon = state->ownIcon = WinLoadPointer(HWND_DESKTOP, hmod, id);
  }
  if ((fcf & FCF_ACCELTABLE) != 0) {
    HACCEL haccel = WinLoadAccelTable(0, hmod, id);
    if (haccel != 0) WinSetAccelTable(0, haccel, hwnd);
  }
}

MRESULT FrameOnCreate(HWND hwnd, MPARAM mp1) {
  auto state = std::make_unique<FrameState>();
  const auto* fcd = static_cast<const FRAMECDATA*>(PVOIDFROMMP(mp1));
  if (fcd != nullptr) state->flCreateFlags = fcd->flCreateFlags;
  SetWindowState(hwnd, std::move(state));
  if (fcd != nullptr) {
    WinSetWindowULong(hwnd, QWL_STYLE, WinQueryWindowULong(hwnd, QWL_STYLE) | StyleFromCreateFlags(fcd->flCreateFlags));
    CreateControls(hwnd, *fcd);
  }
  return nullptr;
}

// Pull-downs and the system menu's pull-down are placed on the screen when they open; a
// frame that moves or changes size would leave them standing where it was, so its menus
// leave menu mode instead (what users of the classic desktop saw as well).
void EndMenuModeOfMenus(HWND hwnd) {
  for (USHORT id : {FID_MENU, FID_SYSMENU}) {
    const HWND menu = WinWindowFromID(hwnd, id);
    const MenuState* s = StateOf<MenuState>(menu);
    if (s != nullptr && s->menuMode) WinSendMsg(menu, MM_ENDMENUMODE, MPFROMSHORT(TRUE), MPVOID);
  }
}

// Drop-down lists of combo boxes stand on the screen where they opened, like pull-downs:
// they close too, wherever in the frame's tree their combo box is.
void CloseDropDownLists(HWND hwnd) {
  Window* w = Find(hwnd);
  if (w == nullptr) return;
  const std::vector<HWND> children = w->children;  // A reply may change the tree.
  for (HWND child : children) {
    if (IsClass(child, WC_COMBOBOX) && LONGFROMMR(WinSendMsg(child, CBM_ISLISTSHOWING, MPVOID, MPVOID)) != FALSE) {
      WinSendMsg(child, CBM_SHOWLIST, MPFROMLONG(FALSE), MPVOID);
    }
    CloseDropDownLists(child);
  }
}

// The frame's size changed: the controls and the client are placed at once, inside the
// WinSetWindowPos that changed it. A minimised frame keeps them as they were.
MRESULT FrameOnWindowPosChanged(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  auto* swp = static_cast<const SWP*>(PVOIDFROMMP(mp1));
  if (swp != nullptr && (swp[0].x != swp[1].x || swp[0].y != swp[1].y || swp[0].cx != swp[1].cx ||
                         swp[0].cy != swp[1].cy)) {
    EndMenuModeOfMenus(hwnd);
    CloseDropDownLists(hwnd);
    if (!WinIsWindow(0, hwnd)) return MRFROMLONG(0);
  }
  bool minimized = (WinQueryWindowULong(hwnd, QWL_STYLE) & WS_MINIMIZED) != 0;
  if (swp != nullptr && !minimized && (swp[0].cx != swp[1].cx || swp[0].cy != swp[1].cy)) {
    WinSendMsg(hwnd, WM_FORMATFRAME, MPVOID, MPVOID);
  }
  return WinDefWindowProc(hwnd, WM_WINDOWPOSCHANGED, mp1, mp2);
}

MRESULT FrameOnCalcFrameRect(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  auto* prcl = static_cast<RECTL*>(PVOIDFROMMP(mp1));
  if (prcl == nullptr) return MRFROMLONG(FALSE);
  FrameParts parts = PartsOf(hwnd);
  *prcl = LONGFROMMP(mp2) != 0 ? FrameToClient(*prcl, parts) : ClientToFrame(*prcl, parts);
  return MRFROMLONG(TRUE);
}

// Whether the system menu offers a command in the frame's present state: Restore only for
// a minimised or maximised frame, Minimize and Maximize only with their buttons and not
// in that state already, Size only with a sizing border and neither minimised nor maximised.
bool SysCommandAvailable(USHORT cmd, ULONG style, ULONG fcf) {
  const bool minimized = (style & WS_MINIMIZED) != 0;
  const bool maximized = (style & WS_MAXIMIZED) != 0;
  switch (cmd) {
    case SC_RESTORE:
      return minimized || maximized;
    case SC_SIZE:
      return (style & FS_SIZEBORDER) != 0 && !minimized && !maximized;
    case SC_MINIMIZE:
      return (fcf & FCF_MINBUTTON) != 0 && !minimized;
    case SC_MAXIMIZE:
      return (fcf & FCF_MAXBUTTON) != 0 && !maximized;
    default:
      return true;
  }
}

// Before the system menu's pull-down opens its items are greyed as the frame stands now.
void GreySysMenu(HWND hwnd) {
  const HWND sysMenu = WinWindowFromID(hwnd, FID_SYSMENU);
  const auto* state = StateOf<FrameState>(hwnd);
  if (sysMenu == 0 || state == nullptr) return;
  const ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
  for (USHORT cmd : {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE}) {
    const USHORT attr = SysCommandAvailable(cmd, style, state->flCreateFlags) ? 0 : MIA_DISABLED;
    WinSendMsg(sysMenu, MM_SETITEMATTR, MPFROM2SHORT(cmd, TRUE), MPFROM2SHORT(MIA_DISABLED, attr));
  }
}

MRESULT FrameOnInitMenu(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  if (SHORT1FROMMP(mp1) == SC_SYSMENU) GreySysMenu(hwnd);
  return WinSendMsg(WinWindowFromID(hwnd, FID_CLIENT), WM_INITMENU, mp1, mp2);
}

MRESULT FrameOnSysCommand(HWND hwnd, USHORT cmd) {
  switch (cmd) {
    case SC_SYSMENU:
      // The system menu opens with its first item highlighted, ready for the keyboard.
      if (HWND sysMenu = WinWindowFromID(hwnd, FID_SYSMENU)) {
        WinSendMsg(sysMenu, MM_STARTMENUMODE, MPVOID, MPFROMSHORT(TRUE));
      }
      break;
    case SC_CLOSE:
      // The close request goes through the frame's own procedure, which hands it to the client.
      WinSendMsg(hwnd, WM_CLOSE, MPVOID, MPVOID);
      break;
    case SC_MINIMIZE:
      WinSetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_MINIMIZE);
      break;
    case SC_MAXIMIZE:
      WinSetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_MAXIMIZE);
      break;
    case SC_RESTORE:
      WinSetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_RESTORE);
      break;
    case SC_HELPINDEX:
    case SC_HELPEXTENDED: {
      HelpRequest request{};
      request.hwndWindow = hwnd;
      request.hwndFocus = WinQueryFocus(HWND_DESKTOP);
      request.idFocus = WinQueryWindowUShort(request.hwndFocus, QWS_ID);
      request.usSysCommand = cmd;
      RequestHelp(request);
      break;
    }
    case SC_MOVE:
    case SC_SIZE:
      // Keyboard tracking: the arrow keys move the frame (or its right and top edges) until
      // Enter keeps the result or Esc puts the frame back.
      if (auto* state = StateOf<FrameState>(hwnd)) {
        state->tracking = cmd;
        state->trackEnding = false;
        WinQueryWindowPos(hwnd, &state->trackStart);
      }
      break;
    default:
      // SC_NEXT has no other window to switch to yet.
      break;
  }
  return nullptr;
}

// Commands of the frame's menu and accelerators go to the client; system-command ids that a
// menu reports as commands are carried out as system commands.
MRESULT FrameOnCommand(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  USHORT cmd = SHORT1FROMMP(mp1);
  if (cmd >= SC_SIZE && cmd <= SC_HELPEXTENDED && SHORT1FROMMP(mp2) == CMDSRC_MENU) return FrameOnSysCommand(hwnd, cmd);
  if (HWND client = WinWindowFromID(hwnd, FID_CLIENT)) return WinSendMsg(client, WM_COMMAND, mp1, mp2);
  return nullptr;
}

MRESULT FrameOnClose(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  if (HWND client = WinWindowFromID(hwnd, FID_CLIENT)) return WinSendMsg(client, WM_CLOSE, mp1, mp2);
  return WinDefWindowProc(hwnd, WM_CLOSE, mp1, mp2);
}

// Rewrites the queue message into a message for the frame; always reports a translation.
MRESULT Rewrite(HWND hwnd, PQMSG pq, ULONG msg, MPARAM mp1, MPARAM mp2) {
  pq->hwnd = hwnd;
  pq->msg = msg;
  pq->mp1 = mp1;
  pq->mp2 = mp2;
  return MRFROMLONG(TRUE);
}

// A frame inside another window (a client dialog) offers every key to its parent before
// its own keys, so that the outer frame's accelerators and menu apply wherever the focus is;
// the parent is asked once per key, and nothing climbs again afterwards.
MRESULT ClimbTranslate(HWND hwnd, MPARAM mp1) {
  HWND parent = WinQueryWindow(hwnd, QW_PARENT);
  if (parent == 0 || parent == HWND_DESKTOP) return MRFROMLONG(FALSE);
  return WinSendMsg(parent, WM_TRANSLATEACCEL, mp1, MPVOID);
}

// A keystroke while the frame is tracked by the keyboard: arrows move or size it, Enter ends,
// Esc ends and restores. Every key is taken, so nothing else sees it meanwhile.
MRESULT Track(HWND hwnd, FrameState& state, PQMSG pq) {
  USHORT fs = SHORT1FROMMP(pq->mp1);
  USHORT vk = (fs & KC_VIRTUALKEY) != 0 ? SHORT2FROMMP(pq->mp2) : 0;
  if ((fs & KC_KEYUP) == 0) {
    SWP now{};
    WinQueryWindowPos(hwnd, &now);
    LONG dx = vk == VK_LEFT ? -kTrackStep : vk == VK_RIGHT ? kTrackStep : 0;
    LONG dy = vk == VK_DOWN ? -kTrackStep : vk == VK_UP ? kTrackStep : 0;
    if (dx != 0 || dy != 0) {
      if (state.tracking == SC_MOVE) {
        WinSetWindowPos(hwnd, 0, now.x + dx, now.y + dy, 0, 0, SWP_MOVE);
      } else {
        WinSetWindowPos(hwnd, 0, 0, 0, std::max<LONG>(now.cx + dx, 1), std::max<LONG>(now.cy + dy, 1), SWP_SIZE);
      }
    } else if (vk == VK_ESC) {
      const SWP& s = state.trackStart;
      WinSetWindowPos(hwnd, 0, s.x, s.y, s.cx, s.cy, SWP_SIZE | SWP_MOVE);
      state.trackEnding = true;
    } else if (vk == VK_NEWLINE || vk == VK_ENTER) {
      state.trackEnding = true;
    }
  } else if (state.trackEnding) {
    // The release of the key that ended tracking is still part of it.
    state.tracking = 0;
    state.trackEnding = false;
  }
  return Rewrite(hwnd, pq, WM_NULL, MPVOID, MPVOID);
}

// A keystroke offered before dispatch: a nested frame's parent first, then the accelerator
// table, then the keys every frame knows: F1 asks for help, Alt+F4 closes, F10, a lone Alt
// or Alt+letter start menu mode.
MRESULT FrameOnTranslateAccel(HWND hwnd, MPARAM mp1) {
  auto* pq = static_cast<PQMSG>(PVOIDFROMMP(mp1));
  if (pq == nullptr || pq->msg != WM_CHAR) return MRFROMLONG(FALSE);
  if (auto* state = StateOf<FrameState>(hwnd); state != nullptr && state->tracking != 0) return Track(hwnd, *state, pq);
  // A menu that holds the focus (menu mode) takes every key itself: Esc closes it there.
  if (IsClass(pq->hwnd, WC_MENU) || IsClass(pq->hwnd, kSysMenuClass)) return MRFROMLONG(FALSE);
  if (MRESULT outer = ClimbTranslate(hwnd, mp1); outer != nullptr) return outer;
  HACCEL haccel = WinQueryAccelTable(0, hwnd);
  if (haccel != 0 && WinTranslateAccel(0, hwnd, haccel, pq)) return MRFROMLONG(TRUE);
  USHORT fs = SHORT1FROMMP(pq->mp1);
  USHORT ch = SHORT1FROMMP(pq->mp2);
  USHORT vk = (fs & KC_VIRTUALKEY) != 0 ? SHORT2FROMMP(pq->mp2) : 0;
  bool up = (fs & KC_KEYUP) != 0;
  USHORT mods = fs & (KC_SHIFT | KC_CTRL | KC_ALT);
  HWND menu = WinWindowFromID(hwnd, FID_MENU);
  if (!up && vk == VK_F1 && mods == 0) {
    return Rewrite(hwnd, pq, WM_HELP, MPVOID, MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
  }
  if (!up && vk == VK_F4 && mods == KC_ALT && WinWindowFromID(hwnd, FID_SYSMENU) != 0) {
    return Rewrite(hwnd, pq, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
  }
  if (!up && mods == KC_ALT && (ch == ' ' || vk == VK_SPACE) && WinWindowFromID(hwnd, FID_SYSMENU) != 0) {
    return Rewrite(hwnd, pq, WM_SYSCOMMAND, MPFROMSHORT(SC_SYSMENU), MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
  }
  if (menu == 0) return MRFROMLONG(FALSE);
  bool startMenu = false;
  if (!up && vk == VK_F10 && mods == 0) {
    startMenu = WinSendMsg(menu, MM_STARTMENUMODE, MPVOID, MPVOID) != nullptr;
  } else if (up && vk == VK_ALT && (fs & KC_LONEKEY) != 0) {
    startMenu = WinSendMsg(menu, MM_STARTMENUMODE, MPVOID, MPVOID) != nullptr;
  } else if (!up && mods == KC_ALT && (fs & KC_CHAR) != 0 && ch > ' ' && vk == 0) {
    startMenu = WinSendMsg(menu, MM_STARTMENUMODE, MPFROMSHORT(ch), MPVOID) != nullptr;
  }
  if (!startMenu) return MRFROMLONG(FALSE);
  return Rewrite(hwnd, pq, WM_NULL, MPVOID, MPVOID);
}

MRESULT FrameOnFocus(HWND hwnd, MPARAM mp2) {
  // A frame that gains the focus hands it to its client.
  if (LONGFROMMP(mp2) != 0) {
    if (HWND client = WinWindowFromID(hwnd, FID_CLIENT)) WinSetFocus(HWND_DESKTOP, client);
  }
  return nullptr;
}

POINTL PointOf(MPARAM mp1) { return POINTL{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))}; }

POINTL ScreenPointOf(HWND hwnd, MPARAM mp1) {
  POINTL pt = PointOf(mp1);
  WinMapWindowPoints(hwnd, HWND_DESKTOP, &pt, 1);
  return pt;
}

void ShowSizingPointer(ULONG edges) {
  WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SizingPointerFor(edges), FALSE));
}

// A press on the sizing border starts sizing the frame by the edges under the pointer.
MRESULT FrameOnButton1Down(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  auto* state = StateOf<FrameState>(hwnd);
  ULONG edges = state != nullptr ? SizingEdgesAt(hwnd, PointOf(mp1)) : 0;
  if (edges == 0) return WinDefWindowProc(hwnd, WM_BUTTON1DOWN, mp1, mp2);
  state->dragEdges = edges;
  state->dragStart = ScreenPointOf(hwnd, mp1);
  WinQueryWindowPos(hwnd, &state->dragFrom);
  ShowSizingPointer(edges);
  return MRFROMLONG(TRUE);
}

// While sizing, the dragged edges follow the pointer; the frame keeps room for its title row
// and borders. Elsewhere over the sizing border the pointer shows the way it would size.
MRESULT FrameOnMouseMove(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  auto* state = StateOf<FrameState>(hwnd);
  if (state != nullptr && state->dragEdges != 0) {
    const POINTL now = ScreenPointOf(hwnd, mp1);
    const LONG dx = now.x - state->dragStart.x;
    const LONG dy = now.y - state->dragStart.y;
    const SWP& from = state->dragFrom;
    const POINTL border = BorderForStyle(WinQueryWindowULong(hwnd, QWL_STYLE));
    const LONG minCx = 2 * border.x + 3 * metrics::kTitleBarHeight;
    const LONG minCy = 2 * border.y + metrics::kTitleBarHeight;
    LONG left = from.x, bottom = from.y, right = from.x + from.cx, top = from.y + from.cy;
    if ((state->dragEdges & kEdgeLeft) != 0) left = std::min(from.x + dx, right - minCx);
    if ((state->dragEdges & kEdgeRight) != 0) right = std::max(right + dx, left + minCx);
    if ((state->dragEdges & kEdgeBottom) != 0) bottom = std::min(from.y + dy, top - minCy);
    if ((state->dragEdges & kEdgeTop) != 0) top = std::max(top + dy, bottom + minCy);
    ShowSizingPointer(state->dragEdges);
    WinSetWindowPos(hwnd, 0, left, bottom, right - left, top - bottom, SWP_SIZE | SWP_MOVE);
    return MRFROMLONG(TRUE);
  }
  if (ULONG edges = SizingEdgesAt(hwnd, PointOf(mp1))) {
    ShowSizingPointer(edges);
    return MRFROMLONG(TRUE);
  }
  return WinDefWindowProc(hwnd, WM_MOUSEMOVE, mp1, mp2);
}

MRESULT FrameOnButton1Up(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  auto* state = StateOf<FrameState>(hwnd);
  if (state == nullptr || state->dragEdges == 0) return WinDefWindowProc(hwnd, WM_BUTTON1UP, mp1, mp2);
  state->dragEdges = 0;
  return MRFROMLONG(TRUE);
}

MRESULT FrameOnPaint(HWND hwnd) {
  PaintFrame(hwnd);
  return nullptr;
}

MRESULT FrameOnQueryBorderSize(HWND hwnd, MPARAM mp1) {
  auto* pt = static_cast<POINTL*>(PVOIDFROMMP(mp1));
  if (pt != nullptr) *pt = BorderForStyle(WinQueryWindowULong(hwnd, QWL_STYLE));
  return MRFROMLONG(TRUE);
}

// The frame controls report to the frame, their owner; the client is the one that acts.
MRESULT ToClient(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return WinSendMsg(WinWindowFromID(hwnd, FID_CLIENT), msg, mp1, mp2);
}

// The frame's own icon (FCF_ICON) is released when another replaces it.
void ReleaseOwnIcon(FrameState& state) {
  if (state.ownIcon != 0) WinDestroyPointer(state.ownIcon);
  state.ownIcon = 0;
}

MRESULT FrameOnSetIcon(HWND hwnd, MPARAM mp1) {
  auto* state = StateOf<FrameState>(hwnd);
  if (state == nullptr) return MRFROMLONG(TRUE);
  const HPOINTER hptr = LONGFROMMP(mp1);
  if (hptr != state->ownIcon) ReleaseOwnIcon(*state);
  state->hIcon = hptr;
  if (IsTopLevel(hwnd)) TopLevelChangedNotice(hwnd);
  return MRFROMLONG(TRUE);
}

MRESULT FrameOnQueryIcon(HWND hwnd) {
  auto* state = StateOf<FrameState>(hwnd);
  return MRFROMLONG(state != nullptr ? state->hIcon : 0);
}

// The title bar shows the frame's text (mp1: the new text).
MRESULT FrameOnTextChanged(HWND hwnd, MPARAM mp1) {
  if (HWND title = WinWindowFromID(hwnd, FID_TITLEBAR)) WinSetWindowText(title, static_cast<PCSZ>(mp1));
  return MRFROMLONG(TRUE);
}

// The accelerator table the frame loaded or was given goes with it, and so does its own icon.
MRESULT FrameOnDestroy(HWND hwnd) {
  if (HACCEL haccel = WinQueryAccelTable(0, hwnd)) WinDestroyAccelTable(haccel);
  if (auto* state = StateOf<FrameState>(hwnd)) ReleaseOwnIcon(*state);
  return nullptr;
}

}  // namespace

POINTL BorderForStyle(ULONG flStyle) {
  if ((flStyle & FS_SIZEBORDER) != 0) return POINTL{metrics::kSizeBorder, metrics::kSizeBorder};
  if ((flStyle & FS_DLGBORDER) != 0) return POINTL{metrics::kDialogBorder, metrics::kDialogBorder};
  if ((flStyle & FS_BORDER) != 0) return POINTL{metrics::kThinBorder, metrics::kThinBorder};
  return POINTL{0, 0};
}

RECTL ClientToFrame(const RECTL& client, const FrameParts& p) {
  return RECTL{client.xLeft - p.borderX, client.yBottom - p.borderY - p.bottom, client.xRight + p.borderX + p.right,
               client.yTop + p.borderY + p.top};
}

RECTL FrameToClient(const RECTL& frame, const FrameParts& p) {
  return RECTL{frame.xLeft + p.borderX, frame.yBottom + p.borderY + p.bottom, frame.xRight - p.borderX - p.right,
               frame.yTop - p.borderY - p.top};
}

MRESULT FrameWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CREATE:
      return FrameOnCreate(hwnd, mp1);
    case WM_WINDOWPOSCHANGED:
      return FrameOnWindowPosChanged(hwnd, mp1, mp2);
    case WM_FORMATFRAME:
      return Format(hwnd);
    case WM_QUERYBORDERSIZE:
      return FrameOnQueryBorderSize(hwnd, mp1);
    case WM_CALCFRAMERECT:
      return FrameOnCalcFrameRect(hwnd, mp1, mp2);
    case WM_COMMAND:
      return FrameOnCommand(hwnd, mp1, mp2);
    case WM_SYSCOMMAND:
      return FrameOnSysCommand(hwnd, SHORT1FROMMP(mp1));
    case WM_CLOSE:
      return FrameOnClose(hwnd, mp1, mp2);
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CONTROL:
    case WM_MENUSELECT:
    case WM_MENUEND:
      return ToClient(hwnd, msg, mp1, mp2);
    case WM_INITMENU:
      return FrameOnInitMenu(hwnd, mp1, mp2);
    case WM_TRANSLATEACCEL:
      return FrameOnTranslateAccel(hwnd, mp1);
    case WM_SETICON:
      return FrameOnSetIcon(hwnd, mp1);
    case WM_QUERYICON:
      return FrameOnQueryIcon(hwnd);
    case WM_SETWINDOWPARAMS:
      return FrameOnTextChanged(hwnd, mp1);
    case WM_SETFOCUS:
      return FrameOnFocus(hwnd, mp2);
    case WM_DESTROY:
      return FrameOnDestroy(hwnd);
    case WM_PAINT:
      return FrameOnPaint(hwnd);
    case WM_MOUSEMOVE:
      return FrameOnMouseMove(hwnd, mp1, mp2);
    case WM_BUTTON1DOWN:
      return FrameOnButton1Down(hwnd, mp1, mp2);
    case WM_BUTTON1UP:
      return FrameOnButton1Up(hwnd, mp1, mp2);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm

BOOL WinCalcFrameRect(HWND hwndFrame, PRECTL prcl, BOOL fClient) {
  if (prcl == nullptr || pm::Find(hwndFrame) == nullptr) return FALSE;
  return LONGFROMMR(WinSendMsg(hwndFrame, WM_CALCFRAMERECT, prcl, MPFROMLONG(fClient)));
}

HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, PULONG pflCreateFlags, PCSZ pszClientClass,
                        PCSZ pszTitle, ULONG flClientStyle, HMODULE hmod, ULONG idResources, HWND* phwndClient) {
  FRAMECDATA fcd{sizeof(FRAMECDATA), pflCreateFlags != nullptr ? *pflCreateFlags : 0,
                 static_cast<USHORT>(hmod), static_cast<USHORT>(idResources)};
  HWND frame = WinCreateWindow(hwndParent, WC_FRAME, pszTitle, flStyle & ~WS_VISIBLE, 0, 0, 0, 0, 0, HWND_TOP,
                               idResources, &fcd, nullptr);
  if (frame == 0) return 0;
  HWND client = 0;
  if (pszClientClass != nullptr && pszClientClass[0] != '\0') {
    client = WinCreateWindow(frame, pszClientClass, "", flClientStyle | WS_VISIBLE, 0, 0, 0, 0, frame, HWND_BOTTOM,
                             FID_CLIENT, nullptr, nullptr);
  }
  if (phwndClient != nullptr) *phwndClient = client;
  if ((fcd.flCreateFlags & FCF_SHELLPOSITION) != 0) {
    SWP swp{};
    WinQueryTaskSizePos(0, 0, &swp);
    WinSetWindowPos(frame, 0, swp.x, swp.y, swp.cx, swp.cy, SWP_SIZE | SWP_MOVE);
  }
  if ((flStyle & WS_VISIBLE) != 0) WinShowWindow(frame, TRUE);
  return frame;
}
