// The Browse command: lists the current file in the main dialog's list box, and the
// boxes it shows when the file cannot be opened, read or held in full.
#pragma once

#include "app/appdata.h"
#include "platform/pm/pm_api.h"

// Lists the file named on the file-name button into IDC_LIST of hwndDlg in the form the
// CR/LF and Hex check boxes choose; szFileName takes the button's text. The pointer shows
// the wait shape while the listing runs. A file that cannot be opened gives ShowOpenError;
// a read error or a list box out of memory ends the listing early, keeps what was listed
// and says so in a box.
void BrowseFile(HWND hwndDlg, PAPPDATA pApp);

// Beeps (600 Hz, 100 ms) and shows the modal "File open error" box for pszFileName,
// owned by hwndOwner. Returns when the user has dismissed it.
void ShowOpenError(HWND hwndOwner, const char* pszFileName);
