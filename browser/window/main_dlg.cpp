// The main dialog's procedure: puts the start state into the controls and carries out the
// commands of the menu, the push buttons and the Esc accelerator; files dropped from the
// desktop are taken like a file chosen in the file dialog. While a Browse runs, Esc
// cancels it, a new file or Close ends it first, and modal loops hold it still.
#include "browser/window/main_dlg.h"

#include <cstdlib>
#include <cstring>

#include "app/appdata.h"
#include "app/chosen_name.h"
#include "app/paths.h"
#include "browser/window/browse_file.h"
#include "browser/window/browse_job.h"
#include "browser/window/file_info.h"
#include "browser/window/list_keys.h"
#include "layout/dlg_layout.h"
#include "platform/dos/dos_api.h"
#include "platform/help/help_api.h"
#include "res/about_dlg.h"
#include "res/ids.h"

namespace {

// Text of the file-name button while no file is chosen.
constexpr char kNoFileText[] = "~OpenFile";
// The file dialog's record: its flags and title.
constexpr ULONG kFileDlgFlags = FDS_OPEN_DIALOG | FDS_CENTER | FDS_HELPBUTTON;
constexpr char kFileDlgTitle[] = "Zoriva: Open file";
// The system editor, started detached with the current file as its one argument.
constexpr char kEditor[] = "E.EXE";
// Window id of the exit questions.
constexpr ULONG kBoxId = IDD_MAIN;

// One of the two exit questions.
struct ExitQuestion {
  const char* pszText;   // The question, lines separated by \n.
  const char* pszTitle;  // The box's title.
  ULONG flStyle;         // MB_* style.
};
constexpr ExitQuestion kMenuExit{"OS/2 File Browser - Zoriva V. 2.0 \n\nExit Zoriva?", "Confirm",
                                 MB_OKCANCEL | MB_ICONASTERISK | MB_MOVEABLE};
constexpr ExitQuestion kButtonExit{"Really exit Zoriva?\n", "Zoriva V.2.0", MB_OKCANCEL | MB_ICONQUESTION | MB_MOVEABLE};

PAPPDATA AppDataOf(HWND hwnd) { return static_cast<PAPPDATA>(WinQueryWindowPtr(hwnd, QWL_USER)); }

// The one hand-off to the layout engine, which sees the main dialog as a frame's client.
// It gets WM_INITDLG before the dialog reads its record (the engine adopts the creation
// record into QWL_USER), WM_DESTROY after the dialog is done with the record (the engine
// releases it with the table), and every message the dialog leaves to the default dialog
// procedure; the engine's own result is never used. Returns 0 for WM_INITDLG and
// WM_DESTROY, and the default dialog procedure's answer for everything else.
MRESULT HandToLayout(HWND hwnd, HWND hwndFrame, ULONG msg, MPARAM mp1, MPARAM mp2) {
  DlgLayoutProc(hwndFrame, hwnd, msg, mp1, mp2);
  if (msg == WM_INITDLG || msg == WM_DESTROY) return 0;
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// ---------------------------------------------------------------------------
// Helpers
// ---------------------------------------------------------------------------

// Greys or frees the Browse push button and the File menu's Browse item together.
void EnableBrowse(HWND hwnd, HWND hwndFrame, bool fEnable) {
  WinEnableWindow(WinWindowFromID(hwnd, IDC_BROWSE), fEnable ? TRUE : FALSE);
  WinSendMsg(WinWindowFromID(hwndFrame, FID_MENU), MM_SETITEMATTR, MPFROM2SHORT(IDM_BROWSE, TRUE),
             MPFROM2SHORT(MIA_DISABLED, fEnable ? 0 : MIA_DISABLED));
}

// Puts text on the file-name button: a file name is drawn as it stands (a "~" in an alias
// such as NAME~81BF.TXT is part of the name), the prompt with its mnemonic. The button's
// text is exactly the given text either way, since Browse reads the name back from it.
void ShowOnFileButton(HWND hwnd, const char* pszText, bool fFileName) {
  const HWND hwndButton = WinWindowFromID(hwnd, IDC_FILENAME);
  const ULONG flStyle = WinQueryWindowULong(hwndButton, QWL_STYLE);
  WinSetWindowULong(hwndButton, QWL_STYLE, fFileName ? (flStyle | BS_LITERALTEXT) : (flStyle & ~BS_LITERALTEXT));
  WinSetWindowText(hwndButton, pszText);
}

// Makes pszName (a fully qualified DOS name) the current file: shown lower-cased on the
// file-name button, its information line refreshed, Browse enabled. The list keeps the
// previous listing. A name that does not fit the record is refused.
bool AcceptFile(HWND hwnd, HWND hwndFrame, PAPPDATA pApp, const char* pszName) {
  const size_t length = std::strlen(pszName);
  if (length == 0 || length > CCHMAXPATH - 1) return false;
  // A Browse of the previous file must not go on under the new name.
  CancelBrowse(hwnd, pApp, false);
  std::memcpy(pApp->szFileName, pszName, length + 1);
  SetChosenName(pApp, pszName);
  LowerCaseName(pApp->szFileName);
  EnableBrowse(hwnd, hwndFrame, true);
  ShowOnFileButton(hwnd, pApp->szFileName, true);
  ShowFileInfo(FileNameToOpen(pApp), hwnd, IDC_FILEINFO);
  return true;
}

// ---------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------

void ChooseFile(HWND hwnd, HWND hwndFrame, PAPPDATA pApp) {
  FILEDLG fild;
  std::memset(&fild, 0, sizeof fild);
  fild.cbSize = sizeof fild;
  fild.fl = kFileDlgFlags;
  char szTitle[sizeof kFileDlgTitle];
  std::memcpy(szTitle, kFileDlgTitle, sizeof szTitle);
  fild.pszTitle = szTitle;
  std::strcpy(fild.szFullFile, "*");
  HWND hwndDlg = 0;
  {
    BrowsePause pause(hwnd);
    hwndDlg = WinFileDlg(HWND_DESKTOP, hwndFrame, &fild);
  }
  if (hwndDlg == 0 || fild.lReturn == static_cast<LONG>(DID_CANCEL)) return;
  fild.szFullFile[sizeof fild.szFullFile - 1] = '\0';
  AcceptFile(hwnd, hwndFrame, pApp, fild.szFullFile);
}

// Starts the editor detached with the current file as one argument that no command
// processor sees; without a file it gets no argument. Its fate is not looked at.
void StartEditor(PAPPDATA pApp) {
  const char* pszName = FileNameToOpen(pApp);
  const size_t cchName = std::strlen(pszName);
  // Program name, NUL, the argument, NUL, NUL.
  char szArgs[sizeof kEditor + CCHMAXPATH + 1];
  std::memcpy(szArgs, kEditor, sizeof kEditor);
  std::memcpy(szArgs + sizeof kEditor, pszName, cchName + 1);
  szArgs[sizeof kEditor + cchName + 1] = '\0';
  char szFailedObject[CCHMAXPATH] = "";
  RESULTCODES results{};
  DosExecPgm(szFailedObject, sizeof szFailedObject, EXEC_BACKGROUND, szArgs, nullptr, &results, kEditor);
}

// Asks the exit question with a running Browse held still; OK closes, which ends it.
void AskExit(HWND hwnd, HWND hwndFrame, const ExitQuestion& question) {
  ULONG answer = MBID_CANCEL;
  {
    BrowsePause pause(hwnd);
    answer = WinMessageBox(HWND_DESKTOP, hwndFrame, question.pszText, question.pszTitle, kBoxId, question.flStyle);
  }
  if (answer == MBID_OK) WinSendMsg(hwndFrame, WM_CLOSE, 0, 0);
}

// ---------------------------------------------------------------------------
// Message handlers
// ---------------------------------------------------------------------------

MRESULT MainDlgOnInitDlg(HWND hwnd, HWND hwndFrame, MPARAM mp1, MPARAM mp2) {
  if (mp2 == nullptr) {
    // Created without the program's record: a zero-filled one of our own, released by the
    // layout engine with the dialog like any creation record.
    mp2 = std::calloc(1, sizeof(APPDATA));
  }
  HandToLayout(hwnd, hwndFrame, WM_INITDLG, mp1, mp2);
  const PAPPDATA pApp = AppDataOf(hwnd);
  if (pApp == nullptr) return 0;
  WinAssociateHelpInstance(pApp->hwndHelp, hwndFrame);
  pApp->ulHexColumn = 5;
  SetIconFilePath(pApp);
  if (pApp->szFileName[0] == '\0') {
    ShowOnFileButton(hwnd, kNoFileText, false);
    EnableBrowse(hwnd, hwndFrame, false);
  } else {
    LowerCaseName(pApp->szFileName);
    ShowOnFileButton(hwnd, pApp->szFileName, true);
    ShowFileInfo(FileNameToOpen(pApp), hwnd, IDC_FILEINFO);
  }
  WinSendDlgItemMsg(hwnd, IDC_CRLF, BM_SETCHECK, 0, 0);
  return 0;
}

MRESULT MainDlgOnCommand(HWND hwnd, HWND hwndFrame, PAPPDATA pApp, USHORT id, USHORT usSource) {
  // Commands that need the record find none before WM_INITDLG installed it.
  const bool fRecord = pApp != nullptr;
  switch (id) {
    case IDM_OPEN:
    case IDC_FILENAME:
      if (fRecord) ChooseFile(hwnd, hwndFrame, pApp);
      break;
    case IDM_BROWSE:
    case IDC_BROWSE:
      if (fRecord) BrowseFile(hwnd, pApp);
      break;
    case IDM_EDIT:
      if (fRecord) StartEditor(pApp);
      break;
    case IDM_HELPINDEX:
      WinSendMsg(hwndFrame, WM_SYSCOMMAND, MPFROMSHORT(SC_HELPINDEX), 0);
      break;
    case IDM_HELPGENERAL:
      WinSendMsg(hwndFrame, WM_SYSCOMMAND, MPFROMSHORT(SC_HELPEXTENDED), 0);
      break;
    case IDM_HELPUSING:
      if (fRecord) WinSendMsg(pApp->hwndHelp, HM_DISPLAY_HELP, 0, 0);
      break;
    case IDM_PRODUCTINFO: {
      BrowsePause pause(hwnd);
      WinProcessDlg(LoadAboutDlg(hwnd, nullptr));
      break;
    }
    case IDM_EXIT:
      // Esc, the accelerator of Exit, cancels a running Browse instead of asking.
      if (usSource == CMDSRC_ACCELERATOR && BrowseRunning(pApp)) {
        CancelBrowse(hwnd, pApp, true);
      } else {
        AskExit(hwnd, hwndFrame, kMenuExit);
      }
      break;
    case IDC_EXIT:
      AskExit(hwnd, hwndFrame, kButtonExit);
      break;
    default:
      break;
  }
  return 0;
}

MRESULT MainDlgOnClose(HWND hwnd, PAPPDATA pApp) {
  if (pApp != nullptr) CancelBrowse(hwnd, pApp, false);
  WinPostMsg(hwnd, WM_QUIT, 0, 0);
  return 0;
}

MRESULT MainDlgOnTimer(HWND hwnd, HWND hwndFrame, PAPPDATA pApp, MPARAM mp1, MPARAM mp2) {
  if (LONGFROMMP(mp1) == TID_BROWSE) {
    if (pApp != nullptr) ContinueBrowse(hwnd, pApp);
    return 0;
  }
  return HandToLayout(hwnd, hwndFrame, WM_TIMER, mp1, mp2);
}

MRESULT MainDlgOnDestroy(HWND hwnd, HWND hwndFrame, PAPPDATA pApp, MPARAM mp1, MPARAM mp2) {
  // The worker ends before the record that holds it goes with the layout engine.
  DiscardBrowse(pApp);
  WinAssociateHelpInstance(0, hwndFrame);
  return HandToLayout(hwnd, hwndFrame, WM_DESTROY, mp1, mp2);
}

MRESULT MainDlgOnDropFile(HWND hwnd, HWND hwndFrame, PAPPDATA pApp, MPARAM mp1) {
  const char* pszName = static_cast<const char*>(PVOIDFROMMP(mp1));
  if (pApp == nullptr || pszName == nullptr) return MRFROMLONG(FALSE);
  return MRFROMLONG(AcceptFile(hwnd, hwndFrame, pApp, pszName) ? TRUE : FALSE);
}

}  // namespace

MRESULT MainDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // Control notices ask nothing of the dialog; a Browse sends one for every listed line, so
  // they are answered before anything is looked up.
  if (msg == WM_CONTROL) return 0;
  const PAPPDATA pApp = AppDataOf(hwnd);
  const HWND hwndFrame = WinQueryWindow(hwnd, QW_PARENT);
  // Find, Go to and the list's context menu have their own files.
  if (MRESULT mr = nullptr; ListKeysMessage(hwnd, msg, mp1, mp2, &mr)) return mr;
  switch (msg) {
    case WM_INITDLG:
      return MainDlgOnInitDlg(hwnd, hwndFrame, mp1, mp2);
    case WM_COMMAND:
      return MainDlgOnCommand(hwnd, hwndFrame, pApp, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2));
    case WM_INITMENU:
      return 0;
    case WM_CLOSE:
      return MainDlgOnClose(hwnd, pApp);
    case WM_TIMER:
      return MainDlgOnTimer(hwnd, hwndFrame, pApp, mp1, mp2);
    case WM_TRANSLATEACCEL:
      // The default processing offers the key to the main frame (its accelerators, menu
      // and help key) before the dialog's own frame keys, and to each of them once.
      return WinDefDlgProc(hwnd, msg, mp1, mp2);
    case WM_DESTROY:
      return MainDlgOnDestroy(hwnd, hwndFrame, pApp, mp1, mp2);
    case WM_DROPFILE:
      return MainDlgOnDropFile(hwnd, hwndFrame, pApp, mp1);
    default:
      return HandToLayout(hwnd, hwndFrame, msg, mp1, mp2);
  }
}
