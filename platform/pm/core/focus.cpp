// Keyboard focus and window activation: WM_SETFOCUS pairs for the window that loses
// and the one that gains the focus, WM_ACTIVATE for top-level windows.
#include "platform/pm/core/paint_notices.h"
#include "platform/pm/core/window_internal.h"
#include "platform/pm/core/window_table.h"

using namespace pm;

namespace {
HWND ActivationTarget(HWND hwnd);
}  // namespace

BOOL WinSetFocus(HWND /*hwndDesktop*/, HWND hwndNewFocus) {
  AnchorBlock* ab = Anchor();
  if (ab == nullptr) return FALSE;
  if (hwndNewFocus == HWND_DESKTOP) hwndNewFocus = 0;
  Window* w = Find(hwndNewFocus);
  if (hwndNewFocus != 0 && (w == nullptr || w->destroying)) return FALSE;
  HWND old = ab->focus;
  if (old == hwndNewFocus) return TRUE;
  // The focus changes first, so that a window told of its loss already sees the new focus.
  ab->focus = hwndNewFocus;
  if (Find(old) != nullptr) WinSendMsg(old, WM_SETFOCUS, MPFROMHWND(hwndNewFocus), MPFROMLONG(FALSE));
  if (hwndNewFocus != 0) {
    HWND top = ActivationTarget(hwndNewFocus);
    if (top != 0 && top != ab->active) WinSetActiveWindow(HWND_DESKTOP, top);
    if (ab->focus == hwndNewFocus) WinSendMsg(hwndNewFocus, WM_SETFOCUS, MPFROMHWND(old), MPFROMLONG(TRUE));
  }
  return TRUE;
}

HWND WinQueryFocus(HWND /*hwndDesktop*/) {
  AnchorBlock* ab = Anchor();
  return ab != nullptr && Find(ab->focus) != nullptr ? ab->focus : 0;
}

namespace {

// The window that activating `hwnd` activates: its top-level window, or for a popup (pull-down
// menu, drop-down list), which works for the window that opened it, that window's.
HWND ActivationTarget(HWND hwnd) {
  HWND top = TopLevelOf(hwnd);
  for (int depth = 0; depth < 16; ++depth) {
    const Window* w = Find(top);
    if (w == nullptr || !w->popup) return top;
    top = TopLevelOf(w->owner);
  }
  return 0;
}

}  // namespace

BOOL WinSetActiveWindow(HWND /*hwndDesktop*/, HWND hwnd) {
  AnchorBlock* ab = Anchor();
  if (ab == nullptr) return FALSE;
  HWND top = ActivationTarget(hwnd);
  if (top == 0) return FALSE;
  if (top == ab->active) return TRUE;
  HWND old = ab->active;
  ab->active = top;
  // The active window comes to the top (popups still above it); the display hears of both.
  MoveInZOrder(top, HWND_TOP);
  TopLevelChangedNotice(old);
  TopLevelChangedNotice(top);
  // Decorations (a frame's title bar) change colour with activation.
  for (HWND frame : {old, top}) {
    if (Find(frame) != nullptr && ab->hooks.activationChanged != nullptr) ab->hooks.activationChanged(frame);
  }
  if (Find(old) != nullptr) WinSendMsg(old, WM_ACTIVATE, MPFROMLONG(FALSE), MPFROMHWND(top));
  WinSendMsg(top, WM_ACTIVATE, MPFROMLONG(TRUE), MPFROMHWND(old));
  // Activating a window whose tree does not hold the focus gives it the focus.
  if (ab->active == top && (ab->focus == 0 || !IsSelfOrAncestor(top, ab->focus))) WinSetFocus(HWND_DESKTOP, top);
  return TRUE;
}

void pm::DeactivateActiveWindow() {
  AnchorBlock* ab = Anchor();
  if (ab == nullptr || ab->active == 0) return;
  HWND old = ab->active;
  ab->active = 0;
  TopLevelChangedNotice(old);
  if (Find(old) != nullptr) WinSendMsg(old, WM_ACTIVATE, MPFROMLONG(FALSE), MPFROMHWND(0));
}

HWND WinQueryActiveWindow(HWND /*hwndDesktop*/) {
  AnchorBlock* ab = Anchor();
  return ab != nullptr && Find(ab->active) != nullptr ? ab->active : 0;
}
