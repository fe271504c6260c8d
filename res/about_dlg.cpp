// The product information box's procedure: installs itself with the layout engine as a
// dialog that is its own frame, associates help, and shows the icon of the icon file.
#include "res/about_dlg.h"

#include "app/appdata.h"
#include "layout/dlg_layout.h"
#include "platform/help/help_api.h"
#include "res/ids.h"

namespace {

// The help instance, 0 when there is none or no application record yet.
HWND HelpInstance() { return pAppData != nullptr ? pAppData->hwndHelp : NULLHANDLE; }

// The icon file's path; empty without an application record, which loads the
// application icon in its place.
PCSZ IconFile() { return pAppData != nullptr ? pAppData->szIconFile : ""; }

MRESULT AboutDlgOnInitDlg(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  DlgLayoutProc(hwnd, hwnd, WM_INITDLG, mp1, mp2);
  WinAssociateHelpInstance(HelpInstance(), hwnd);
  // The file's icon replaces icon 1 in the left icon control. A file that cannot be read
  // gives the system's application icon, never an empty handle.
  const HPOINTER hptr = WinLoadFileIcon(IconFile(), FALSE);
  WinSendDlgItemMsg(hwnd, IDC_ABOUT_ICON, SM_SETHANDLE, MPFROMLONG(hptr), MPVOID);
  WinInvalidateRect(WinWindowFromID(hwnd, IDC_ABOUT_ICON), nullptr, TRUE);
  return MRFROMLONG(FALSE);
}

MRESULT AboutDlgOnCommand(HWND hwnd, MPARAM mp1) {
  // Only OK closes the box; a cancel command, as Esc makes, leaves it open.
  if (SHORT1FROMMP(mp1) == IDC_ABOUT_OK) {
    WinSendMsg(hwnd, WM_CLOSE, MPVOID, MPVOID);
  }
  return MRFROMLONG(0);
}

MRESULT AboutDlgOnClose(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  // The engine dismisses the box with DID_CANCEL and destroys it.
  DlgLayoutProc(hwnd, hwnd, WM_CLOSE, mp1, mp2);
  return MRFROMLONG(0);
}

// Takes an icon from a window that was given it (the window keeps icons it is given) and
// releases it. The shared application icon refuses release and simply stays.
void ReleaseGivenIcon(HWND hwnd, ULONG msgQuery, ULONG msgSet) {
  const HPOINTER hptr = LONGFROMMR(WinSendMsg(hwnd, msgQuery, MPVOID, MPVOID));
  if (hptr == NULLHANDLE) {
    return;
  }
  WinSendMsg(hwnd, msgSet, MPVOID, MPVOID);
  WinDestroyPointer(hptr);
}

MRESULT AboutDlgOnDestroy(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  WinAssociateHelpInstance(NULLHANDLE, hwnd);
  // The file's icon and the box's own icon, which the layout engine loaded, were made for
  // this box alone: they go with it, so that opening the box again and again does not pile
  // icons up.
  ReleaseGivenIcon(WinWindowFromID(hwnd, IDC_ABOUT_ICON), SM_QUERYHANDLE, SM_SETHANDLE);
  ReleaseGivenIcon(hwnd, WM_QUERYICON, WM_SETICON);
  DlgLayoutProc(hwnd, hwnd, WM_DESTROY, mp1, mp2);
  return MRFROMLONG(0);
}

}  // namespace

HWND LoadAboutDlg(HWND hwndOwner, PVOID pCreateParams) {
  HWND hwndOwnerResolved = hwndOwner;
  if (WinQueryWindowUShort(hwndOwner, QWS_ID) == FID_CLIENT) {
    hwndOwnerResolved = WinQueryWindow(hwndOwner, QW_PARENT);
  }
  const HWND hwnd = WinLoadDlg(HWND_DESKTOP, hwndOwnerResolved, AboutDlgProc, NULLHANDLE, IDD_ABOUT, pCreateParams);
  if (hwnd != NULLHANDLE) {
    WinShowWindow(hwnd, TRUE);
  }
  return hwnd;
}

MRESULT AboutDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      return AboutDlgOnInitDlg(hwnd, mp1, mp2);
    case WM_COMMAND:
      return AboutDlgOnCommand(hwnd, mp1);
    case WM_CLOSE:
      return AboutDlgOnClose(hwnd, mp1, mp2);
    case WM_DESTROY:
      return AboutDlgOnDestroy(hwnd, mp1, mp2);
    default:
      DlgLayoutProc(hwnd, hwnd, msg, mp1, mp2);
      return WinDefDlgProc(hwnd, msg, mp1, mp2);
  }
}
