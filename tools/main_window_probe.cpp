// Finds the viewer's windows and clicks them on the headless display.
#include "tools/main_window_probe.h"

#include "res/ids.h"

namespace probe {

HWND MainFrame() {
  HENUM henum = WinBeginEnumWindows(HWND_DESKTOP);
  HWND found = 0;
  for (HWND hwnd = WinGetNextWindow(henum); hwnd != 0; hwnd = WinGetNextWindow(henum)) {
    // No early exit here: if several windows pass both tests, the last one enumerated is returned.
    if (WinQueryWindowUShort(hwnd, QWS_ID) == IDD_MAIN && WinWindowFromID(hwnd, FID_MENU) != 0) found = hwnd;
  }
  WinEndEnumWindows(henum);
  return found;
}

HWND MainControl(ULONG id) { return WinWindowFromID(WinWindowFromID(MainFrame(), FID_CLIENT), id); }

HWND FindDescendant(HWND hwnd, ULONG id) {
  // A direct child with the id wins over a deeper match, even one under an earlier sibling.
  if (const HWND direct = WinWindowFromID(hwnd, id)) return direct;
  HENUM henum = WinBeginEnumWindows(hwnd);
  HWND found = 0;
  // A match ends the loop through its condition rather than a return, so the enumeration handle is
  // still released below.
  for (HWND child = WinGetNextWindow(henum); child != 0 && found == 0; child = WinGetNextWindow(henum)) {
    found = FindDescendant(child, id);
  }
  WinEndEnumWindows(henum);
  return found;
}

void ClickCentre(pm::headless::HeadlessDisplay& display, HWND hwnd) {
  RECTL rcl{};
  WinQueryWindowRect(hwnd, &rcl);
  POINTL pt{(rcl.xLeft + rcl.xRight) / 2, (rcl.yBottom + rcl.yTop) / 2};
  // The rectangle is in the window's own coordinates: a 200 by 100 window gives (100, 50), which
  // must become a desktop position before the click.
  WinMapWindowPoints(hwnd, HWND_DESKTOP, &pt, 1);
  display.Click(pt.x, pt.y);
}

}  // namespace probe
