// The information line of the main dialog: size, extended-attribute figure, creation
// date and time and attribute characters of the current file.
#pragma once

#include "platform/pm/pm_api.h"

// Writes the information line of pszFileName into the static text idControl of hwndDlg.
// A file that cannot be opened or queried leaves the line empty.
void ShowFileInfo(const char* pszFileName, HWND hwndDlg, ULONG idControl);
