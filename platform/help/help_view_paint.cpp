// Painting of the help view with the classic drawing calls: the navigation bar, the title,
// running text with emphasis and links, the marked link in the highlight colours.
#include <algorithm>

#include "platform/help/help_view.h"

namespace pm::help {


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

// Draws text with its baseline `descender` above the bottom of its line, one character per
// cell, so that a font whose advances differ from the cell still keeps the layout's columns.
void DrawCells(HPS hps, const HelpViewState& s, LONG x, LONG yBottom, const std::string& text, LONG color) {
  GpiSetColor(hps, color);
  for (size_t i = 0; i < text.size(); ++i) {
    POINTL at{x + static_cast<LONG>(i) * s.cellWidth, yBottom + s.descender};
    GpiCharStringAt(hps, &at, 1, &text[i]);
  }
}

void Underline(HPS hps, const HelpViewState& s, LONG x, LONG yBottom, LONG cells, LONG color) {
  GpiSetColor(hps, color);
  POINTL from{x, yBottom + 1};
  POINTL to{x + cells * s.cellWidth - 1, yBottom + 1};
  GpiMove(hps, &from);
  GpiLine(hps, &to);
}

void PaintNavBar(HPS hps, const HelpViewState& s, const RECTL& client, const Palette& pal) {
  RECTL bar{client.xLeft, client.yTop - kNavBarHeight, client.xRight, client.yTop};
  WinFillRect(hps, &bar, pal.bar);
  const LONG y = bar.yBottom + std::max<LONG>(0, (kNavBarHeight - s.cellHeight) / 2);
  for (const NavEntry& e : kNavEntries) {
    const std::string text = e.text;
    const LONG x = kTextMargin + e.column * s.cellWidth;
    DrawCells(hps, s, x, y, text, pal.link);
    Underline(hps, s, x, y, static_cast<LONG>(text.size()), pal.link);
  }
  POINTL from{client.xLeft, bar.yBottom};
  POINTL to{client.xRight - 1, bar.yBottom};
  GpiSetColor(hps, SYSCLR_BUTTONDARK);
  GpiMove(hps, &from);
  GpiLine(hps, &to);
}

void PaintRun(HPS hps, const LaidRun& run, LONG yBottom, const HelpViewState& s, const Palette& pal) {
  const LONG x = kTextMargin + run.column * s.cellWidth;
  const LONG cells = static_cast<LONG>(run.text.size());
  LONG color = pal.text;
  if (run.kind == Span::Kind::kEmphasis) color = pal.emphasis;
  if (run.link >= 0) {
    color = pal.link;
    if (run.link == s.focusLink) {
      RECTL mark{x, yBottom, x + cells * s.cellWidth, yBottom + s.cellHeight};
      WinFillRect(hps, &mark, pal.markBack);
      color = pal.markText;
    }
  }
  DrawCells(hps, s, x, yBottom, run.text, color);
  if (run.link >= 0) Underline(hps, s, x, yBottom, cells, color);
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
  PaintNavBar(hps, s, client, pal);
  const LONG textTop = client.yTop - kNavBarHeight - kTextTopPad;
  const LONG last = std::min<LONG>(static_cast<LONG>(s.layout.lines.size()), s.top + s.rows + 1);
  for (LONG i = s.top; i < last; ++i) {
    const LONG yBottom = textTop - (i - s.top + 1) * s.cellHeight;
    if (yBottom + s.cellHeight <= invalid.yBottom || yBottom >= invalid.yTop) continue;
    const LaidLine& line = s.layout.lines[static_cast<size_t>(i)];
    for (const LaidRun& run : line.runs) PaintRun(hps, run, yBottom, s, pal);
    if (line.title && !line.runs.empty()) {
      Underline(hps, s, kTextMargin, yBottom, static_cast<LONG>(line.runs.front().text.size()), pal.emphasis);
    }
  }
  WinEndPaint(hps);
}

}  // namespace pm::help
