// The mouse wheel as the controls see it: it scrolls through the nearest vertical scroll
// bar. The core's input router calls it through its class hooks.
#pragma once

#include "platform/pm/core/core_api.h"

namespace pm {

// The wheel turned `notches` (positive: away from the user) over `target`: the nearest
// window, from `target` outward, that has a visible, enabled vertical scroll bar gets the
// line commands the bar's arrows would send, queued with the screen point `pt`.
void ScrollByWheel(HWND target, LONG notches, POINTL pt);

}  // namespace pm
