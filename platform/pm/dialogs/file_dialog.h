// The standard file dialog: its template under a module handle of its own, its typed
// state, and the window procedure that lists drives, folders and files.
#pragma once

#include <string>

#include "platform/pm/controls/controls_api.h"
#include "platform/pm/dialogs/dialogs_api.h"
#include "platform/pm/dialogs/file_dialog_api.h"
#include "platform/pm/frame/frame_api.h"

namespace pm {

// The module handle the dialog's template is registered under, apart from the program's.
inline constexpr HMODULE kFileDialogModule = 0x7F000001;

// What one run of the dialog holds; lives in WinFileDlg and hangs off QWL_USER.
struct FileDialogState {
  PFILEDLG pfd = nullptr;  // The caller's record: title, flags, and where the answer goes.
  std::string directory;   // The directory shown, fully qualified ("D:\\" or "D:\\DOCS").
  std::string pattern;     // The files shown match this ("*").
  bool hasParent = false;  // The folder list starts with "..".
  bool filling = false;    // Lists are being refilled: their notices are not the user's.
  ULONG answer = DID_ERROR;  // How the dialog ended: DID_OK, DID_CANCEL or DID_ERROR.
};

// Registers the dialog's template under kFileDialogModule (once per process).
void RegisterFileDialogTemplate();

MRESULT FileDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm
