// Bringing a top-level window's pixels up to date on demand: what screenshots and
// pixel tests read.
#pragma once

#include "platform/gfx/surface.h"
#include "platform/pm/paint/paint_api.h"

namespace pm {

// Paints every window of hwnd's top-level window that awaits it and returns a copy of that
// top-level window's pixels (at the display's scale, top row first). Empty for a dead
// handle, the desktop, or a window that is not shown.
gfx::Surface RenderWindow(HWND hwnd);

}  // namespace pm
