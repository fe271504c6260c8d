// The application record: the one piece of state the start-up code, the main
// dialog, the listing, the information line and the layout engine share.
#pragma once

#include "platform/os2_types.h"

struct LayoutTable;
class BrowseJob;

struct APPDATA {
  LayoutTable* pLayout;          // The layout engine's table; first field by contract.
  HWND hwndHelp;                 // The help instance; 0 when there is none.
  char szIconFile[CCHMAXPATH];   // Full path of the product information icon file.
  char szFileName[CCHMAXPATH];   // The current file name.
  char szProgDir[CCHMAXPATH];    // Drive and directory of the program, no trailing separator.
  ULONG ulHexColumn;             // Width of the listing's line-number field.
  char szChosenName[CCHMAXPATH]; // The current file as chosen, in its own case; empty when unknown.
  BrowseJob* pBrowseJob;         // The Browse running from the message loop; null when none.
  bool fListedRecord;            // The list holds a listing in rows of bytes (CR/LF was off at Browse).
  bool fListedHex;               // The listing has the two hex rows after every line.
  HWND hwndFind;                 // The modeless Find dialog once made (hidden when closed); else 0.
  HWND hwndListMenu;             // The list's context menu once made; else 0.
};
using PAPPDATA = APPDATA*;

// The global pointer to the single record; set by main right after allocation.
extern PAPPDATA pAppData;
