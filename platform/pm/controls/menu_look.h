// Menu layout and painting: item places measured in the menu's font, and the bar,
// pull-downs and cascades drawn in the classic look.
#pragma once

#include "platform/pm/controls/menu.h"

namespace pm {

// The frame round a pull-down, in pixels on each side; items lie inside it.
inline constexpr LONG kPullDownBorder = 2;
// Height of a separator line in a pull-down.
inline constexpr LONG kSeparatorHeight = 6;

// Draws a menu window in answer to WM_PAINT.
void PaintMenu(HWND hwnd, const MenuState& s);

}  // namespace pm
