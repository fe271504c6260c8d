// Placeholder until the product information dialog is built: no dialog is loaded, so the
// command shows nothing.
#include "res/about_dlg.h"

HWND LoadAboutDlg(HWND, PVOID) { return NULLHANDLE; }
