// A small program on the real screen for the end-to-end test: the product information
// dialog from the program's own templates, run modally. It prints where its Help button
// is (host window pixels, top-left origin) and, at the end, what happened.
#include <cstdio>
#include <cstdlib>

#include "platform/dos/dos_api.h"
#include "platform/pm/core/display.h"
#include "platform/pm/pm_api.h"
#include "res/ids.h"
#include "res/resources.h"

namespace {

int g_helpPresses = 0;  // Presses of the Help button seen by the dialog.

MRESULT DemoDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_HELP || (msg == WM_COMMAND && SHORT1FROMMP(mp1) == IDC_ABOUT_HELP)) {
    ++g_helpPresses;
    std::printf("help pressed\n");
    std::fflush(stdout);
    return MRFROMLONG(0);
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

}  // namespace

int AppMain(int /*argc*/, char* /*argv*/[]) {
  HAB hab = WinInitialize(0);
  if (hab == 0) return 3;
  HMQ hmq = WinCreateMsgQueue(hab, 0);
  RegisterZorivaResources();
  if (std::getenv("ZORIVA_DEMO_BEEP") != nullptr) DosBeep(600, 100);
  HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, DemoDlgProc, NULLHANDLE, IDD_ABOUT, nullptr);
  if (dlg == 0) return 4;
  const int scale = pm::CurrentDisplay() != nullptr ? pm::CurrentDisplay()->Scale() : 1;
  SWP d{}, b{};
  WinQueryWindowPos(dlg, &d);
  WinQueryWindowPos(WinWindowFromID(dlg, IDC_ABOUT_HELP), &b);
  std::printf("help %ld %ld\n", static_cast<long>((b.x + b.cx / 2) * scale),
              static_cast<long>((d.cy - (b.y + b.cy / 2)) * scale));
  std::printf("start %ld %ld\n", static_cast<long>(d.x), static_cast<long>(d.y));
  std::fflush(stdout);
  ULONG result = WinProcessDlg(dlg);
  WinQueryWindowPos(dlg, &d);
  std::printf("end %ld %ld result %lu\n", static_cast<long>(d.x), static_cast<long>(d.y),
              static_cast<unsigned long>(result));
  WinDestroyWindow(dlg);
  WinDestroyMsgQueue(hmq);
  WinTerminate(hab);
  return result == DID_CANCEL && g_helpPresses > 0 ? 0 : 2;
}
