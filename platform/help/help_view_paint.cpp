// Painting of the help view with the classic drawing calls: the navigation bar, the title,
// running text with emphasis and links, the marked link in the highlight colours.
#include <algorithm>

#include "platform/help/help_view.h"
#include "platform/pm/core/metrics.h"

namespace pm::help {

using metrics::kCharHeight;
using metrics::kCharWidth;

namespace {

// Colours of the parts of a page.
struct Palette {
  LONG background;
  LONG text;
  LONG emphasis;
  LONG link;
  LONG markBack;
  LONG markText;
  LONG bar;
};

Palette HelpPalette() {
  return Palette{SYSCLR_HELPBACKGROUND, SYSCLR_HELPTEXT, SYSCLR_HELPHILITE, CLR_BLUE,
                 SYSCLR_HILITEBACKGROUND, SYSCLR_HILITEFOREGROUND, SYSCLR_BUTTONMIDDLE};
}

// Draws text with its baseline `descender` above the bottom of its cell row.
void DrawCells(HPS hps, LONG x, LONG yBottom, LONG descender, const std::string& text, LONG color) {
  GpiSetColor(hps, color);
  POINTL at{x, yBottom + descender};
  GpiCharStringAt(hps, &at, static_cast<LONG>(text.size()), text.data());
}

void Underline(HPS hps, LONG x, LONG yBottom, LONG cells, LONG color) {
  GpiSetColor(hps, color);
  POINTL from{x, yBottom + 1};
  POINTL to{x + cells * kCharWidth - 1, yBottom + 1};
  GpiMove(hps, &from);
  GpiLine(hps, &to);
}

void PaintNavBar(HPS hps, const RECTL& client, LONG descender, const Palette& pal) {
  RECTL bar{client.xLeft, client.yTop - kNavBarHeight, client.xRight, client.yTop};
  WinFillRect(hps, &bar, pal.bar);
  const LONG y = bar.yBottom + (kNavBarHeight - kCharHeight) / 2;
  for (const NavEntry& e : kNavEntries) {
    const std::string text = e.text;
    const LONG x = kTextMargin + e.column * kCharWidth;
    DrawCells(hps, x, y, descender, text, pal.link);
    Underline(hps, x, y, static_cast<LONG>(text.size()), pal.link);
  }
  POINTL from{client.xLeft, bar.yBottom};
  POINTL to{client.xRight - 1, bar.yBottom};
  GpiSetColor(hps, SYSCLR_BUTTONDARK);
  GpiMove(hps, &from);
  GpiLine(hps, &to);
}

void PaintRun(HPS hps, const LaidRun& run, LONG yBottom, LONG descender, const HelpViewState& s, const Palette& pal) {
  const LONG x = kTextMargin + run.column * kCharWidth;
  const LONG cells = static_cast<LONG>(run.text.size());
  LONG color = pal.text;
  if (run.kind == Span::Kind::kEmphasis) color = pal.emphasis;
  if (run.link >= 0) {
    color = pal.link;
    if (run.link == s.focusLink) {
      RECTL mark{x, yBottom, x + cells * kCharWidth, yBottom + kCharHeight};
      WinFillRect(hps, &mark, pal.markBack);
      color = pal.markText;
    }
  }
  DrawCells(hps, x, yBottom, descender, run.text, color);
  if (run.link >= 0) Underline(hps, x, yBottom, cells, color);
}

}  // namespace

void PaintHelpView(HWND hwnd, const HelpViewState& s) {
  RECTL invalid{};
  HPS hps = WinBeginPaint(hwnd, 0, &invalid);
  if (hps == 0) return;
  const Palette pal = HelpPalette();
  RECTL client{};
  WinQueryWindowRect(hwnd, &client);
  WinFillRect(hps, &client, pal.background);
  FONTMETRICS fm{};
  const LONG descender = GpiQueryFontMetrics(hps, sizeof fm, &fm) ? std::clamp<LONG>(fm.lMaxDescender, 0, 8) : 4;
  PaintNavBar(hps, client, descender, pal);
  const LONG textTop = client.yTop - kNavBarHeight - kTextTopPad;
  const LONG last = std::min<LONG>(static_cast<LONG>(s.layout.lines.size()), s.top + s.rows + 1);
  for (LONG i = s.top; i < last; ++i) {
    const LONG yBottom = textTop - (i - s.top + 1) * kCharHeight;
    if (yBottom + kCharHeight <= invalid.yBottom || yBottom >= invalid.yTop) continue;
    const LaidLine& line = s.layout.lines[static_cast<size_t>(i)];
    for (const LaidRun& run : line.runs) PaintRun(hps, run, yBottom, descender, s, pal);
    if (line.title && !line.runs.empty()) {
      Underline(hps, kTextMargin, yBottom, static_cast<LONG>(line.runs.front().text.size()), pal.emphasis);
    }
  }
  WinEndPaint(hps);
}

}  // namespace pm::help
