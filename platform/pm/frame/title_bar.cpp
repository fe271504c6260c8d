// The title bar, system menu button and min/max buttons of a frame. The title bar drags
// its frame; the buttons send the frame the system command of the spot that was clicked.
#include "platform/pm/frame/title_bar.h"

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

MRESULT OnTitleButtonDown(HWND hwnd, MPARAM mp1) {
  auto* s = StateOf<TitleBarState>(hwnd);
  if (s == nullptr) return nullptr;
  s->dragging = true;
  s->start = ScreenPoint(hwnd, mp1);
  WinQueryWindowPos(WinQueryWindow(hwnd, QW_OWNER), &s->frameStart);
  return MRFROMLONG(TRUE);
}

// While the button is down the frame follows the pointer by the distance it moved.
MRESULT OnTitleMouseMove(HWND hwnd, MPARAM mp1) {
  auto* s = StateOf<TitleBarState>(hwnd);
  if (s == nullptr || !s->dragging) return nullptr;
  POINTL now = ScreenPoint(hwnd, mp1);
  WinSetWindowPos(WinQueryWindow(hwnd, QW_OWNER), 0, s->frameStart.x + now.x - s->start.x,
                  s->frameStart.y + now.y - s->start.y, 0, 0, SWP_MOVE);
  return MRFROMLONG(TRUE);
}

MRESULT OnTitleButtonUp(HWND hwnd) {
  if (auto* s = StateOf<TitleBarState>(hwnd)) s->dragging = false;
  return MRFROMLONG(TRUE);
}

// A double click maximises the frame, or restores a maximised one.
MRESULT OnTitleDoubleClick(HWND hwnd) {
  HWND frame = WinQueryWindow(hwnd, QW_OWNER);
  bool maximized = (WinQueryWindowULong(frame, QWL_STYLE) & WS_MAXIMIZED) != 0;
  SysCommand(hwnd, maximized ? SC_RESTORE : SC_MAXIMIZE);
  return MRFROMLONG(TRUE);
}

// With two buttons the left one minimises; the right one (or a single one) maximises, or
// restores a maximised frame.
MRESULT OnMinMaxButtonUp(HWND hwnd, MPARAM mp1) {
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

}  // namespace

MRESULT TitleBarWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CREATE:
      SetWindowState(hwnd, std::make_unique<TitleBarState>());
      return nullptr;
    case WM_BUTTON1DOWN:
      return OnTitleButtonDown(hwnd, mp1);
    case WM_MOUSEMOVE:
      return OnTitleMouseMove(hwnd, mp1);
    case WM_BUTTON1UP:
      return OnTitleButtonUp(hwnd);
    case WM_BUTTON1DBLCLK:
      return OnTitleDoubleClick(hwnd);
    case WM_PAINT:
      PaintTitleBar(hwnd);
      return nullptr;
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

MRESULT SysMenuWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_BUTTON1DOWN:
      SysCommand(hwnd, SC_SYSMENU);
      return MRFROMLONG(TRUE);
    case WM_BUTTON1DBLCLK:
      // A double click on the system menu closes the window, like its Close item.
      SysCommand(hwnd, SC_CLOSE);
      return MRFROMLONG(TRUE);
    case WM_PAINT:
      PaintSysMenuButton(hwnd);
      return nullptr;
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

MRESULT MinMaxWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_BUTTON1UP:
      return OnMinMaxButtonUp(hwnd, mp1);
    case WM_PAINT:
      PaintMinMaxButtons(hwnd);
      return nullptr;
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm
