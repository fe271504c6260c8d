// Finds the viewer's windows and clicks them on the headless display, for what drives the
// whole program by input: the screenshot tool, the program tests and the benchmarks.
#pragma once

#include "platform/display/headless/headless_display.h"
#include "platform/pm/pm_api.h"

namespace probe {

// The program's main frame: the top-level window with the main dialog's id and a menu
// (message boxes carry that id too); 0 while there is none.
HWND MainFrame();
// A control of the main dialog by id.
HWND MainControl(ULONG id);
// The window with `id` among hwnd's descendants, depth first; 0 when there is none.
HWND FindDescendant(HWND hwnd, ULONG id);
// A click of the first button in the middle of a window.
void ClickCentre(pm::headless::HeadlessDisplay& display, HWND hwnd);

}  // namespace probe
