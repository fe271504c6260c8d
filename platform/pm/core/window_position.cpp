// Window positions and visibility: WinSetWindowPos with its WM_ADJUSTWINDOWPOS /
// WM_WINDOWPOSCHANGED notices, queries, mapping, enabling, showing and invalidation.
#include <algorithm>

#include "platform/pm/core/paint_notices.h"
#include "platform/pm/core/window_internal.h"
#include "platform/pm/core/window_table.h"

namespace pm {

namespace {

SWP CurrentPos(const Window& w) {
  SWP swp{};
  if ((w.style & WS_MINIMIZED) != 0) swp.fl |= SWP_MINIMIZE;
  if ((w.style & WS_MAXIMIZED) != 0) swp.fl |= SWP_MAXIMIZE;
  swp.cy = w.cy;
  swp.cx = w.cx;
  swp.y = w.y;
  swp.x = w.x;
  swp.hwnd = w.hwnd;
  if (Window* parent = Find(w.parent)) {
    auto& kids = parent->children;
    auto it = std::find(kids.begin(), kids.end(), w.hwnd);
    swp.hwndInsertBehind = (it == kids.begin() || it == kids.end()) ? HWND_TOP : *(it - 1);
  }
  return swp;
}

// Minimise, maximise and restore become a size and place; the place before is kept so
// that restoring returns to it. False when the window did not survive the border query
// that maximising sends it.
bool ApplyMinMax(HWND hwnd, ULONG& fl, LONG& x, LONG& y, LONG& cx, LONG& cy) {
  Window& w = *Find(hwnd);
  bool minmax = (w.style & (WS_MINIMIZED | WS_MAXIMIZED)) != 0;
  if ((fl & (SWP_MINIMIZE | SWP_MAXIMIZE)) != 0 && !minmax) {
    w.restore = CurrentPos(w);
    w.hasRestore = true;
  }
  if ((fl & SWP_MINIMIZE) != 0) {
    w.style = (w.style & ~WS_MAXIMIZED) | WS_MINIMIZED;
    x = w.hasRestore ? w.restore.x : w.x;
    y = w.hasRestore ? w.restore.y : w.y;
    cx = WinQuerySysValue(HWND_DESKTOP, SV_CXICON);
    cy = WinQuerySysValue(HWND_DESKTOP, SV_CYICON);
    fl |= SWP_SIZE | SWP_MOVE;
  } else if ((fl & SWP_MAXIMIZE) != 0) {
    // A maximised window fills its parent with its border just outside.
    POINTL border{0, 0};
    WinSendMsg(hwnd, WM_QUERYBORDERSIZE, &border, MPVOID);
    if (Find(hwnd) == nullptr) return false;
    Window* parent = Find(w.parent);
    w.style = (w.style & ~WS_MINIMIZED) | WS_MAXIMIZED;
    x = -border.x;
    y = -border.y;
    cx = (parent != nullptr ? parent->cx : 0) + 2 * border.x;
    cy = (parent != nullptr ? parent->cy : 0) + 2 * border.y;
    fl |= SWP_SIZE | SWP_MOVE;
  } else if ((fl & SWP_RESTORE) != 0 && minmax) {
    w.style &= ~(WS_MINIMIZED | WS_MAXIMIZED);
    if (w.hasRestore) {
      x = w.restore.x;
      y = w.restore.y;
      cx = w.restore.cx;
      cy = w.restore.cy;
      fl |= SWP_SIZE | SWP_MOVE;
    }
  }
  return true;
}

// What a change of place, size, visibility or z-order leaves to repaint: the part of the
// parent it uncovered and the window itself where it now shows. A window that only moved
// keeps its pixels, which travel with it: a top-level window's all of them, a child's those
// that stay on show (as far as the paint model can keep them).
void RepaintAfterChange(HWND hwnd, ULONG changed, const RECTL& rclOld, bool wasShown) {
  if ((changed & (SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_HIDE | SWP_ZORDER)) == 0) return;
  Window* w = Find(hwnd);
  if (w == nullptr) return;
  const bool shown = WinIsWindowVisible(hwnd) != FALSE;
  const RECTL rclNew{w->x, w->y, w->x + w->cx, w->y + w->cy};
  if (wasShown) InvalidateUncovered(hwnd, rclOld, shown ? rclNew : RECTL{0, 0, 0, 0});
  if (!shown) return;
  const bool top = IsTopLevel(hwnd);
  const bool movedChild = !top && wasShown && changed == SWP_MOVE;
  if (movedChild && RepaintMovedChild(hwnd, rclOld)) return;
  if (!top || (changed & (SWP_SIZE | SWP_SHOW)) != 0 || !wasShown) {
    InvalidateWindowRect(hwnd, RECTL{0, 0, w->cx, w->cy}, true);
  }
  if ((changed & SWP_ZORDER) != 0 && !top) InvalidateOverlappingSiblings(hwnd);
}

}  // namespace

void NotifyPosChanged(HWND hwnd, const SWP& oldPos, ULONG fl) {
  Window* w = Find(hwnd);
  if (w == nullptr) return;
  SWP two[2] = {CurrentPos(*w), oldPos};
  two[0].fl = fl;
  WinSendMsg(hwnd, WM_WINDOWPOSCHANGED, two, MPFROMLONG(fl));
}

}  // namespace pm

using namespace pm;

BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl) {
  Window* w = Find(hwnd);
  if (w == nullptr || hwnd == HWND_DESKTOP) return FALSE;
  const SWP old = CurrentPos(*w);
  if (!ApplyMinMax(hwnd, fl, x, y, cx, cy)) return FALSE;
  LONG nx = (fl & SWP_MOVE) ? x : w->x;
  LONG ny = (fl & SWP_MOVE) ? y : w->y;
  LONG ncx = (fl & SWP_SIZE) ? cx : w->cx;
  LONG ncy = (fl & SWP_SIZE) ? cy : w->cy;
  // The window may adjust the place it is asked to take (a control keeps a minimum size).
  if ((fl & (SWP_SIZE | SWP_MOVE)) != 0 && (fl & SWP_NOADJUST) == 0) {
    SWP adjust{fl, ncy, ncx, ny, nx, hwndInsertBehind, hwnd, 0, 0};
    WinSendMsg(hwnd, WM_ADJUSTWINDOWPOS, &adjust, MPVOID);
    w = Find(hwnd);
    if (w == nullptr) return FALSE;
    nx = adjust.x;
    ny = adjust.y;
    ncx = adjust.cx;
    ncy = adjust.cy;
  }
  ULONG changed = 0;
  if (ncx != w->cx || ncy != w->cy) changed |= SWP_SIZE;
  if (nx != w->x || ny != w->y) changed |= SWP_MOVE;
  if ((fl & SWP_ZORDER) != 0) {
    MoveInZOrder(hwnd, hwndInsertBehind);
    if (CurrentPos(*w).hwndInsertBehind != old.hwndInsertBehind) changed |= SWP_ZORDER;
  }
  bool visible = (w->style & WS_VISIBLE) != 0;
  if ((fl & SWP_SHOW) != 0 && !visible) changed |= SWP_SHOW;
  if ((fl & SWP_HIDE) != 0 && visible) changed |= SWP_HIDE;

  const RECTL rclOld{w->x, w->y, w->x + w->cx, w->y + w->cy};
  const bool wasShown = WinIsWindowVisible(hwnd) != FALSE;
  w->x = nx;
  w->y = ny;
  w->cx = ncx;
  w->cy = ncy;
  if ((changed & SWP_SHOW) != 0) w->style |= WS_VISIBLE;
  if ((changed & SWP_HIDE) != 0) w->style &= ~WS_VISIBLE;
  RepaintAfterChange(hwnd, changed, rclOld, wasShown);
  if ((changed & (SWP_SHOW | SWP_HIDE)) != 0) {
    WinSendMsg(hwnd, WM_SHOW, MPFROMLONG((changed & SWP_SHOW) != 0 ? TRUE : FALSE), MPVOID);
  }
  ULONG minmax = fl & (SWP_MINIMIZE | SWP_MAXIMIZE | SWP_RESTORE);
  if (changed != 0 || minmax != 0) NotifyPosChanged(hwnd, old, changed | minmax);
  if ((changed != 0 || minmax != 0) && IsTopLevel(hwnd)) TopLevelChangedNotice(hwnd);
  if ((fl & SWP_ACTIVATE) != 0) WinSetActiveWindow(HWND_DESKTOP, hwnd);
  return TRUE;
}

BOOL WinQueryWindowPos(HWND hwnd, PSWP pswp) {
  Window* w = Find(hwnd);
  if (w == nullptr || pswp == nullptr) return FALSE;
  *pswp = CurrentPos(*w);
  return TRUE;
}

BOOL WinQueryWindowRect(HWND hwnd, PRECTL prcl) {
  Window* w = Find(hwnd);
  if (w == nullptr || prcl == nullptr) return FALSE;
  *prcl = RECTL{0, 0, w->cx, w->cy};
  return TRUE;
}

BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, PPOINTL prgptl, LONG cwpt) {
  if (hwndFrom == 0) hwndFrom = HWND_DESKTOP;
  if (hwndTo == 0) hwndTo = HWND_DESKTOP;
  if (Find(hwndFrom) == nullptr || Find(hwndTo) == nullptr || (prgptl == nullptr && cwpt > 0)) return FALSE;
  POINTL from = ScreenOrigin(hwndFrom);
  POINTL to = ScreenOrigin(hwndTo);
  for (LONG i = 0; i < cwpt; ++i) {
    prgptl[i].x += from.x - to.x;
    prgptl[i].y += from.y - to.y;
  }
  return TRUE;
}

BOOL WinEnableWindow(HWND hwnd, BOOL fEnable) {
  Window* w = Find(hwnd);
  if (w == nullptr) return FALSE;
  bool enabled = (w->style & WS_DISABLED) == 0;
  if (enabled == (fEnable != FALSE)) return TRUE;
  if (fEnable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
  }
  WinSendMsg(hwnd, WM_ENABLE, MPFROMLONG(fEnable ? TRUE : FALSE), MPVOID);
  InvalidateWholeWindow(hwnd);
  return TRUE;
}

BOOL WinIsWindowEnabled(HWND hwnd) {
  Window* w = Find(hwnd);
  return w != nullptr && (w->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

BOOL WinShowWindow(HWND hwnd, BOOL fShow) {
  return WinSetWindowPos(hwnd, 0, 0, 0, 0, 0, fShow ? SWP_SHOW : SWP_HIDE);
}

BOOL WinIsWindowVisible(HWND hwnd) {
  Window* w = Find(hwnd);
  if (w == nullptr) return FALSE;
  for (; w != nullptr; w = Find(w->parent)) {
    if ((w->style & WS_VISIBLE) == 0) return FALSE;
  }
  return TRUE;
}
