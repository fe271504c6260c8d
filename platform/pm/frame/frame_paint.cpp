// Painting the frame parts in the system colours: grey 3D borders, a blue title bar for the
// active window and a grey one for the others, raised buttons with their pictograms.
#include "platform/pm/frame/frame_paint.h"

#include <algorithm>

#include "platform/pm/core/metrics.h"
#include "platform/pm/frame/frame.h"
#include "platform/pm/paint/region.h"

namespace pm {

namespace {

// Corner zones of a sizing border, measured along each edge: a press there sizes both ways.
constexpr LONG kCornerZone = 16;

RECTL WholeRect(HWND hwnd) {
  RECTL r{};
  WinQueryWindowRect(hwnd, &r);
  return r;
}

// A raised button face over the whole of `r`.
void RaisedButton(HPS hps, const RECTL& r) {
  WinDrawBorder(hps, &r, 1, 1, CLR_DEFAULT, SYSCLR_BUTTONMIDDLE, DB_RAISED | DB_INTERIOR);
}

// A filled box of the pictogram colour, inclusive-exclusive like every RECTL.
void Mark(HPS hps, LONG xl, LONG yb, LONG xr, LONG yt) {
  RECTL m{xl, yb, xr, yt};
  WinFillRect(hps, &m, SYSCLR_BUTTONDEFAULT);
}

// The minimise pictogram (a small bar low in the button), maximise (a large outlined box)
// and restore (a middle-sized one) inside the button `r`.
void MinimizeMark(HPS hps, const RECTL& r) {
  LONG cx = r.xRight - r.xLeft;
  LONG cy = r.yTop - r.yBottom;
  Mark(hps, r.xLeft + cx * 3 / 8, r.yBottom + cy / 4, r.xRight - cx * 3 / 8, r.yBottom + cy / 4 + 3);
}

void BoxMark(HPS hps, const RECTL& r, LONG inset) {
  RECTL box{r.xLeft + inset, r.yBottom + inset, r.xRight - inset, r.yTop - inset};
  if (IsEmptyRect(box)) return;
  WinDrawBorder(hps, &box, 1, 1, SYSCLR_BUTTONDEFAULT, CLR_DEFAULT, DB_STANDARD);
  Mark(hps, box.xLeft, box.yTop - 3, box.xRight, box.yTop);
}

}  // namespace

bool FrameIsActive(HWND hwnd) {
  HWND active = WinQueryActiveWindow(HWND_DESKTOP);
  if (active == 0) return false;
  for (HWND w = hwnd; w != 0 && w != HWND_DESKTOP; w = WinQueryWindow(w, QW_PARENT)) {
    if (w == active) return true;
  }
  return false;
}

void PaintFrame(HWND hwnd) {
  RECTL clip{};
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &clip);
  const RECTL r = WholeRect(hwnd);
  const ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
  const POINTL border = BorderForStyle(style);
  WinFillRect(hps, &r, SYSCLR_DIALOGBACKGROUND);
  if ((style & FS_SIZEBORDER) != 0) {
    // Both border colours are the same grey, so activation need not repaint the border.
    LONG colour = FrameIsActive(hwnd) ? SYSCLR_ACTIVEBORDER : SYSCLR_INACTIVEBORDER;
    WinDrawBorder(hps, &r, border.x, border.y, CLR_DEFAULT, colour, DB_DLGBORDER);
  } else if ((style & FS_DLGBORDER) != 0) {
    WinDrawBorder(hps, &r, border.x, border.y, CLR_DEFAULT, SYSCLR_DIALOGBACKGROUND, DB_DLGBORDER);
  } else if ((style & FS_BORDER) != 0) {
    WinDrawBorder(hps, &r, border.x, border.y, SYSCLR_WINDOWFRAME, CLR_DEFAULT, DB_STANDARD);
  }
  WinEndPaint(hps);
}

void PaintTitleBar(HWND hwnd) {
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
  const RECTL r = WholeRect(hwnd);
  const bool active = FrameIsActive(hwnd);
  WinFillRect(hps, &r, active ? SYSCLR_ACTIVETITLE : SYSCLR_INACTIVETITLE);
  char title[256];
  LONG n = WinQueryWindowText(hwnd, sizeof title, title);
  RECTL text{r.xLeft + 4, r.yBottom, r.xRight - 4, r.yTop};
  WinDrawText(hps, n, title, &text, active ? SYSCLR_ACTIVETITLETEXT : SYSCLR_INACTIVETITLETEXT, CLR_DEFAULT,
              DT_CENTER | DT_VCENTER);
  WinEndPaint(hps);
}

void PaintSysMenuButton(HWND hwnd) {
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
  const RECTL r = WholeRect(hwnd);
  RaisedButton(hps, r);
  // The classic system menu pictogram: a short bar across the middle.
  const LONG cx = r.xRight - r.xLeft;
  const LONG cy = r.yTop - r.yBottom;
  Mark(hps, r.xLeft + cx / 4, r.yBottom + cy / 2 - 1, r.xRight - cx / 4, r.yBottom + cy / 2 + 2);
  WinEndPaint(hps);
}

void PaintMinMaxButtons(HWND hwnd) {
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
  const RECTL r = WholeRect(hwnd);
  const HWND frame = WinQueryWindow(hwnd, QW_OWNER);
  const ULONG style = WinQueryWindowULong(frame, QWL_STYLE);
  const LONG t = r.yTop - r.yBottom;
  // Two buttons when the bar is twice as wide as high: minimise left, maximise right.
  const bool two = t > 0 && r.xRight - r.xLeft >= 2 * t;
  RECTL right{two ? r.xRight - t : r.xLeft, r.yBottom, r.xRight, r.yTop};
  if (two) {
    RECTL left{r.xLeft, r.yBottom, r.xRight - t, r.yTop};
    RaisedButton(hps, left);
    if ((style & WS_MINIMIZED) != 0) {
      BoxMark(hps, left, t / 3);
    } else {
      MinimizeMark(hps, left);
    }
  }
  RaisedButton(hps, right);
  BoxMark(hps, right, (style & WS_MAXIMIZED) != 0 ? t / 3 : t / 5);
  WinEndPaint(hps);
}

ULONG SizingEdgesAt(HWND hwnd, POINTL pt) {
  const ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
  if ((style & FS_SIZEBORDER) == 0 || (style & (WS_MINIMIZED | WS_MAXIMIZED)) != 0) return 0;
  const RECTL r = WholeRect(hwnd);
  const POINTL b = BorderForStyle(style);
  const bool onBorder = pt.x < r.xLeft + b.x || pt.x >= r.xRight - b.x || pt.y < r.yBottom + b.y || pt.y >= r.yTop - b.y;
  if (!onBorder || pt.x < r.xLeft || pt.x >= r.xRight || pt.y < r.yBottom || pt.y >= r.yTop) return 0;
  ULONG edges = 0;
  if (pt.x < r.xLeft + kCornerZone) edges |= kEdgeLeft;
  if (pt.x >= r.xRight - kCornerZone) edges |= kEdgeRight;
  if (pt.y < r.yBottom + kCornerZone) edges |= kEdgeBottom;
  if (pt.y >= r.yTop - kCornerZone) edges |= kEdgeTop;
  return edges;
}

FramePart FramePartOf(HWND hwnd, POINTL pt) {
  if ((WinQueryWindowULong(hwnd, QWL_STYLE) & WS_DISABLED) != 0) return FramePart::kNormal;
  switch (SizingEdgesAt(hwnd, pt)) {
    case kEdgeLeft: return FramePart::kLeft;
    case kEdgeRight: return FramePart::kRight;
    case kEdgeBottom: return FramePart::kBottom;
    case kEdgeTop: return FramePart::kTop;
    case kEdgeLeft | kEdgeTop: return FramePart::kTopLeft;
    case kEdgeRight | kEdgeTop: return FramePart::kTopRight;
    case kEdgeLeft | kEdgeBottom: return FramePart::kBottomLeft;
    case kEdgeRight | kEdgeBottom: return FramePart::kBottomRight;
    default: break;
  }
  // The system menu and the min/max buttons are siblings of the title bar, outside it.
  SWP title{};
  const HWND hwndTitle = WinWindowFromID(hwnd, FID_TITLEBAR);
  if (hwndTitle == 0 || !WinIsWindowVisible(hwndTitle) || !WinQueryWindowPos(hwndTitle, &title)) {
    return FramePart::kNormal;
  }
  const bool inTitle = pt.x >= title.x && pt.x < title.x + title.cx && pt.y >= title.y && pt.y < title.y + title.cy;
  return inTitle ? FramePart::kTitleBar : FramePart::kNormal;
}

LONG SizingPointerFor(ULONG edges) {
  const bool horizontal = (edges & (kEdgeLeft | kEdgeRight)) != 0;
  const bool vertical = (edges & (kEdgeBottom | kEdgeTop)) != 0;
  if (horizontal && vertical) {
    const bool nwse = (edges & kEdgeLeft) != 0 ? (edges & kEdgeTop) != 0 : (edges & kEdgeBottom) != 0;
    return nwse ? SPTR_SIZENWSE : SPTR_SIZENESW;
  }
  if (horizontal) return SPTR_SIZEWE;
  if (vertical) return SPTR_SIZENS;
  return 0;
}

}  // namespace pm
