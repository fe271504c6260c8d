// Turns display input into queued messages: keystrokes become WM_CHAR for the focus
// window, mouse buttons WM_BUTTON* for the enabled window under the pointer, and the host
// window manager's requests (close, move, minimise, focus, drops) the frame's own commands.
#include <algorithm>
#include <optional>

#include "platform/dos/dos_api.h"
#include "platform/dos/dos_path.h"
#include "platform/pm/core/paint_notices.h"
#include "platform/pm/core/window_internal.h"
#include "platform/pm/core/window_table.h"

namespace pm {

namespace {

void Queue(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, POINTL pt) {
  QMSG m{};
  m.hwnd = hwnd;
  m.msg = msg;
  m.mp1 = mp1;
  m.mp2 = mp2;
  m.ptl = pt;
  PostToQueue(m);
}

// WM_CHAR for the focus window: flags and scan code in mp1, character and virtual key in mp2.
void RouteKey(AnchorBlock& ab, const InputEvent& ev) {
  bool up = ev.type == InputEvent::Type::KeyUp;
  USHORT fs = ev.modifiers & (KC_SHIFT | KC_CTRL | KC_ALT);
  if (ev.vk != 0) fs |= KC_VIRTUALKEY;
  if (ev.ch != 0) fs |= KC_CHAR;
  if (ev.scan != 0) fs |= KC_SCANCODE;
  // The key was down before this message: its release, and every key-down the host
  // repeats while it is held.
  if (up) fs |= KC_KEYUP | KC_PREVDOWN;
  if (!up && ev.repeat) fs |= KC_PREVDOWN;
  // Alt pressed and released with no key in between is a lone key: the frame opens its menu.
  if (ev.vk == VK_ALT) {
    if (!up) {
      ab.altAlone = true;
    } else {
      if (ab.altAlone) fs |= KC_LONEKEY;
      ab.altAlone = false;
    }
  } else if (!up) {
    ab.altAlone = false;
  }
  HWND target = ab.focus;
  if (Find(target) == nullptr || target == HWND_DESKTOP) return;
  ULONG mp1 = fs | (1u << 16) | (static_cast<ULONG>(ev.scan) << 24);
  Queue(target, WM_CHAR, MPFROMLONG(mp1), MPFROM2SHORT(ev.ch, ev.vk), POINTL{0, 0});
}

// The window a click at a screen point goes to: the deepest visible window under it.
HWND HitTest(POINTL screen) {
  POINTL pt = screen;
  return WinWindowFromPoint(HWND_DESKTOP, &pt, TRUE);
}

void RouteMouse(AnchorBlock& ab, const InputEvent& ev) {
  HWND target = 0;
  bool down = ev.type == InputEvent::Type::ButtonDown;
  bool up = ev.type == InputEvent::Type::ButtonUp;
  if ((up || ev.type == InputEvent::Type::MouseMove) && Find(ab.buttonDownWindow) != nullptr) {
    target = ab.buttonDownWindow;  // A press keeps the pointer until its release.
  } else {
    target = HitTest(ev.pt);
  }
  if (up) ab.buttonDownWindow = 0;
  if (target == 0 || target == HWND_DESKTOP) return;
  // A disabled window, or one inside a disabled window (the owner of a modal loop), takes no
  // mouse input at all.
  if (!AcceptsInput(target)) return;
  if (down) {
    ab.buttonDownWindow = target;
    HWND top = TopLevelOf(target);
    if (top != 0 && top != ab.active) WinSetActiveWindow(HWND_DESKTOP, top);
  }
  POINTL origin = ScreenOrigin(target);
  auto x = static_cast<USHORT>(static_cast<SHORT>(ev.pt.x - origin.x));
  auto y = static_cast<USHORT>(static_cast<SHORT>(ev.pt.y - origin.y));
  ULONG msg = WM_MOUSEMOVE;
  if (ev.type != InputEvent::Type::MouseMove) {
    bool two = ev.button == 2;
    msg = down ? (two ? WM_BUTTON2DOWN : WM_BUTTON1DOWN) : (two ? WM_BUTTON2UP : WM_BUTTON1UP);
    // The second press of a double click arrives as the double-click message instead, when
    // both presses went to the same window: the host counts quick presses anywhere, and two
    // quick clicks on two controls are two clicks.
    if (down && !two) {
      const bool sameWindow = target == ab.lastPressWindow;
      ab.lastPressWindow = target;
      if (ev.clicks >= 2 && sameWindow) msg = WM_BUTTON1DBLCLK;
    }
  }
  Queue(target, msg, MPFROM2SHORT(x, y), MPFROM2SHORT(0, ev.modifiers), ev.pt);
}

// The wheel goes to the window under the pointer; the floor that owns scroll bars decides
// what it scrolls.
void RouteWheel(const AnchorBlock& ab, const InputEvent& ev) {
  HWND target = HitTest(ev.pt);
  if (target == 0 || target == HWND_DESKTOP || !AcceptsInput(target)) return;
  if (ab.hooks.wheel != nullptr) ab.hooks.wheel(target, ev.wheel, ev.pt);
}

void PostSysCommand(HWND hwnd, USHORT cmd) {
  Queue(hwnd, WM_SYSCOMMAND, MPFROMSHORT(cmd), MPFROM2SHORT(CMDSRC_OTHER, FALSE), POINTL{0, 0});
}

// The host changed a window's state: the frame is asked to do the same through its system
// commands, unless it is there already. A disabled window (the owner of a modal dialog) refuses.
void RouteWindowState(const InputEvent& ev) {
  Window* w = Find(ev.hwnd);
  if (w == nullptr || w->destroying || !AcceptsInput(ev.hwnd)) return;
  bool minimized = (w->style & WS_MINIMIZED) != 0;
  bool maximized = (w->style & WS_MAXIMIZED) != 0;
  switch (ev.type) {
    case InputEvent::Type::CloseRequest: PostSysCommand(ev.hwnd, SC_CLOSE); break;
    case InputEvent::Type::Minimized: if (!minimized) PostSysCommand(ev.hwnd, SC_MINIMIZE); break;
    case InputEvent::Type::Maximized: if (!maximized) PostSysCommand(ev.hwnd, SC_MAXIMIZE); break;
    case InputEvent::Type::Restored: if (minimized || maximized) PostSysCommand(ev.hwnd, SC_RESTORE); break;
    default: break;
  }
}

// The window manager moved or sized the host window: the window follows, so that its
// record and the host agree. Nothing happens when they already do.
void RouteHostMoved(const InputEvent& ev) {
  Window* w = Find(ev.hwnd);
  if (w == nullptr || w->destroying || w->parent != HWND_DESKTOP) return;
  LONG cx = ev.rcl.xRight - ev.rcl.xLeft;
  LONG cy = ev.rcl.yTop - ev.rcl.yBottom;
  if (cx <= 0 || cy <= 0) return;
  ULONG fl = 0;
  if (w->x != ev.rcl.xLeft || w->y != ev.rcl.yBottom) fl |= SWP_MOVE;
  if (w->cx != cx || w->cy != cy) fl |= SWP_SIZE;
  if (fl != 0) WinSetWindowPos(ev.hwnd, 0, ev.rcl.xLeft, ev.rcl.yBottom, cx, cy, fl);
}

// Host focus and activation agree: a host window that takes the focus activates its window;
// while a modal loop runs, the modal window is activated in place of a disabled owner.
void RouteFocus(AnchorBlock& ab, const InputEvent& ev) {
  if (ev.type == InputEvent::Type::FocusLost) {
    if (ev.hwnd == ab.active) DeactivateActiveWindow();
    return;
  }
  HWND top = ev.hwnd;
  if (Find(top) == nullptr) return;
  if (!AcceptsInput(top)) top = ab.hooks.modalWindow != nullptr ? TopLevelOf(ab.hooks.modalWindow()) : 0;
  if (top != 0 && top != ab.active) WinSetActiveWindow(HWND_DESKTOP, top);
}

// A file dropped from the host desktop goes, by its DOS name, to the client of the
// top-level window it landed on (or that window itself). A path that has no DOS form
// (outside every mapped drive, too long) is not offered.
void RouteFileDrop(const AnchorBlock& ab, const InputEvent& ev) {
  HWND top = ev.hwnd;
  if (Find(top) == nullptr) top = TopLevelOf(HitTest(ev.pt));
  if (top == 0 || !AcceptsInput(top)) return;
  std::string dosName;
  if (zoriva::dos::HostPathToDos(ev.path.c_str(), dosName) != NO_ERROR) return;
  HWND client = ab.hooks.dropTarget != nullptr ? ab.hooks.dropTarget(top) : 0;
  WinSendMsg(client != 0 ? client : top, WM_DROPFILE, MPFROMP(dosName.data()), MPVOID);
}

void Route(AnchorBlock& ab, const InputEvent& ev) {
  switch (ev.type) {
    case InputEvent::Type::KeyDown:
    case InputEvent::Type::KeyUp:
      RouteKey(ab, ev);
      break;
    case InputEvent::Type::ButtonDown:
    case InputEvent::Type::ButtonUp:
    case InputEvent::Type::MouseMove:
      RouteMouse(ab, ev);
      break;
    case InputEvent::Type::Wheel:
      RouteWheel(ab, ev);
      break;
    case InputEvent::Type::CloseRequest:
    case InputEvent::Type::Minimized:
    case InputEvent::Type::Maximized:
    case InputEvent::Type::Restored:
      RouteWindowState(ev);
      break;
    case InputEvent::Type::HostMoved:
      RouteHostMoved(ev);
      break;
    case InputEvent::Type::FocusGained:
    case InputEvent::Type::FocusLost:
      RouteFocus(ab, ev);
      break;
    case InputEvent::Type::Exposed:
      if (Find(ev.hwnd) != nullptr) InvalidateWholeWindow(ev.hwnd);
      break;
    case InputEvent::Type::FileDrop:
      RouteFileDrop(ab, ev);
      break;
  }
}

}  // namespace

bool AcceptsInput(HWND hwnd) {
  for (Window* w = Find(hwnd); w != nullptr && w->hwnd != HWND_DESKTOP; w = Find(w->parent)) {
    if ((w->style & WS_DISABLED) != 0) return false;
  }
  return Find(hwnd) != nullptr;
}

bool PumpInput(ULONG waitMs, bool& exhausted) {
  exhausted = false;
  AnchorBlock* ab = Anchor();
  if (ab == nullptr || !ab->display) {
    exhausted = true;
    return false;
  }
  InputEvent ev;
  InputStatus status = ab->display->NextEvent(ev, waitMs);
  if (status != InputStatus::kEvent) {
    exhausted = status == InputStatus::kExhausted;
    return false;
  }
  // Consecutive pointer moves merge into the last one: only where the pointer ended matters,
  // and a slow window must not fall behind a fast mouse.
  std::optional<InputEvent> after;
  while (ev.type == InputEvent::Type::MouseMove) {
    InputEvent next;
    if (ab->display->NextEvent(next, 0) != InputStatus::kEvent) break;
    if (next.type != InputEvent::Type::MouseMove) {
      after = next;
      break;
    }
    ev = next;
  }
  Route(*ab, ev);
  if (after) Route(*ab, *after);
  return true;
}

}  // namespace pm
