// Placeholder for the standard file dialog until it is built: it ends at once, cancelled.
#include "platform/pm/pm_api.h"

HWND WinFileDlg(HWND, HWND, PFILEDLG pfild) {
  if (pfild == nullptr) return 0;
  pfild->lReturn = DID_CANCEL;
  pfild->lSRC = FDS_SUCCESSFUL;
  return 0;
}
