// Scroll bars: range and position, thumb geometry, and the command protocol with
// the owner. The bar never moves itself on a command: its owner answers with SBM_SETPOS.
#include "platform/pm/controls/scroll_bar.h"

#include <algorithm>

#include "platform/pm/controls/control_common.h"
#include "platform/pm/controls/control_paint.h"

namespace pm {
namespace {

SHORT Clamp(LONG v, SHORT lo, SHORT hi) { return static_cast<SHORT>(std::clamp<LONG>(v, lo, std::max(lo, hi))); }

// The axis length, the thickness and the pointer offset along the axis, measured
// from the top of a vertical bar (y grows upward in window coordinates).
struct Axis {
  LONG length;
  LONG thickness;
};

Axis AxisOf(HWND hwnd, const ScrollBarState& s) {
  const RECTL r = WindowRect(hwnd);
  const LONG cx = r.xRight - r.xLeft;
  const LONG cy = r.yTop - r.yBottom;
  return s.vertical ? Axis{cy, cx} : Axis{cx, cy};
}

LONG OffsetOf(HWND hwnd, const ScrollBarState& s, POINTL p) {
  return s.vertical ? (WindowRect(hwnd).yTop - 1 - p.y) : p.x;
}

// Sends a command to the owner. The owner may destroy the bar in reply: false then, and
// the caller must not touch `s` again.
bool Report(HWND hwnd, const ScrollBarState& s, SHORT pos, USHORT cmd) {
  const ULONG msg = s.vertical ? WM_VSCROLL : WM_HSCROLL;
  WinSendMsg(WinQueryWindow(hwnd, QW_OWNER), msg, MPFROM2SHORT(WinQueryWindowUShort(hwnd, QWS_ID), 0),
             MPFROM2SHORT(static_cast<USHORT>(pos), cmd));
  return StateOf<ScrollBarState>(hwnd) == &s;
}

USHORT CommandOf(ScrollPart part) {
  switch (part) {
    case ScrollPart::kLineBack: return SB_LINEUP;
    case ScrollPart::kPageBack: return SB_PAGEUP;
    case ScrollPart::kPageForward: return SB_PAGEDOWN;
    case ScrollPart::kLineForward: return SB_LINEDOWN;
    default: return 0;
  }
}

MRESULT ScrollBarOnCreate(HWND hwnd, MPARAM mp2) {
  const ControlStart<ScrollBarState> start = StartControl<ScrollBarState>(hwnd, mp2);
  if (start.state == nullptr) return MRFROMLONG(TRUE);
  start.state->vertical = (start.style & SBS_VERT) != 0;
  return MRFROMLONG(FALSE);
}

MRESULT ScrollBarOnButtonDown(HWND hwnd, ScrollBarState& s, MPARAM mp1) {
  const Axis axis = AxisOf(hwnd, s);
  const ScrollGeometry g = ComputeScrollGeometry(s, axis.length, axis.thickness);
  const LONG offset = OffsetOf(hwnd, s, MousePoint(mp1));
  s.pressed = HitScrollPart(g, offset);
  WinInvalidateRect(hwnd, nullptr, FALSE);  // A pressed arrow is drawn sunk.
  if (s.pressed == ScrollPart::kThumb) {
    s.dragOffset = offset - g.thumbStart;
    s.trackPos = s.pos;
  } else if (s.pressed != ScrollPart::kNone) {
    Report(hwnd, s, s.pos, CommandOf(s.pressed));
  }
  return MRFROMLONG(TRUE);
}

// Drags the thumb; false when the bar did not survive the report of the new position.
bool TrackThumb(HWND hwnd, ScrollBarState& s, MPARAM mp1) {
  const Axis axis = AxisOf(hwnd, s);
  const ScrollGeometry g = ComputeScrollGeometry(s, axis.length, axis.thickness);
  const SHORT pos = PositionForThumb(s, g, OffsetOf(hwnd, s, MousePoint(mp1)) - s.dragOffset);
  if (pos == s.trackPos) return true;
  s.trackPos = pos;
  WinInvalidateRect(hwnd, nullptr, FALSE);
  return Report(hwnd, s, pos, SB_SLIDERTRACK);
}

MRESULT ScrollBarOnMouseMove(HWND hwnd, ScrollBarState& s, MPARAM mp1) {
  if (s.pressed == ScrollPart::kThumb) TrackThumb(hwnd, s, mp1);
  return MRFROMLONG(TRUE);
}

// The release ends the press with the slider's final position (after a drag) and
// SB_ENDSCROLL; each report may be the last thing the bar does.
MRESULT ScrollBarOnButtonUp(HWND hwnd, ScrollBarState& s, MPARAM mp1) {
  if (s.pressed == ScrollPart::kNone) return MRFROMLONG(FALSE);
  if (s.pressed == ScrollPart::kThumb) {
    if (!TrackThumb(hwnd, s, mp1)) return MRFROMLONG(TRUE);
    s.pressed = ScrollPart::kNone;
    if (!Report(hwnd, s, s.trackPos, SB_SLIDERPOSITION)) return MRFROMLONG(TRUE);
  }
  s.pressed = ScrollPart::kNone;
  WinInvalidateRect(hwnd, nullptr, FALSE);
  Report(hwnd, s, s.pos, SB_ENDSCROLL);
  return MRFROMLONG(TRUE);
}

// Keys of the bar's own axis give the line and page commands; Home and End move
// the thumb to the ends. The release of the key ends the scroll.
MRESULT ScrollBarOnChar(HWND hwnd, ScrollBarState& s, ULONG msg, MPARAM mp1, MPARAM mp2) {
  const KeyStroke k = DecodeKey(mp1, mp2);
  USHORT cmd = 0;
  SHORT pos = s.pos;
  switch (k.key()) {
    case VK_UP: cmd = s.vertical ? SB_LINEUP : 0; break;
    case VK_DOWN: cmd = s.vertical ? SB_LINEDOWN : 0; break;
    case VK_LEFT: cmd = s.vertical ? 0 : SB_LINELEFT; break;
    case VK_RIGHT: cmd = s.vertical ? 0 : SB_LINERIGHT; break;
    case VK_PAGEUP: cmd = SB_PAGEUP; break;
    case VK_PAGEDOWN: cmd = SB_PAGEDOWN; break;
    case VK_HOME: cmd = SB_SLIDERPOSITION; pos = s.first; break;
    case VK_END: cmd = SB_SLIDERPOSITION; pos = s.last; break;
    default: break;
  }
  if (cmd == 0 || k.ctrl() || k.alt()) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  if (!k.up()) {
    s.keyCommand = cmd;
    Report(hwnd, s, pos, cmd);
  } else if (s.keyCommand != 0) {
    s.keyCommand = 0;
    Report(hwnd, s, s.pos, SB_ENDSCROLL);
  }
  return MRFROMLONG(TRUE);
}

MRESULT ScrollBarOnSetScrollBar(HWND hwnd, ScrollBarState& s, MPARAM mp1, MPARAM mp2) {
  s.first = static_cast<SHORT>(SHORT1FROMMP(mp2));
  s.last = std::max(s.first, static_cast<SHORT>(SHORT2FROMMP(mp2)));
  s.pos = Clamp(static_cast<SHORT>(SHORT1FROMMP(mp1)), s.first, s.last);
  WinInvalidateRect(hwnd, nullptr, FALSE);
  return MRFROMLONG(TRUE);
}

MRESULT ScrollBarOnSetPos(HWND hwnd, ScrollBarState& s, MPARAM mp1) {
  s.pos = Clamp(static_cast<SHORT>(SHORT1FROMMP(mp1)), s.first, s.last);
  WinInvalidateRect(hwnd, nullptr, FALSE);
  return MRFROMLONG(TRUE);
}

MRESULT ScrollBarOnSetThumbSize(HWND hwnd, ScrollBarState& s, MPARAM mp1) {
  s.visible = SHORT1FROMMP(mp1);
  s.total = SHORT2FROMMP(mp1);
  WinInvalidateRect(hwnd, nullptr, FALSE);
  return MRFROMLONG(TRUE);
}

// ---------------------------------------------------------------------------
// Paint
// ---------------------------------------------------------------------------
// The window rectangle of a stretch [start, start + length) along the bar's axis.
RECTL AlongAxis(const ScrollBarState& s, const RECTL& r, LONG start, LONG length) {
  if (s.vertical) return RECTL{r.xLeft, r.yTop - start - length, r.xRight, r.yTop - start};
  return RECTL{r.xLeft + start, r.yBottom, r.xLeft + start + length, r.yTop};
}

// A button face: grey with a raised edge, sunk while pressed.
void PaintFace(HPS hps, const RECTL& r, bool pressed) {
  WinFillRect(hps, &r, SYSCLR_BUTTONMIDDLE);
  DrawBevel(hps, r, 1, !pressed);
}

// Arrows at both ends, the shaft between them and the thumb on it; a dragged thumb shows
// where the drag has reached. A disabled bar draws greyed arrows and no thumb.
MRESULT ScrollBarOnPaint(HWND hwnd, const ScrollBarState& s) {
  PaintScope paint(hwnd);
  if (paint.hps == NULLHANDLE) return MRFROMLONG(0);
  const HPS hps = paint.hps;
  const RECTL r = WindowRect(hwnd);
  const Axis axis = AxisOf(hwnd, s);
  ScrollBarState shown = s;
  if (s.pressed == ScrollPart::kThumb) shown.pos = s.trackPos;
  const ScrollGeometry g = ComputeScrollGeometry(shown, axis.length, axis.thickness);
  WinFillRect(hps, &r, SYSCLR_SCROLLBAR);
  const bool enabled = WinIsWindowEnabled(hwnd) != FALSE && s.last > s.first;
  const LONG arrowColor = enabled ? SYSCLR_WINDOWTEXT : SYSCLR_MENUDISABLEDTEXT;
  const RECTL back = AlongAxis(s, r, 0, g.arrow);
  const RECTL forward = AlongAxis(s, r, g.length - g.arrow, g.arrow);
  PaintFace(hps, back, s.pressed == ScrollPart::kLineBack);
  PaintFace(hps, forward, s.pressed == ScrollPart::kLineForward);
  DrawArrow(hps, back, s.vertical ? ArrowDirection::kUp : ArrowDirection::kLeft, arrowColor);
  DrawArrow(hps, forward, s.vertical ? ArrowDirection::kDown : ArrowDirection::kRight, arrowColor);
  if (enabled && g.thumbLength > 0) PaintFace(hps, AlongAxis(s, r, g.thumbStart, g.thumbLength), false);
  return MRFROMLONG(0);
}

}  // namespace

ScrollGeometry ComputeScrollGeometry(const ScrollBarState& s, LONG length, LONG thickness) {
  ScrollGeometry g;
  g.length = std::max<LONG>(0, length);
  // Arrows are square, but share a bar too short for two squares.
  g.arrow = std::min(thickness, g.length / 2);
  const LONG track = g.length - 2 * g.arrow;
  const LONG minThumb = std::min<LONG>(track, std::max<LONG>(8, thickness / 2));
  LONG thumb = thickness;
  if (s.total > 0) thumb = static_cast<LONG>(static_cast<int64_t>(track) * std::min(s.visible, s.total) / s.total);
  g.thumbLength = std::clamp<LONG>(thumb, minThumb, std::max<LONG>(minThumb, track));
  const LONG range = static_cast<LONG>(s.last) - s.first;
  const LONG travel = track - g.thumbLength;
  g.thumbStart = g.arrow;
  if (range > 0 && travel > 0) {
    g.thumbStart += static_cast<LONG>(static_cast<int64_t>(s.pos - s.first) * travel / range);
  }
  return g;
}

ScrollPart HitScrollPart(const ScrollGeometry& g, LONG offset) {
  if (offset < 0 || offset >= g.length) return ScrollPart::kNone;
  if (offset < g.arrow) return ScrollPart::kLineBack;
  if (offset >= g.length - g.arrow) return ScrollPart::kLineForward;
  if (offset < g.thumbStart) return ScrollPart::kPageBack;
  if (offset < g.thumbStart + g.thumbLength) return ScrollPart::kThumb;
  return ScrollPart::kPageForward;
}

SHORT PositionForThumb(const ScrollBarState& s, const ScrollGeometry& g, LONG thumbStart) {
  const LONG travel = g.length - 2 * g.arrow - g.thumbLength;
  const LONG range = static_cast<LONG>(s.last) - s.first;
  if (travel <= 0 || range <= 0) return s.first;
  const LONG along = std::clamp<LONG>(thumbStart - g.arrow, 0, travel);
  // Rounded to the nearest position, so that the thumb follows the pointer evenly.
  return Clamp(s.first + static_cast<LONG>((static_cast<int64_t>(along) * range + travel / 2) / travel), s.first,
               s.last);
}

MRESULT ScrollBarProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CREATE) return ScrollBarOnCreate(hwnd, mp2);
  ScrollBarState* s = StateOf<ScrollBarState>(hwnd);
  if (s == nullptr) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_BUTTON1DOWN:
      return ScrollBarOnButtonDown(hwnd, *s, mp1);
    case WM_MOUSEMOVE:
      return ScrollBarOnMouseMove(hwnd, *s, mp1);
    case WM_BUTTON1UP:
      return ScrollBarOnButtonUp(hwnd, *s, mp1);
    case WM_CHAR:
      return ScrollBarOnChar(hwnd, *s, msg, mp1, mp2);
    case SBM_SETSCROLLBAR:
      return ScrollBarOnSetScrollBar(hwnd, *s, mp1, mp2);
    case SBM_SETPOS:
      return ScrollBarOnSetPos(hwnd, *s, mp1);
    case SBM_QUERYPOS:
      return MRFROMSHORT(static_cast<USHORT>(s->pos));
    case SBM_QUERYRANGE:
      return MRFROM2SHORT(static_cast<USHORT>(s->first), static_cast<USHORT>(s->last));
    case SBM_SETTHUMBSIZE:
      return ScrollBarOnSetThumbSize(hwnd, *s, mp1);
    case WM_PAINT:
      return ScrollBarOnPaint(hwnd, *s);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm
