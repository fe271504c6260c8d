// Keyboard focus and window activation: WM_SETFOCUS pairs for the window that loses
// and the one that gains the focus, WM_ACTIVATE for top-level windows.
#include "platform/pm/core/window_internal.h"
#include "platform/pm/core/window_table.h"

using namespace pm;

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
    HWND top = TopLevelOf(hwndNewFocus);
    if (top != 0 && top != ab->active) WinSetActiveWindow(HWND_DESKTOP, top);
    if (ab->focus == hwndNewFocus) WinSendMsg(hwndNewFocus, WM_SETFOCUS, MPFROMHWND(old), MPFROMLONG(TRUE));
  }
  return TRUE;
}

HWND WinQueryFocus(HWND /*hwndDesktop*/) {
  AnchorBlock* ab = Anchor();
  return ab != nullptr && Find(ab->focus) != nullptr ? ab->focus : 0;
}

BOOL WinSetActiveWindow(HWND /*hwndDesktop*/, HWND hwnd) {
  AnchorBlock* ab = Anchor();
  if (ab == nullptr) return FALSE;
  HWND top = TopLevelOf(hwnd);
  if (top == 0) return FALSE;
  if (top == ab->active) return TRUE;
  HWND old = ab->active;
  ab->active = top;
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
  if (Find(old) != nullptr) WinSendMsg(old, WM_ACTIVATE, MPFROMLONG(FALSE), MPFROMHWND(0));
}

HWND WinQueryActiveWindow(HWND /*hwndDesktop*/) {
  AnchorBlock* ab = Anchor();
  return ab != nullptr && Find(ab->active) != nullptr ? ab->active : 0;
}
