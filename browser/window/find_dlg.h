// The Find dialog: a modeless dialog owned by the main frame that searches the list in
// slices from the message loop, and the searches the main window's keys start.
#pragma once

#include "app/appdata.h"
#include "platform/pm/pm_api.h"

// FIND_SETSLICE: sent to the Find dialog, makes every slice of a search scan mp1 lines
// (0, the start value: as many as fit in one slice's time). Tests use it to stop a search
// half-way on a small listing.
inline constexpr ULONG FIND_SETSLICE = WM_USER + 0x40;

// Shows the Find dialog of the main dialog hwndMain, made at first use, active with the
// focus in its entry field. Returns the dialog, 0 when it cannot be made.
HWND ShowFindDlg(HWND hwndMain, PAPPDATA pApp);
// Searches again with the dialog's fields, forward or backward, leaving the dialog as it
// is (hidden or not); with no search made yet it shows the dialog instead.
void FindAgain(HWND hwndMain, PAPPDATA pApp, bool fForward);
// Stops a running search and forgets the last hit: the list is about to change.
void CancelFind(PAPPDATA pApp);
// Destroys the dialog with the main dialog.
void DestroyFindDlg(PAPPDATA pApp);
