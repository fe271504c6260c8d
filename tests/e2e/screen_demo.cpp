// A small program on the real screen for the end-to-end test: a main frame with a title bar
// and the program's action bar whose client is the program's main dialog, all loaded from its
// own templates. It prints where its Browse button and title bar are (host window pixels,
// top-left origin) and, at the end, where the frame stands and what happened.
#include <cstdio>
#include <cstdlib>

#include "platform/dos/dos_api.h"
#include "platform/pm/core/display.h"
#include "platform/pm/pm_api.h"
#include "res/ids.h"
#include "res/resources.h"

namespace {

int g_browsePresses = 0;  // Presses of the Browse button seen by the dialog.
bool g_cancelled = false;  // Esc reached the dialog.

MRESULT DemoDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_COMMAND) {
    switch (SHORT1FROMMP(mp1)) {
      case IDC_BROWSE:
        ++g_browsePresses;
        std::printf("browse pressed\n");
        std::fflush(stdout);
        return MRFROMLONG(0);
      case DID_CANCEL:
        g_cancelled = true;
        WinPostMsg(0, WM_QUIT, MPVOID, MPVOID);
        return MRFROMLONG(0);
      default:
        return MRFROMLONG(0);
    }
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// Prints the centre of a window as a host-window point of its frame.
void PrintCentre(const char* name, HWND frame, HWND hwnd, int scale) {
  SWP f{}, w{};
  WinQueryWindowPos(frame, &f);
  WinQueryWindowPos(hwnd, &w);
  POINTL pt{w.cx / 2, w.cy / 2};
  WinMapWindowPoints(hwnd, frame, &pt, 1);
  std::printf("%s %ld %ld\n", name, static_cast<long>(pt.x * scale), static_cast<long>((f.cy - 1 - pt.y) * scale));
}

}  // namespace

// The demo has no options of its own.
int AppHostOptions(int /*argc*/, char* /*argv*/[]) { return -1; }

int AppMain(int /*argc*/, char* /*argv*/[]) {
  HAB hab = WinInitialize(0);
  if (hab == 0) return 3;
  HMQ hmq = WinCreateMsgQueue(hab, 0);
  RegisterZorivaResources();
  if (std::getenv("ZORIVA_DEMO_BEEP") != nullptr) DosBeep(600, 100);
  ULONG fcf = FCF_TITLEBAR | FCF_SYSMENU | FCF_MINMAX | FCF_SIZEBORDER | FCF_TASKLIST | FCF_MENU;
  HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &fcf, nullptr, "Screen demo", 0, NULLHANDLE, IDD_MAIN, nullptr);
  HWND dlg = WinLoadDlg(frame, frame, DemoDlgProc, NULLHANDLE, IDD_MAIN, nullptr);
  if (frame == 0 || dlg == 0) return 4;
  WinSetWindowUShort(dlg, QWS_ID, FID_CLIENT);
  SWP d{};
  WinQueryWindowPos(dlg, &d);
  RECTL rcl{0, 0, d.cx, d.cy};
  WinCalcFrameRect(frame, &rcl, FALSE);
  WinSetWindowPos(frame, 0, 100, 200, rcl.xRight - rcl.xLeft, rcl.yTop - rcl.yBottom,
                  SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
  WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg, IDC_FILENAME));
  const int scale = pm::CurrentDisplay() != nullptr ? pm::CurrentDisplay()->Scale() : 1;
  PrintCentre("browse", frame, WinWindowFromID(dlg, IDC_BROWSE), scale);
  PrintCentre("title", frame, WinWindowFromID(frame, FID_TITLEBAR), scale);
  SWP f{};
  WinQueryWindowPos(frame, &f);
  std::printf("start %ld %ld\n", static_cast<long>(f.x), static_cast<long>(f.y));
  std::fflush(stdout);
  QMSG qmsg{};
  while (WinGetMsg(hab, &qmsg, 0, 0, 0)) WinDispatchMsg(hab, &qmsg);
  WinQueryWindowPos(frame, &f);
  std::printf("end %ld %ld cancelled %d\n", static_cast<long>(f.x), static_cast<long>(f.y), g_cancelled ? 1 : 0);
  WinDestroyWindow(frame);
  WinDestroyMsgQueue(hmq);
  WinTerminate(hab);
  return g_cancelled && g_browsePresses > 0 ? 0 : 2;
}
