// The program's entry: anchor block, message queue, the application record, the help
// instance, the start file, the main frame, the message loop and the orderly end.
#include <cstdlib>
#include <cstring>

#include "app/appdata.h"
#include "app/chosen_name.h"
#include "app/paths.h"
#include "shell/main_frame.h"
#include "platform/dos/process_start.h"
#include "platform/help/help_api.h"
#include "platform/pm/pm_api.h"
#include "res/ids.h"
#include "res/resources.h"

namespace {

// Exit code of a start-up failure (anchor block, queue, record or frame).
constexpr int kStartFailure = 1;
// Panel identifiers are not shown in help window titles.
constexpr ULONG kHidePanelId = 0;

// Creates the help instance with help table IDH_TABLE of the program's own resources and
// the help library "ZORIVA.HLP". Returns 0, after the error alarm, when no usable instance
// was made; an instance made with a failure code is destroyed again.
HWND CreateHelp() {
  static char szTitle[] = "OS/2 File Browser";
  static char szLibrary[] = "ZORIVA.HLP";
  HELPINIT hinit;
  std::memset(&hinit, 0, sizeof hinit);
  hinit.cb = sizeof hinit;
  hinit.ulReturnCode = 0;
  hinit.pszTutorialName = nullptr;
  hinit.phtHelpTable = reinterpret_cast<PVOID>(static_cast<uintptr_t>(0xFFFF0000u | IDH_TABLE));
  hinit.hmodHelpTableModule = 0;
  hinit.hmodAccelActionBarModule = 0;
  hinit.idAccelTable = 0;
  hinit.idActionBar = 0;
  hinit.pszHelpWindowTitle = szTitle;
  hinit.fShowPanelId = kHidePanelId;
  hinit.pszHelpLibraryName = szLibrary;

  const HWND hwndHelp = WinCreateHelpInstance(NULLHANDLE, &hinit);
  if (hwndHelp != 0 && hinit.ulReturnCode == 0) return hwndHelp;
  WinAlarm(HWND_DESKTOP, WA_ERROR);
  if (hwndHelp != 0) WinDestroyHelpInstance(hwndHelp);
  return 0;
}

// Applies the start-file rules and keeps the start file's own case beside the name the
// rules upper-case, so that the file opened later is the one named on the command line.
void SetStartFile(PAPPDATA pApp, int argc, char* argv[]) {
  SetChosenName(pApp, argc >= 2 ? argv[1] : nullptr);
  ApplyStartFileRules(pApp, argc, argv);
  // When the fallback replaced the name, the argument is no longer the current file.
  if (std::strcmp(FileNameToOpen(pApp), pApp->szChosenName) != 0) pApp->szChosenName[0] = '\0';
}

}  // namespace

int AppMain(int argc, char* argv[]) {
  const HAB hab = WinInitialize(0);
  if (hab == 0) return kStartFailure;
  const HMQ hmq = WinCreateMsgQueue(hab, 0);
  if (hmq == 0) {
    WinTerminate(hab);
    return kStartFailure;
  }
  RegisterZorivaResources();

  pAppData = static_cast<PAPPDATA>(std::calloc(1, sizeof(APPDATA)));
  if (pAppData == nullptr) {
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return kStartFailure;
  }
  pAppData->hwndHelp = CreateHelp();
  QueryProgramDir(pAppData->szProgDir, argc >= 1 ? argv[0] : nullptr);
  SetStartFile(pAppData, argc, argv);

  const HWND hwndFrame = CreateMainFrame(HWND_DESKTOP, pAppData);
  if (hwndFrame == 0) {
    // The record was never handed to a dialog, so it is still ours to release.
    if (pAppData->hwndHelp != 0) WinDestroyHelpInstance(pAppData->hwndHelp);
    std::free(pAppData);
    pAppData = nullptr;
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return kStartFailure;
  }

  QMSG qmsg;
  while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &qmsg);

  // The record dies with the main dialog, so the help instance is read before that.
  if (pAppData->hwndHelp != 0) WinDestroyHelpInstance(pAppData->hwndHelp);
  WinDestroyWindow(hwndFrame);
  pAppData = nullptr;
  WinDestroyMsgQueue(hmq);
  WinTerminate(hab);
  return 0;
}
