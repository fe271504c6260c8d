// The help manager's classic API: a help instance made from a HELPINIT record, associated
// with windows whose help requests it answers from a help library and a help table.
#pragma once

#include "platform/pm/pm_api.h"

struct HELPINIT {
  ULONG cb;                      // Size of this record.
  ULONG ulReturnCode;            // Set by WinCreateHelpInstance: 0, or why no usable instance.
  PSZ pszTutorialName;           // Not used.
  PVOID phtHelpTable;            // Help table: 0xFFFF0000 | resource id when taken from resources.
  HMODULE hmodHelpTableModule;   // Module of the help table resource.
  HMODULE hmodAccelActionBarModule;  // Not used.
  ULONG idAccelTable;            // Not used.
  ULONG idActionBar;             // Not used.
  PSZ pszHelpWindowTitle;        // Title of the help window.
  ULONG fShowPanelId;            // CMIC_* : show panel ids in titles; 0 = no.
  PSZ pszHelpLibraryName;        // Help library file; without a directory it is searched for.
};
using PHELPINIT = HELPINIT*;

// Messages to a help instance (sent with WinSendMsg to its handle).
inline constexpr ULONG HM_MSG_BASE = 0x0220;
inline constexpr ULONG HM_DISPLAY_HELP = 0x0222;    // mp1 0, mp2 0: help on using help; else mp1 = panel id (HM_RESOURCEID).
inline constexpr ULONG HM_HELP_INDEX = 0x0227;      // Shows the index.
inline constexpr ULONG HM_EXT_HELP = 0x0224;        // Shows the extended help of the active window.
inline constexpr ULONG HM_RESOURCEID = 0;
inline constexpr ULONG HM_PANELNAME = 1;

// HELPINIT.fShowPanelId values.
inline constexpr ULONG CMIC_HIDE_PANEL_ID = 0;
inline constexpr ULONG CMIC_SHOW_PANEL_ID = 1;

// Help-instance creation failures (HELPINIT.ulReturnCode).
inline constexpr ULONG HMERR_LOAD_DLL = 0x00001010;
inline constexpr ULONG HMERR_OPEN_LIB_FILE = 0x00001008;   // Library missing or unreadable.
inline constexpr ULONG HMERR_NO_HELP_TABLE = 0x0000100C;   // No help table of that id.

HWND WinCreateHelpInstance(HAB hab, PHELPINIT phinitHMInitStructure);
BOOL WinDestroyHelpInstance(HWND hwndHelpInstance);
BOOL WinAssociateHelpInstance(HWND hwndHelpInstance, HWND hwndApp);
HWND WinQueryHelpInstance(HWND hwndApp);
