// Installation of a dialog at WM_INITDLG: a client dialog is made its frame's client, the
// frame sized around it and placed, and its children recorded; an own-frame dialog gets its
// menu, accelerators, place and icon.
#include <cstdint>
#include <cstdlib>

#include "layout/layout_handlers.h"

namespace layout {
namespace {

// Keeps the creation record with the dialog and clears its table slot; the record belongs to
// the engine from here on.
void AdoptRecord(HWND hwndDlg, PLAYOUTRECORD pRecord) {
  WinSetWindowPtr(hwndDlg, QWL_USER, pRecord);
  if (pRecord != nullptr) {
    pRecord->pLayout = nullptr;
  }
}

// The frame rectangle for a client area as large as the dialog. The frame's width and
// height are the converted rectangle's right and top edges, which the border offset moved
// in from the origin; the caller takes them as the size.
RECTL FrameRectForDialog(HWND hwndFrame, HWND hwndDlg) {
  RECTL rcl{};
  WinQueryWindowRect(hwndDlg, &rcl);
  POINTL ptlBorder{};
  WinSendMsg(hwndFrame, WM_QUERYBORDERSIZE, MPFROMP(&ptlBorder), MPVOID);
  rcl.xLeft += ptlBorder.x;
  rcl.xRight += ptlBorder.x;
  rcl.yBottom += ptlBorder.y;
  rcl.yTop += ptlBorder.y;
  if (WinWindowFromID(hwndFrame, FID_HORZSCROLL) != NULLHANDLE) {
    const LONG cyHScroll = WinQuerySysValue(HWND_DESKTOP, SV_CYHSCROLL);
    rcl.yBottom += cyHScroll;
    rcl.yTop += cyHScroll;
  }
  WinCalcFrameRect(hwndFrame, &rcl, FALSE);
  return rcl;
}

ULONG CountChildren(HWND hwndDlg) {
  ULONG c = 0;
  HENUM henum = WinBeginEnumWindows(hwndDlg);
  while (WinGetNextWindow(henum) != NULLHANDLE) {
    ++c;
  }
  WinEndEnumWindows(henum);
  return c;
}

// Fills entries 1.. with the children that have a position and a non-empty size, writes the
// terminator and returns its index n. At most c children are recorded, so a child that
// appeared since counting cannot write past the block.
ULONG RecordChildren(HWND hwndDlg, SWP* pswp, ULONG c) {
  ULONG iNext = 1;
  HENUM henum = WinBeginEnumWindows(hwndDlg);
  for (HWND hwndChild = WinGetNextWindow(henum); hwndChild != NULLHANDLE && iNext <= c;
       hwndChild = WinGetNextWindow(henum)) {
    if (WinQueryWindowPos(hwndChild, &pswp[iNext]) && pswp[iNext].cx != 0 && pswp[iNext].cy != 0) {
      ++iNext;
    } else {
      pswp[iNext].hwnd = NULLHANDLE;
    }
  }
  WinEndEnumWindows(henum);
  pswp[iNext].hwnd = NULLHANDLE;
  return iNext;
}

// Entry 0: the dialog at its installed size. The scroll ranges and positions start at 0, so
// that scroll commands before any scroll-mode resize (a frame with a single scroll bar, or a
// bar inside the dialog) find nothing to scroll. A failed query leaves a zero size, which
// the resize handling takes as "not laid out".
void RecordDialog(HWND hwndDlg, SWP* pswp) {
  if (!WinQueryWindowPos(hwndDlg, &pswp[0])) {
    pswp[0] = SWP{};
  }
  pswp[0].x = 0;
  pswp[0].y = 0;
  pswp[0].ulReserved1 = 0;
  pswp[0].ulReserved2 = 0;
}

// Builds the table of a dialog that has just been given its installed size. Null when the
// block cannot be allocated; the dialog then stays without layout.
LayoutTable* RecordTable(HWND hwndDlg) {
  const ULONG c = CountChildren(hwndDlg);
  SWP* pswp = static_cast<SWP*>(std::malloc((static_cast<size_t>(c) + 2) * sizeof(SWP)));
  if (pswp == nullptr) {
    return nullptr;
  }
  RecordDialog(hwndDlg, pswp);
  const ULONG n = RecordChildren(hwndDlg, pswp, c);
  pswp[1].ulReserved1 = n;
  return reinterpret_cast<LayoutTable*>(pswp);
}

}  // namespace

void PlaceFrameOnScreen(HWND hwndFrame, LONG cx, LONG cy) {
  SWP swpShell{};
  WinQueryTaskSizePos(NULLHANDLE, 0, &swpShell);
  const POINTL ptl = FitOnScreen(swpShell.x, swpShell.y, cx, cy, WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN),
                                 WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN));
  WinSetWindowPos(hwndFrame, NULLHANDLE, ptl.x, ptl.y, cx, cy, SWP_SIZE | SWP_MOVE);
}

void InstallClientDialog(HWND hwndFrame, HWND hwndDlg, PLAYOUTRECORD pRecord) {
  AdoptRecord(hwndDlg, pRecord);
  WinSetWindowUShort(hwndDlg, QWS_ID, FID_CLIENT);
  const RECTL rclFrame = FrameRectForDialog(hwndFrame, hwndDlg);
  // Sizing the frame re-formats its client area; the sizing messages the dialog gets
  // meanwhile reach the engine while no table exists and do nothing.
  PlaceFrameOnScreen(hwndFrame, rclFrame.xRight, rclFrame.yTop);
  if (pRecord == nullptr) {
    // Without a record there is no slot to keep a table in: the dialog is placed but not
    // recorded, and nothing is allocated that could never be released.
    return;
  }
  // The slot stays null until the table is complete, whatever ran during the sizing.
  pRecord->pLayout = nullptr;
  pRecord->pLayout = RecordTable(hwndDlg);
  // A frame with a horizontal scroll bar is laid out at once, so that its scroll state is
  // written before anyone scrolls.
  if (pRecord->pLayout != nullptr && WinWindowFromID(hwndFrame, FID_HORZSCROLL) != NULLHANDLE) {
    DlgLayoutProc(hwndFrame, hwndDlg, WM_SIZE, MPVOID, MPVOID);
  }
}

void InstallOwnFrameDialog(HWND hwndDlg, PLAYOUTRECORD pRecord) {
  AdoptRecord(hwndDlg, pRecord);
  const ULONG id = WinQueryWindowUShort(hwndDlg, QWS_ID);
  WinLoadMenu(hwndDlg, NULLHANDLE, id);
  const HACCEL haccel = WinLoadAccelTable(NULLHANDLE, NULLHANDLE, id);
  if (haccel != NULLHANDLE) {
    WinSetAccelTable(NULLHANDLE, haccel, hwndDlg);
  }
  RECTL rcl{};
  WinQueryWindowRect(hwndDlg, &rcl);
  LONG cy = rcl.yTop;
  if (WinWindowFromID(hwndDlg, FID_MENU) != NULLHANDLE) {
    cy += WinQuerySysValue(HWND_DESKTOP, SV_CYMENU);
  }
  PlaceFrameOnScreen(hwndDlg, rcl.xRight, cy);
  HPOINTER hptr = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, id);
  if (hptr == NULLHANDLE) {
    hptr = WinQuerySysPointer(HWND_DESKTOP, SPTR_APPICON, FALSE);
  }
  WinSendMsg(hwndDlg, WM_SETICON, MPFROMLONG(hptr), MPVOID);
}

POINTL FitOnScreen(LONG x, LONG y, LONG cx, LONG cy, LONG cxScreen, LONG cyScreen) {
  // The sums are taken in 64 bits so that extreme suggestions compare as numbers, not as
  // wrapped words.
  POINTL ptl{x, y};
  if (static_cast<int64_t>(y) + cy > cyScreen) {
    ptl.y = static_cast<LONG>(static_cast<int64_t>(cyScreen) - cy);
  }
  if (static_cast<int64_t>(x) + cx > cxScreen) {
    ptl.x = static_cast<LONG>(static_cast<int64_t>(cxScreen) - cx);
  }
  return ptl;
}

}  // namespace layout
