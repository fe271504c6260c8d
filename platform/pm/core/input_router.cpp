// Turns display input into queued messages: keystrokes become WM_CHAR for the focus
// window, mouse buttons WM_BUTTON* for the enabled window under the pointer.
#include <optional>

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
  if (up) fs |= KC_KEYUP | KC_PREVDOWN;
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
    // The second press of a double click arrives as the double-click message instead.
    if (down && ev.clicks >= 2 && !two) msg = WM_BUTTON1DBLCLK;
  }
  Queue(target, msg, MPFROM2SHORT(x, y), MPFROM2SHORT(0, ev.modifiers), ev.pt);
}

void Route(AnchorBlock& ab, const InputEvent& ev) {
  switch (ev.type) {
    case InputEvent::Type::KeyDown:
    case InputEvent::Type::KeyUp:
      RouteKey(ab, ev);
      break;
    default:
      RouteMouse(ab, ev);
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

bool PumpInput(bool wait, bool& exhausted) {
  exhausted = false;
  AnchorBlock* ab = Anchor();
  if (ab == nullptr || !ab->display) {
    exhausted = true;
    return false;
  }
  InputEvent ev;
  InputStatus status = ab->display->NextEvent(ev, wait);
  if (status != InputStatus::kEvent) {
    exhausted = status == InputStatus::kExhausted;
    return false;
  }
  // Consecutive pointer moves merge into the last one: only where the pointer ended matters,
  // and a slow window must not fall behind a fast mouse.
  std::optional<InputEvent> after;
  while (ev.type == InputEvent::Type::MouseMove) {
    InputEvent next;
    if (ab->display->NextEvent(next, false) != InputStatus::kEvent) break;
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
