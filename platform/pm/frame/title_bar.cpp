// The title bar, system menu button and min/max buttons of a frame. The title bar drags
// its frame; the system menu button is a one-item menu whose pull-down holds the system commands.
#include "platform/pm/frame/title_bar.h"

#include <iterator>

#include "platform/pm/controls/menu.h"
#include "platform/pm/core/window_state.h"
#include "platform/pm/frame/frame_paint.h"

namespace pm {

namespace {

// Where a drag of the title bar started, in screen coordinates.
struct TitleBarState : WindowState {
  bool dragging = false;  // Button 1 went down on the bar and is not up yet.
  POINTL start{};         // Pointer at the press.
  SWP frameStart{};       // Frame position at the press.
};

POINTL ScreenPoint(HWND hwnd, MPARAM mp1) {
  POINTL pt{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
  WinMapWindowPoints(hwnd, HWND_DESKTOP, &pt, 1);
  return pt;
}

void SysCommand(HWND hwnd, USHORT cmd) {
  WinPostMsg(WinQueryWindow(hwnd, QW_OWNER), WM_SYSCOMMAND, MPFROMSHORT(cmd), MPFROM2SHORT(CMDSRC_OTHER, TRUE));
}

MRESULT TitleBarOnButtonDown(HWND hwnd, MPARAM mp1) {
  auto* s = StateOf<TitleBarState>(hwnd);
  if (s == nullptr) return nullptr;
  s->dragging = true;
  s->start = ScreenPoint(hwnd, mp1);
  WinQueryWindowPos(WinQueryWindow(hwnd, QW_OWNER), &s->frameStart);
  return MRFROMLONG(TRUE);
}

// While the button is down the frame follows the pointer by the distance it moved.
MRESULT TitleBarOnMouseMove(HWND hwnd, MPARAM mp1) {
  auto* s = StateOf<TitleBarState>(hwnd);
  if (s == nullptr || !s->dragging) return nullptr;
  POINTL now = ScreenPoint(hwnd, mp1);
  WinSetWindowPos(WinQueryWindow(hwnd, QW_OWNER), 0, s->frameStart.x + now.x - s->start.x,
                  s->frameStart.y + now.y - s->start.y, 0, 0, SWP_MOVE);
  return MRFROMLONG(TRUE);
}

MRESULT TitleBarOnButtonUp(HWND hwnd) {
  if (auto* s = StateOf<TitleBarState>(hwnd)) s->dragging = false;
  return MRFROMLONG(TRUE);
}

// A double click maximises the frame, or restores a maximised one.
MRESULT TitleBarOnDoubleClick(HWND hwnd) {
  HWND frame = WinQueryWindow(hwnd, QW_OWNER);
  bool maximized = (WinQueryWindowULong(frame, QWL_STYLE) & WS_MAXIMIZED) != 0;
  SysCommand(hwnd, maximized ? SC_RESTORE : SC_MAXIMIZE);
  return MRFROMLONG(TRUE);
}

// With two buttons the left one minimises; the right one (or a single one) maximises, or
// restores a maximised frame.
MRESULT MinMaxOnButtonUp(HWND hwnd, MPARAM mp1) {
  RECTL r{};
  WinQueryWindowRect(hwnd, &r);
  LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1));
  HWND frame = WinQueryWindow(hwnd, QW_OWNER);
  ULONG style = WinQueryWindowULong(frame, QWL_STYLE);
  bool two = r.xRight >= 2 * r.yTop && r.yTop > 0;
  if (two && x < r.xRight / 2) {
    SysCommand(hwnd, (style & WS_MINIMIZED) != 0 ? SC_RESTORE : SC_MINIMIZE);
  } else {
    SysCommand(hwnd, (style & WS_MAXIMIZED) != 0 ? SC_RESTORE : SC_MAXIMIZE);
  }
  return MRFROMLONG(TRUE);
}

// The system menu's commands. The frame greys them by its state each time the pull-down opens.
const MenuItemTemplate kSysMenuItems[] = {
    {MIS_TEXT | MIS_SYSCOMMAND, 0, SC_RESTORE, "~Restore", nullptr, 0},
    {MIS_TEXT | MIS_SYSCOMMAND, 0, SC_MOVE, "~Move", nullptr, 0},
    {MIS_TEXT | MIS_SYSCOMMAND, 0, SC_SIZE, "~Size", nullptr, 0},
    {MIS_TEXT | MIS_SYSCOMMAND, 0, SC_MINIMIZE, "Mi~nimize", nullptr, 0},
    {MIS_TEXT | MIS_SYSCOMMAND, 0, SC_MAXIMIZE, "Ma~ximize", nullptr, 0},
    {MIS_SEPARATOR, 0, 0xFFFF, nullptr, nullptr, 0},
    {MIS_TEXT | MIS_SYSCOMMAND, 0, SC_CLOSE, "~Close\tAlt+F4", nullptr, 0},
};

// The button's one item: the title of that pull-down, drawn as the button itself.
const MenuItemTemplate kSysMenuTitle[] = {
    {MIS_SUBMENU | MIS_SYSCOMMAND, 0, SC_SYSMENU, "", kSysMenuItems, std::size(kSysMenuItems)},
};

// The menu code lays its bar items out by their text; the button's one item is the whole
// button, so that a press anywhere on it opens the pull-down below it.
void FitSysMenuTitle(HWND hwnd) {
  auto* s = StateOf<MenuState>(hwnd);
  if (s == nullptr || s->items.empty()) return;
  WinQueryWindowRect(hwnd, &s->items.front().rcl);
}

MRESULT SysMenuOnCreate(HWND hwnd, MPARAM mp2) {
  MenuCreateData data{kSysMenuTitle, std::size(kSysMenuTitle), true, NULLHANDLE};
  MRESULT result = MenuProc(hwnd, WM_CREATE, MPFROMP(&data), mp2);
  FitSysMenuTitle(hwnd);
  return result;
}

// A double click on the button closes the window, like its Close item. Its first click
// opened the pull-down and its second press closed it again, so nothing is left showing.
MRESULT SysMenuOnDoubleClick(HWND hwnd) {
  MenuProc(hwnd, MM_ENDMENUMODE, MPVOID, MPVOID);
  SysCommand(hwnd, SC_CLOSE);
  return MRFROMLONG(TRUE);
}

// Esc leaves the system menu altogether: with its pull-down closed the button would hold
// the keyboard while showing nothing.
MRESULT SysMenuOnChar(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  const USHORT fs = SHORT1FROMMP(mp1);
  const bool esc = (fs & KC_VIRTUALKEY) != 0 && SHORT2FROMMP(mp2) == VK_ESC && (fs & KC_KEYUP) == 0;
  const auto* s = StateOf<MenuState>(hwnd);
  if (esc && s != nullptr && s->menuMode) return MenuProc(hwnd, MM_ENDMENUMODE, MPVOID, MPVOID);
  return MenuProc(hwnd, WM_CHAR, mp1, mp2);
}

}  // namespace

MRESULT TitleBarWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CREATE:
      SetWindowState(hwnd, std::make_unique<TitleBarState>());
      return nullptr;
    case WM_BUTTON1DOWN:
      return TitleBarOnButtonDown(hwnd, mp1);
    case WM_MOUSEMOVE:
      return TitleBarOnMouseMove(hwnd, mp1);
    case WM_BUTTON1UP:
      return TitleBarOnButtonUp(hwnd);
    case WM_BUTTON1DBLCLK:
      return TitleBarOnDoubleClick(hwnd);
    case WM_PAINT:
      PaintTitleBar(hwnd);
      return nullptr;
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

// Everything but its look, its double click and Esc is the menu code's: press, drag and
// release, menu mode, keys and notices work as on the menu bar.
MRESULT SysMenuWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CREATE:
      return SysMenuOnCreate(hwnd, mp2);
    case WM_SIZE:
    case WM_PRESPARAMCHANGED: {
      MRESULT result = MenuProc(hwnd, msg, mp1, mp2);
      FitSysMenuTitle(hwnd);
      return result;
    }
    case WM_BUTTON1DBLCLK:
      return SysMenuOnDoubleClick(hwnd);
    case WM_CHAR:
      return SysMenuOnChar(hwnd, mp1, mp2);
    case WM_PAINT:
      PaintSysMenuButton(hwnd);
      return nullptr;
    default:
      return MenuProc(hwnd, msg, mp1, mp2);
  }
}

MRESULT MinMaxWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_BUTTON1UP:
      return MinMaxOnButtonUp(hwnd, mp1);
    case WM_PAINT:
      PaintMinMaxButtons(hwnd);
      return nullptr;
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm
