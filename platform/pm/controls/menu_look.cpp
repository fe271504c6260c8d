// Menu layout and painting. A bar shows its titles side by side on the menu colour; a
// pull-down stacks its items inside a raised frame, with room for check marks on the left
// and cascade arrows on the right. Highlighted items are drawn in the highlight colours.
#include "platform/pm/controls/menu_look.h"

#include <algorithm>
#include <string>

#include "platform/pm/controls/control_common.h"
#include "platform/pm/controls/control_paint.h"

namespace pm {
namespace {

// Room left and right of a bar title, and beside a pull-down text for the check mark
// (left) and the cascade arrow (right), in average characters of the font.
constexpr LONG kBarPadChars = 1;
constexpr LONG kPullDownPadChars = 2;

void PaintItem(HPS hps, const MenuState& s, size_t i, LONG pad) {
  const MenuItem& item = s.items[i];
  const RECTL& r = item.rcl;
  if (IsSeparator(item)) {
    const LONG y = (r.yBottom + r.yTop) / 2;
    DrawLine(hps, POINTL{r.xLeft + 2, y}, POINTL{r.xRight - 3, y}, SYSCLR_BUTTONDARK);
    DrawLine(hps, POINTL{r.xLeft + 2, y - 1}, POINTL{r.xRight - 3, y - 1}, SYSCLR_BUTTONLIGHT);
    return;
  }
  const bool hilited = s.hilite == i || (item.attr & MIA_HILITED) != 0;
  const bool disabled = (item.attr & MIA_DISABLED) != 0;
  if (hilited) WinFillRect(hps, &r, SYSCLR_MENUHILITEBGND);
  const LONG fore = disabled ? SYSCLR_MENUDISABLEDTEXT : hilited ? SYSCLR_MENUHILITE : SYSCLR_MENUTEXT;
  const ULONG halftone = disabled ? DT_HALFTONE : 0;
  if (s.actionBar) {
    RECTL text = r;
    WinDrawText(hps, static_cast<LONG>(item.text.size()), item.text.data(), &text, fore, 0,
                DT_CENTER | DT_VCENTER | DT_MNEMONIC | halftone);
    return;
  }
  RECTL text{r.xLeft + pad, r.yBottom, r.xRight - pad, r.yTop};
  // A tab separates the command from the key that also gives it, which is set flush right.
  const std::string::size_type tab = item.text.find('\t');
  const std::string label = item.text.substr(0, tab);
  WinDrawText(hps, static_cast<LONG>(label.size()), label.data(), &text, fore, 0,
              DT_LEFT | DT_VCENTER | DT_MNEMONIC | halftone);
  if (tab != std::string::npos) {
    const std::string keys = item.text.substr(tab + 1);
    WinDrawText(hps, static_cast<LONG>(keys.size()), keys.data(), &text, fore, 0, DT_RIGHT | DT_VCENTER | halftone);
  }
  const LONG mark = std::min<LONG>(pad, r.yTop - r.yBottom);
  if ((item.attr & MIA_CHECKED) != 0) {
    const LONG y = r.yBottom + (r.yTop - r.yBottom - mark) / 2;
    DrawCheckMark(hps, Inset(RECTL{r.xLeft, y, r.xLeft + mark, y + mark}, 2, 2), fore);
  }
  if ((item.style & MIS_SUBMENU) != 0) {
    DrawArrow(hps, RECTL{r.xRight - pad, r.yBottom, r.xRight, r.yTop}, ArrowDirection::kRight, fore);
  }
}

}  // namespace

POINTL LayoutMenuItems(std::vector<MenuItem>& items, bool actionBar, HPS hps) {
  const TextMetrics m = QueryTextMetrics(hps);
  const LONG lineHeight = std::max<LONG>(WinQuerySysValue(HWND_DESKTOP, SV_CYMENU), m.Height() + 4);
  auto textWidth = [hps](const MenuItem& item) {
    // The key text after a tab is set flush right: a few spaces keep it clear of the command.
    std::string shown = WithoutMnemonic(item.text);
    if (const auto tab = shown.find('\t'); tab != std::string::npos) shown.replace(tab, 1, "    ");
    return MeasureText(hps, shown);
  };
  if (actionBar) {
    const LONG barHeight = WinQuerySysValue(HWND_DESKTOP, SV_CYMENU);
    LONG x = 0;
    for (MenuItem& item : items) {
      const LONG width = IsSeparator(item) ? m.aveWidth : textWidth(item) + 2 * kBarPadChars * m.aveWidth;
      item.rcl = RECTL{x, 0, x + width, barHeight};
      x += width;
    }
    return POINTL{x, barHeight};
  }
  LONG width = 0;
  LONG height = 0;
  for (const MenuItem& item : items) {
    if (!IsSeparator(item)) width = std::max(width, textWidth(item) + 2 * kPullDownPadChars * m.aveWidth);
    height += IsSeparator(item) ? kSeparatorHeight : lineHeight;
  }
  LONG top = height + kPullDownBorder;
  for (MenuItem& item : items) {
    const LONG h = IsSeparator(item) ? kSeparatorHeight : lineHeight;
    item.rcl = RECTL{kPullDownBorder, top - h, kPullDownBorder + width, top};
    top -= h;
  }
  return POINTL{width + 2 * kPullDownBorder, height + 2 * kPullDownBorder};
}

void PaintMenu(HWND hwnd, const MenuState& s) {
  PaintScope paint(hwnd);
  if (paint.hps == NULLHANDLE) return;
  const HPS hps = paint.hps;
  const RECTL r = WindowRect(hwnd);
  WinFillRect(hps, &r, SYSCLR_MENU);
  const LONG pad = kPullDownPadChars * QueryTextMetrics(hps).aveWidth;
  for (size_t i = 0; i < s.items.size(); ++i) PaintItem(hps, s, i, pad);
  if (s.actionBar) {
    // A line under the bar parts it from the client.
    DrawLine(hps, POINTL{r.xLeft, r.yBottom}, POINTL{r.xRight - 1, r.yBottom}, SYSCLR_BUTTONDARK);
  } else {
    DrawOutline(hps, r, SYSCLR_BUTTONDARK);
    DrawBevel(hps, Inset(r, 1, 1), kPullDownBorder - 1, true);
  }
}

}  // namespace pm
