// WinPopupMenu: a menu window shown at a place of the caller's choosing, such as a
// control's context menu, tracked by the menu class until an item is chosen or it is left.
#include "platform/pm/controls/menu.h"

using namespace pm;

BOOL WinPopupMenu(HWND hwndParent, HWND hwndOwner, HWND hwndMenu, LONG x, LONG y, LONG idItem, ULONG fs) {
  if (!WinIsWindow(0, hwndMenu) || !WinIsWindow(0, hwndOwner)) return FALSE;
  POINTL at{x, y};
  if (hwndParent != HWND_DESKTOP && hwndParent != NULLHANDLE) {
    if (!WinIsWindow(0, hwndParent)) return FALSE;
    WinMapWindowPoints(hwndParent, HWND_DESKTOP, &at, 1);
  }
  const USHORT idSelect = (fs & PU_SELECTITEM) != 0 ? static_cast<USHORT>(idItem) : static_cast<USHORT>(MIT_NONE);
  return StartPopupMenu(hwndMenu, hwndOwner, at, idSelect, (fs & PU_KEYBOARD) != 0) ? TRUE : FALSE;
}
