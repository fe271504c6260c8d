// The main dialog's procedure: the start state of its controls and every command of the
// main window (file dialog, Browse, Edit, help, product information, Exit).
#pragma once

#include "platform/pm/pm_api.h"

// Dialog procedure of IDD_MAIN, loaded into the main frame with the application record
// as creation parameter (an own zero-filled record when none is given).
MRESULT MainDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
