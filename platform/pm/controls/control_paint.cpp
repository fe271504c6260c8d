// Drawing helpers of the controls: every shape is made of WinFillRect, GpiMove/GpiLine and
// WinDrawBorder, so controls look alike and paint only through the classic calls.
#include "platform/pm/controls/control_paint.h"

#include <algorithm>

#include "platform/pm/core/metrics.h"

namespace pm {

TextMetrics QueryTextMetrics(HPS hps) {
  TextMetrics m;
  m.ascent = metrics::kCharHeight * 3 / 4;
  m.descent = metrics::kCharHeight - m.ascent;
  m.aveWidth = metrics::kCharWidth;
  m.maxWidth = metrics::kCharWidth;
  FONTMETRICS fm{};
  if (hps == NULLHANDLE || !GpiQueryFontMetrics(hps, sizeof fm, &fm)) return m;
  // A font that reports nothing usable keeps the default cell, so layouts never collapse.
  if (fm.lMaxAscender + fm.lMaxDescender <= 0 || fm.lAveCharWidth <= 0) return m;
  m.ascent = fm.lMaxAscender;
  m.descent = fm.lMaxDescender;
  m.aveWidth = fm.lAveCharWidth;
  m.maxWidth = std::max(fm.lAveCharWidth, fm.lMaxCharInc);
  m.fixedPitch = (fm.fsType & FM_TYPE_FIXED) != 0;
  return m;
}

LONG MeasureText(HPS hps, std::string_view text) {
  if (text.empty()) return 0;
  const LONG fallback = static_cast<LONG>(std::min<size_t>(text.size(), 0x00FFFFFF)) * metrics::kCharWidth;
  if (hps == NULLHANDLE) return fallback;
  POINTL box[TXTBOX_COUNT]{};
  const LONG n = static_cast<LONG>(std::min<size_t>(text.size(), 0x7FFFFFFF));
  if (!GpiQueryTextBox(hps, n, text.data(), TXTBOX_COUNT, box)) return fallback;
  return box[TXTBOX_CONCAT].x;
}

std::string WithoutMnemonic(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '~' && i + 1 < text.size()) {
      if (text[i + 1] != '~') continue;
      ++i;
    }
    out += text[i];
  }
  return out;
}

RECTL Inset(const RECTL& r, LONG dx, LONG dy) {
  RECTL out{r.xLeft + dx, r.yBottom + dy, r.xRight - dx, r.yTop - dy};
  out.xRight = std::max(out.xRight, out.xLeft);
  out.yTop = std::max(out.yTop, out.yBottom);
  return out;
}

void DrawLine(HPS hps, POINTL from, POINTL to, LONG color) {
  GpiSetColor(hps, color);
  GpiMove(hps, &from);
  GpiLine(hps, &to);
}

void DrawOutline(HPS hps, const RECTL& r, LONG color) {
  if (r.xRight <= r.xLeft || r.yTop <= r.yBottom) return;
  WinDrawBorder(hps, &r, 1, 1, color, color, DB_STANDARD);
}

void DrawBevel(HPS hps, const RECTL& r, LONG width, bool raised) {
  if (r.xRight <= r.xLeft || r.yTop <= r.yBottom || width <= 0) return;
  WinDrawBorder(hps, &r, width, width, SYSCLR_BUTTONDARK, SYSCLR_BUTTONMIDDLE, raised ? DB_RAISED : DB_DEPRESSED);
}

void DrawFocusRect(HPS hps, const RECTL& r) {
  if (r.xRight - r.xLeft < 2 || r.yTop - r.yBottom < 2) return;
  // Every other pixel along the four edges, starting at the corners.
  for (LONG x = r.xLeft; x < r.xRight; x += 2) {
    const RECTL top{x, r.yTop - 1, x + 1, r.yTop};
    const RECTL bottom{x, r.yBottom, x + 1, r.yBottom + 1};
    WinFillRect(hps, &top, SYSCLR_WINDOWTEXT);
    WinFillRect(hps, &bottom, SYSCLR_WINDOWTEXT);
  }
  for (LONG y = r.yBottom; y < r.yTop; y += 2) {
    const RECTL left{r.xLeft, y, r.xLeft + 1, y + 1};
    const RECTL right{r.xRight - 1, y, r.xRight, y + 1};
    WinFillRect(hps, &left, SYSCLR_WINDOWTEXT);
    WinFillRect(hps, &right, SYSCLR_WINDOWTEXT);
  }
}

void DrawCheckMark(HPS hps, const RECTL& r, LONG color) {
  const LONG w = r.xRight - r.xLeft;
  const LONG h = r.yTop - r.yBottom;
  if (w < 4 || h < 4) return;
  // A short stroke down to the right and a long one up to the right, two pixels thick.
  const POINTL a{r.xLeft + w / 6, r.yBottom + h / 2};
  const POINTL b{r.xLeft + w * 2 / 5, r.yBottom + h / 5};
  const POINTL c{r.xRight - 1 - w / 8, r.yTop - 1 - h / 6};
  for (LONG t = 0; t < 2; ++t) {
    DrawLine(hps, POINTL{a.x, a.y + t}, POINTL{b.x, b.y + t}, color);
    DrawLine(hps, POINTL{b.x, b.y + t}, POINTL{c.x, c.y + t}, color);
  }
}

void DrawArrow(HPS hps, const RECTL& r, ArrowDirection direction, LONG color) {
  const LONG w = r.xRight - r.xLeft;
  const LONG h = r.yTop - r.yBottom;
  const LONG size = std::max<LONG>(1, std::min(w, h) / 4);  // Rows of the triangle.
  const LONG cx = r.xLeft + w / 2;
  const LONG cy = r.yBottom + h / 2;
  // Row k of the triangle (from the tip) is 2k+1 pixels long.
  for (LONG k = 0; k < size; ++k) {
    RECTL row{};
    switch (direction) {
      case ArrowDirection::kUp: row = RECTL{cx - k, cy + size / 2 - k, cx + k + 1, cy + size / 2 - k + 1}; break;
      case ArrowDirection::kDown: row = RECTL{cx - k, cy - size / 2 + k, cx + k + 1, cy - size / 2 + k + 1}; break;
      case ArrowDirection::kLeft: row = RECTL{cx - size / 2 + k, cy - k, cx - size / 2 + k + 1, cy + k + 1}; break;
      case ArrowDirection::kRight: row = RECTL{cx + size / 2 - k, cy - k, cx + size / 2 - k + 1, cy + k + 1}; break;
    }
    WinFillRect(hps, &row, color);
  }
}

}  // namespace pm
