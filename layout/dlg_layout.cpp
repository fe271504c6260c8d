// The layout engine's entry point: tells client dialogs from own-frame dialogs, routes each
// message to its handler, and ends and releases dialogs on WM_CLOSE and WM_DESTROY.
#include "layout/dlg_layout.h"

#include <cstdlib>

#include "layout/layout_handlers.h"

namespace layout {
namespace {

// Ends the dialog with DID_CANCEL and destroys its frame. For a modal own-frame dialog this
// ends the modal loop; for a client dialog the frame takes the dialog down with it.
void CloseDialog(HWND hwndFrame) {
  WinDismissDlg(hwndFrame, DID_CANCEL);
  WinDestroyWindow(hwndFrame);
}

// Releases the table, then the creation record, and forgets the record, so that any later
// message finds nothing to act on. A dialog without a record releases nothing.
void ReleaseDialog(HWND hwndDlg) {
  PLAYOUTRECORD pRecord = QueryRecord(hwndDlg);
  if (pRecord == nullptr) {
    return;
  }
  if (pRecord->pLayout != nullptr) {
    std::free(pRecord->pLayout);
  }
  std::free(pRecord);
  WinSetWindowPtr(hwndDlg, QWL_USER, nullptr);
}

}  // namespace

PLAYOUTRECORD QueryRecord(HWND hwndDlg) {
  return static_cast<PLAYOUTRECORD>(WinQueryWindowPtr(hwndDlg, QWL_USER));
}

LayoutTable* QueryClientTable(HWND hwndFrame, HWND hwndDlg) {
  if (hwndFrame == hwndDlg) {
    return nullptr;
  }
  PLAYOUTRECORD pRecord = QueryRecord(hwndDlg);
  return pRecord != nullptr ? pRecord->pLayout : nullptr;
}

}  // namespace layout

MRESULT DlgLayoutProc(HWND hwndFrame, HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
  using namespace layout;
  switch (msg) {
    case WM_INITDLG: {
      PLAYOUTRECORD pRecord = static_cast<PLAYOUTRECORD>(PVOIDFROMMP(mp2));
      if (hwndFrame == hwndDlg) {
        InstallOwnFrameDialog(hwndDlg, pRecord);
      } else {
        InstallClientDialog(hwndFrame, hwndDlg, pRecord);
      }
      break;
    }
    case WM_SIZE:
      if (LayoutTable* pTable = QueryClientTable(hwndFrame, hwndDlg)) {
        ResizeDialog(hwndFrame, hwndDlg, pTable);
      }
      break;
    case WM_WINDOWPOSCHANGED:
      if (QueryClientTable(hwndFrame, hwndDlg) != nullptr) {
        ForwardSizeChange(hwndDlg, mp1);
      }
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (LayoutTable* pTable = QueryClientTable(hwndFrame, hwndDlg)) {
        ScrollDialog(hwndFrame, pTable, msg == WM_VSCROLL, mp2);
      }
      break;
    case WM_CLOSE:
      CloseDialog(hwndFrame);
      break;
    case WM_DESTROY:
      ReleaseDialog(hwndDlg);
      break;
    default:
      break;
  }
  return nullptr;
}
