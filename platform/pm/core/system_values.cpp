// System values (screen size from the display, the fixed metrics) and the shell's
// suggestion for the place of a new window, a cascade inside the screen.
#include <algorithm>

#include "platform/pm/core/metrics.h"
#include "platform/pm/core/window_table.h"

using namespace pm;

LONG WinQuerySysValue(HWND /*hwndDesktop*/, LONG iSysValue) {
  AnchorBlock* ab = Anchor();
  switch (iSysValue) {
    case SV_CXSCREEN:
      return ab != nullptr && ab->display ? ab->display->Width() : 0;
    case SV_CYSCREEN:
      return ab != nullptr && ab->display ? ab->display->Height() : 0;
    case SV_CXVSCROLL:
      return metrics::kVertScrollWidth;
    case SV_CYHSCROLL:
      return metrics::kHorzScrollHeight;
    case SV_CYTITLEBAR:
      return metrics::kTitleBarHeight;
    case SV_CYMENU:
      return metrics::kMenuHeight;
    case SV_CXBORDER:
    case SV_CYBORDER:
      return metrics::kThinBorder;
    case SV_CXDLGFRAME:
    case SV_CYDLGFRAME:
      return metrics::kDialogBorder;
    case SV_CXSIZEBORDER:
    case SV_CYSIZEBORDER:
      return metrics::kSizeBorder;
    case SV_CXICON:
    case SV_CYICON:
      return metrics::kIconSize;
    case SV_CURSORRATE:
      return metrics::kCursorRateMs;
    default:
      return 0;
  }
}

ULONG WinQueryTaskSizePos(HAB /*hab*/, ULONG /*idSession*/, PSWP pswp) {
  AnchorBlock* ab = Anchor();
  if (ab == nullptr || pswp == nullptr) return 1;
  // Three quarters of the screen, placed one step further down and right at every call,
  // starting again at the top-left corner before the window would leave the screen.
  constexpr LONG kStep = 24;
  LONG cxScreen = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  LONG cyScreen = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  LONG cx = cxScreen * 3 / 4;
  LONG cy = cyScreen * 3 / 4;
  // At least one place, also on a screen too small (or, from a broken display, too odd) for
  // a cascade.
  LONG steps = std::max<LONG>(1, std::min((cxScreen - cx) / kStep, (cyScreen - cy) / kStep) + 1);
  auto k = static_cast<LONG>(ab->taskPosStep++ % static_cast<ULONG>(steps));
  *pswp = SWP{};
  pswp->fl = SWP_SIZE | SWP_MOVE;
  pswp->cx = cx;
  pswp->cy = cy;
  pswp->x = k * kStep;
  pswp->y = cyScreen - cy - k * kStep;
  return 0;
}
