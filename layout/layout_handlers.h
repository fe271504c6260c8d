// Message handlers of the dialog layout engine, shared between the dispatcher, the
// installation code and the resize and scroll code. Internal to the engine.
#pragma once

#include "layout/dlg_layout.h"

namespace layout {

// The dialog's creation record from its pointer-sized QWL_USER word, or null.
PLAYOUTRECORD QueryRecord(HWND hwndDlg);

// The table of a client dialog that has one, or null: the entry test of every sizing and
// scrolling message (not an own-frame dialog, a record, a table in it).
LayoutTable* QueryClientTable(HWND hwndFrame, HWND hwndDlg);

// WM_INITDLG for a dialog that becomes hwndFrame's client, and for a dialog that is its
// own frame.
void InstallClientDialog(HWND hwndFrame, HWND hwndDlg, PLAYOUTRECORD pRecord);
void InstallOwnFrameDialog(HWND hwndDlg, PLAYOUTRECORD pRecord);

// Places the frame of width cx and height cy on the screen where the shell suggests,
// pulled back over the top and right edges, and sizes it.
void PlaceFrameOnScreen(HWND hwndFrame, LONG cx, LONG cy);

// WM_SIZE: lays out the recorded children for the dialog's current size.
void ResizeDialog(HWND hwndFrame, HWND hwndDlg, LayoutTable* pTable);

// WM_HSCROLL (fVertical false) and WM_VSCROLL (fVertical true).
void ScrollDialog(HWND hwndFrame, LayoutTable* pTable, bool fVertical, MPARAM mp2);

// WM_WINDOWPOSCHANGED: a change of size becomes a synchronous WM_SIZE to the dialog.
void ForwardSizeChange(HWND hwndDlg, MPARAM mp1);

}  // namespace layout
