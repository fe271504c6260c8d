// The main frame: title bar, system menu, menu, sizing border, min/max buttons, task list
// entry, icon and accelerators of resource id 256, with the main dialog as its client.
#include "shell/main_frame.h"

#include "shell/layout_report.h"
#include "browser/window/main_dlg.h"
#include "res/ids.h"

namespace {

constexpr ULONG kMainFrameFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_SIZEBORDER | FCF_MINBUTTON |
                                  FCF_MAXBUTTON | FCF_TASKLIST | FCF_NOBYTEALIGN | FCF_ICON | FCF_ACCELTABLE;
static_assert(kMainFrameFlags == 0xD83F, "the main frame's creation flags");

constexpr char kTitle[] = "OS/2 File Browser";

}  // namespace

HWND CreateMainFrame(HWND hwndOwner, PVOID pCreateParams) {
  FRAMECDATA fcdata{};
  fcdata.cb = sizeof fcdata;
  fcdata.flCreateFlags = kMainFrameFlags;
  fcdata.hmodResources = 0;
  fcdata.idResources = IDD_MAIN;

  HWND hwndOwnerFrame = hwndOwner;
  if (WinQueryWindowUShort(hwndOwner, QWS_ID) == FID_CLIENT) hwndOwnerFrame = WinQueryWindow(hwndOwner, QW_PARENT);

  const HWND hwndFrame = WinCreateWindow(HWND_DESKTOP, WC_FRAME, kTitle, 0, 0, 0, 0, 0, hwndOwnerFrame, HWND_TOP,
                                         IDD_MAIN, &fcdata, nullptr);
  if (hwndFrame == 0) return 0;
  const HWND hwndDlg = WinLoadDlg(hwndFrame, hwndFrame, MainDlgProc, NULLHANDLE, IDD_MAIN, pCreateParams);
  WinShowWindow(hwndFrame, TRUE);
  WriteLayoutReport(hwndFrame, hwndDlg);
  return hwndFrame;
}
