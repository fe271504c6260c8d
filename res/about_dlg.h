// The product information dialog: a box that is its own frame, showing the program's
// name, version and maker with the icon from the icon file.
#pragma once

#include "platform/pm/pm_api.h"

// Loads the dialog, owned by hwndOwner, with pCreateParams as its creation record (null
// for none), and returns it for WinProcessDlg; 0 when it could not be loaded.
HWND LoadAboutDlg(HWND hwndOwner, PVOID pCreateParams);
