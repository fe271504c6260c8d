// Placeholder help manager: makes no instance, so a program runs without help. Replaced by
// the real help manager.
#include "platform/help/help_api.h"

HWND WinCreateHelpInstance(HAB, PHELPINIT phinit) {
  if (phinit != nullptr) phinit->ulReturnCode = HMERR_OPEN_LIB_FILE;
  return 0;
}
BOOL WinDestroyHelpInstance(HWND) { return FALSE; }
BOOL WinAssociateHelpInstance(HWND, HWND) { return FALSE; }
HWND WinQueryHelpInstance(HWND) { return 0; }
