// The main window's ways to Find and Go to: Ctrl+F, F3, Shift+F3 and Ctrl+G while the
// main window is active, and the list's context menu (Copy, Find..., Find next, Go to...).
#pragma once

#include "platform/pm/pm_api.h"

// Offers a message of the main dialog hwnd to Find, Go to and the context menu. Returns
// true when it was taken (*pResult is then the answer); messages that also keep their
// usual meaning (Browse, a new file, the end of the dialog) stop a running search first
// and return false.
bool ListKeysMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT* pResult);
