// The product information box: the program's name, version and maker, with the icon from
// the icon file. LoadAboutDlg loads and shows it; the caller runs it with WinProcessDlg.
#pragma once

#include "platform/pm/pm_api.h"

// Loads the box, owned by hwndOwner or, when that is a frame's client, by the frame, and
// shows it. pCreateParams becomes its creation record (null for none; otherwise a record
// from malloc whose first field is the layout table slot, released with the box).
// Returns the box, or 0 when it could not be loaded.
HWND LoadAboutDlg(HWND hwndOwner, PVOID pCreateParams);

// The box's dialog procedure. OK closes it (WinProcessDlg then returns DID_CANCEL); every
// other command, DID_CANCEL included, is consumed; the Help button and Enter ask for help.
MRESULT AboutDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
