// The dialog layout engine: one message handler shared by every dialog of the program that
// installs a dialog in its frame, keeps its controls placed on resizing or scrolling, and ends it.
#pragma once

#include "platform/pm/pm_api.h"

// A client dialog's layout table: one malloc'd block of c + 2 consecutive window-position
// records, c being the number of the dialog's immediate children when it was installed.
//   entry 0        the dialog: cx, cy are the reference width W0 and height H0; x and y the
//                  horizontal and vertical scroll ranges Rh and Rv; ulReserved1 and ulReserved2
//                  the horizontal and vertical scroll positions Ph and Pv.
//   entries 1..n-1 the recorded children in enumeration order (x, y, cx, cy, hwnd).
//   entry 1        its ulReserved1 holds n, the index of the terminator.
//   entry n        the terminator: hwnd is null.
//   n+1..c+1       spare, one per child that was passed over.
// The type has no members of its own: the block is the record array, reached through
// LayoutEntries. The table is released with free.
struct LayoutTable;

// The records of a table, entry 0 first.
inline SWP* LayoutEntries(LayoutTable* pTable) { return reinterpret_cast<SWP*>(pTable); }
inline const SWP* LayoutEntries(const LayoutTable* pTable) { return reinterpret_cast<const SWP*>(pTable); }

// The shape every creation record handed to the engine must have: a malloc'd record whose
// first field is the table slot. The engine reads and writes no other field and releases the
// record with free at the dialog's WM_DESTROY.
struct LAYOUTRECORD {
  LayoutTable* pLayout;  // The dialog's table; null until installed, or when it has none.
};
using PLAYOUTRECORD = LAYOUTRECORD*;

// The common message handler. hwndFrame is the frame that holds hwndDlg as its client, or
// hwndDlg itself for a dialog that is its own frame. Acts on WM_INITDLG (mp2: the creation
// record, may be null for an own-frame dialog), WM_SIZE, WM_WINDOWPOSCHANGED, WM_HSCROLL,
// WM_VSCROLL, WM_CLOSE and WM_DESTROY; ignores everything else. Always returns 0.
MRESULT DlgLayoutProc(HWND hwndFrame, HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2);

// Pure arithmetic of the engine, free of any window.
namespace layout {

// value * current / reference as the window system computes it: the product taken as a
// 32-bit signed number (wrapping on overflow), the quotient truncated toward zero.
// reference must not be 0.
LONG ScaleProportional(LONG value, LONG current, LONG reference);

// The mirrored correction for a child asked to go to `asked` that settled at `actual`:
// 2 * asked - actual, wrapping to 32 bits.
LONG MirrorCorrection(LONG asked, LONG actual);

// Brings a frame of cx by cy at the suggested (x, y) onto a screen of cxScreen by cyScreen:
// only the top edge and then the right edge are pulled back; nothing raises x or y to 0,
// so a frame larger than the screen gets a negative position.
POINTL FitOnScreen(LONG x, LONG y, LONG cx, LONG cy, LONG cxScreen, LONG cyScreen);

// A scroll command (SB_*) applied to position `current` within 0..range with the given page.
// slider is the slider position the command carries. Returns the clamped new position.
LONG ApplyScrollCommand(USHORT command, USHORT slider, LONG current, LONG range, LONG page);

}  // namespace layout
