// Resizing and scrolling of a client dialog's recorded children: proportional placement, or,
// for a frame with both scroll bars, scroll ranges, thumb sizes and moves by scroll command.
#include <cstdint>

#include "layout/layout_handlers.h"

namespace layout {
namespace {

// Every coordinate is a 32-bit signed word. Sums and products are formed in 64 bits and
// then deliberately wrapped to 32 (a modular conversion), which is what 32-bit signed
// arithmetic gives on the window system, without relying on overflow in C++.
LONG Wrap32(int64_t value) { return static_cast<LONG>(value); }

// The low half of a word, as scroll bars receive ranges, positions and sizes.
USHORT LowWord(LONG value) { return static_cast<USHORT>(static_cast<ULONG>(value) & 0xFFFF); }

// The client rectangle for the frame's current size, in the frame's own coordinates.
RECTL QueryClientRect(HWND hwndFrame) {
  RECTL rcl{};
  WinQueryWindowRect(hwndFrame, &rcl);
  WinCalcFrameRect(hwndFrame, &rcl, TRUE);
  return rcl;
}

// The scroll state kept in entry 0.
struct ScrollState {
  LONG lRangeH;  // Rh, entry 0's x.
  LONG lRangeV;  // Rv, entry 0's y.
  LONG lPosH;    // Ph, entry 0's ulReserved1.
  LONG lPosV;    // Pv, entry 0's ulReserved2.
};

ScrollState LoadScrollState(const SWP& swpDialog) {
  return ScrollState{swpDialog.x, swpDialog.y, static_cast<LONG>(swpDialog.ulReserved1),
                     static_cast<LONG>(swpDialog.ulReserved2)};
}

void StoreScrollState(SWP& swpDialog, const ScrollState& state) {
  swpDialog.x = state.lRangeH;
  swpDialog.y = state.lRangeV;
  swpDialog.ulReserved1 = static_cast<ULONG>(state.lPosH);
  swpDialog.ulReserved2 = static_cast<ULONG>(state.lPosV);
}

// Moves one recorded child to where the scroll positions put it: (x - Ph, y - Rv + Pv).
void MoveChildForScroll(const SWP& swpChild, const ScrollState& state) {
  WinSetWindowPos(swpChild.hwnd, NULLHANDLE, Wrap32(static_cast<int64_t>(swpChild.x) - state.lPosH),
                  Wrap32(static_cast<int64_t>(swpChild.y) - state.lRangeV + state.lPosV), 0, 0, SWP_MOVE);
}

// Places every child in proportion to the dialog's current width and height. A child that
// does not take the asked position gets one request that mirrors its deviation, so that a
// child deviating the same way again lands where it was first asked to go.
void LayOutProportionally(SWP* pswp, LONG lWidth, LONG lHeight) {
  const LONG lWidth0 = pswp[0].cx;
  const LONG lHeight0 = pswp[0].cy;
  for (const SWP* pChild = &pswp[1]; pChild->hwnd != NULLHANDLE; ++pChild) {
    const LONG x = ScaleProportional(pChild->x, lWidth, lWidth0);
    const LONG y = ScaleProportional(pChild->y, lHeight, lHeight0);
    const LONG cx = ScaleProportional(pChild->cx, lWidth, lWidth0);
    const LONG cy = ScaleProportional(pChild->cy, lHeight, lHeight0);
    WinSetWindowPos(pChild->hwnd, NULLHANDLE, x, y, cx, cy, SWP_SIZE | SWP_MOVE);
    SWP swpNow{};
    if (!WinQueryWindowPos(pChild->hwnd, &swpNow)) {
      continue;
    }
    if (swpNow.x != x || swpNow.y != y) {
      WinSetWindowPos(pChild->hwnd, NULLHANDLE, MirrorCorrection(x, swpNow.x), MirrorCorrection(y, swpNow.y),
                      MirrorCorrection(cx, swpNow.cx), MirrorCorrection(cy, swpNow.cy), SWP_SIZE | SWP_MOVE);
    }
  }
}

// Sets up one frame scroll bar for a dialog extent against the client area running from
// lLow to lHigh in that direction. Returns the range; the position becomes 0, or the range
// itself when fStartAtRange (the vertical bar, whose range end shows the dialog's bottom).
LONG SetUpScrollBar(HWND hwndBar, LONG lExtent, LONG lLow, LONG lHigh, bool fStartAtRange, LONG* plPos) {
  // The dialog fits when its extent reaches no further than the client area's far edge.
  if (lExtent <= lHigh) {
    *plPos = 0;
    WinEnableWindow(hwndBar, FALSE);
    WinSendMsg(hwndBar, SBM_SETSCROLLBAR, MPFROMSHORT(0), MPFROM2SHORT(0, 0));
    WinSendMsg(hwndBar, SBM_SETTHUMBSIZE, MPFROM2SHORT(0, 0), MPVOID);
    return 0;
  }
  const LONG lRange = Wrap32(static_cast<int64_t>(lExtent) - (static_cast<int64_t>(lHigh) - lLow));
  *plPos = fStartAtRange ? lRange : 0;
  WinEnableWindow(hwndBar, TRUE);
  WinSendMsg(hwndBar, SBM_SETSCROLLBAR, MPFROMSHORT(LowWord(*plPos)), MPFROM2SHORT(0, LowWord(lRange)));
  WinSendMsg(hwndBar, SBM_SETTHUMBSIZE, MPFROM2SHORT(LowWord(lHigh), LowWord(lExtent)), MPVOID);
  return lRange;
}

// Scroll mode: the children keep their size; the bars cover what does not fit, and every
// resize shows the dialog's lower-left corner again.
void LayOutForScrolling(HWND hwndFrame, SWP* pswp) {
  const RECTL rcl = QueryClientRect(hwndFrame);
  ScrollState state{};
  state.lRangeH = SetUpScrollBar(WinWindowFromID(hwndFrame, FID_HORZSCROLL), pswp[0].cx, rcl.xLeft, rcl.xRight,
                                 false, &state.lPosH);
  state.lRangeV = SetUpScrollBar(WinWindowFromID(hwndFrame, FID_VERTSCROLL), pswp[0].cy, rcl.yBottom, rcl.yTop,
                                 true, &state.lPosV);
  StoreScrollState(pswp[0], state);
  for (const SWP* pChild = &pswp[1]; pChild->hwnd != NULLHANDLE; ++pChild) {
    MoveChildForScroll(*pChild, state);
  }
}

}  // namespace

LONG ScaleProportional(LONG value, LONG current, LONG reference) {
  const LONG lProduct = Wrap32(static_cast<int64_t>(value) * current);
  // Division in 64 bits: the one quotient that leaves 32 bits (INT32_MIN / -1) wraps
  // instead of trapping. C++ division truncates toward zero, as required.
  return Wrap32(static_cast<int64_t>(lProduct) / reference);
}

LONG MirrorCorrection(LONG asked, LONG actual) {
  return Wrap32(2 * static_cast<int64_t>(asked) - actual);
}

LONG ApplyScrollCommand(USHORT command, USHORT slider, LONG current, LONG range, LONG page) {
  int64_t p = current;
  switch (command) {
    case SB_LINEUP:  // Also SB_LINELEFT: one pixel.
      p -= 1;
      break;
    case SB_LINEDOWN:  // Also SB_LINERIGHT.
      p += 1;
      break;
    case SB_PAGEUP:  // Also SB_PAGELEFT.
      p -= page;
      break;
    case SB_PAGEDOWN:  // Also SB_PAGERIGHT.
      p += page;
      break;
    case SB_SLIDERTRACK:
    case SB_SLIDERPOSITION:
      p = slider;
      break;
    default:  // SB_ENDSCROLL and unknown commands leave the position alone.
      break;
  }
  if (p < 0) {
    p = 0;
  }
  if (p > range) {
    p = range;
  }
  return static_cast<LONG>(p);
}

void ResizeDialog(HWND hwndFrame, HWND hwndDlg, LayoutTable* pTable) {
  SWP swpDlg{};
  if (!WinQueryWindowPos(hwndDlg, &swpDlg) || swpDlg.cx == 0 || swpDlg.cy == 0) {
    return;
  }
  SWP* pswp = LayoutEntries(pTable);
  // A dialog recorded with no width or height has no reference to lay out against.
  if (pswp[0].cx == 0 || pswp[0].cy == 0) {
    return;
  }
  if (WinWindowFromID(hwndFrame, FID_HORZSCROLL) != NULLHANDLE &&
      WinWindowFromID(hwndFrame, FID_VERTSCROLL) != NULLHANDLE) {
    LayOutForScrolling(hwndFrame, pswp);
  } else {
    LayOutProportionally(pswp, swpDlg.cx, swpDlg.cy);
  }
}

void ScrollDialog(HWND hwndFrame, LayoutTable* pTable, bool fVertical, MPARAM mp2) {
  SWP* pswp = LayoutEntries(pTable);
  ScrollState state = LoadScrollState(pswp[0]);
  const USHORT usCommand = SHORT2FROMMP(mp2);
  LONG& lPos = fVertical ? state.lPosV : state.lPosH;
  const LONG lOld = lPos;
  // The page is the client area's far edge, taken afresh from the frame for each page step.
  LONG lPage = 0;
  if (usCommand == SB_PAGEUP || usCommand == SB_PAGEDOWN) {
    const RECTL rcl = QueryClientRect(hwndFrame);
    lPage = fVertical ? rcl.yTop : rcl.xRight;
  }
  const LONG lNew =
      ApplyScrollCommand(usCommand, SHORT1FROMMP(mp2), lOld, fVertical ? state.lRangeV : state.lRangeH, lPage);
  if (lNew == lOld) {
    return;
  }
  lPos = lNew;
  // The walk follows the direction of the move: first to last when the children move left
  // or down, last to first from the count in entry 1 when they move right or up.
  const bool fForward = fVertical ? lNew < lOld : lNew > lOld;
  const ULONG n = pswp[1].ulReserved1;
  if (fForward) {
    for (const SWP* pChild = &pswp[1]; pChild->hwnd != NULLHANDLE; ++pChild) {
      MoveChildForScroll(*pChild, state);
    }
  } else {
    for (ULONG i = n; i-- > 1;) {
      MoveChildForScroll(pswp[i], state);
    }
  }
  StoreScrollState(pswp[0], state);
  WinSendMsg(WinWindowFromID(hwndFrame, fVertical ? FID_VERTSCROLL : FID_HORZSCROLL), SBM_SETPOS,
             MPFROMSHORT(LowWord(lNew)), MPVOID);
}

void ForwardSizeChange(HWND hwndDlg, MPARAM mp1) {
  const SWP* pswp = static_cast<const SWP*>(PVOIDFROMMP(mp1));
  if (pswp == nullptr) {
    return;
  }
  const SWP& swpNew = pswp[0];
  const SWP& swpOld = pswp[1];
  if (swpNew.cx == swpOld.cx && swpNew.cy == swpOld.cy) {
    return;
  }
  WinSendMsg(hwndDlg, WM_SIZE, MPFROM2SHORT(LowWord(swpOld.cx), LowWord(swpOld.cy)),
             MPFROM2SHORT(LowWord(swpNew.cx), LowWord(swpNew.cy)));
}

}  // namespace layout
