// The standard file dialog: a modal dialog that lets the user pick a file by drive,
// directory and name, and answers with the fully qualified DOS name.
#pragma once

#include "platform/pm/core/core_api.h"

inline constexpr ULONG FDS_CENTER = 0x00000001;
inline constexpr ULONG FDS_CUSTOM = 0x00000002;
inline constexpr ULONG FDS_FILTERUNION = 0x00000004;
inline constexpr ULONG FDS_HELPBUTTON = 0x00000008;
inline constexpr ULONG FDS_APPLYBUTTON = 0x00000010;
inline constexpr ULONG FDS_PRELOAD_VOLINFO = 0x00000020;
inline constexpr ULONG FDS_MODELESS = 0x00000040;
inline constexpr ULONG FDS_INCLUDE_EAS = 0x00000080;
inline constexpr ULONG FDS_OPEN_DIALOG = 0x00000100;
inline constexpr ULONG FDS_SAVEAS_DIALOG = 0x00000200;
inline constexpr ULONG FDS_MULTIPLESEL = 0x00000400;
inline constexpr ULONG FDS_ENABLEFILELB = 0x00000800;

inline constexpr ULONG FDS_SUCCESSFUL = 0;
inline constexpr ULONG FDS_ERR_DEALLOCATE_MEMORY = 1;

using APSZ = PSZ*;
using PAPSZ = APSZ*;

struct FILEDLG {
  ULONG cbSize;             // Size of this record.
  ULONG fl;                 // FDS_* flags.
  ULONG ulUser;             // For the caller.
  LONG lReturn;             // DID_OK or DID_CANCEL when the dialog ends.
  LONG lSRC;                // FDS_SUCCESSFUL or why the dialog failed.
  PSZ pszTitle;             // Dialog title; 0 for the default.
  PSZ pszOKButton;          // OK button text; 0 for the default.
  PFNWP pfnDlgProc;         // Caller's dialog procedure; 0 for none.
  PSZ pszIType;             // Initial type filter; not used.
  PAPSZ papszITypeList;     // Type list; not used.
  PSZ pszIDrive;            // Initial drive; 0 for the current one.
  PAPSZ papszIDriveList;    // Drive list; 0 for every drive.
  HMODULE hMod;             // Module of a custom template.
  CHAR szFullFile[260];     // In: initial name or pattern ("*"). Out: the fully qualified name.
  PAPSZ papszFQFilename;    // Multiple selection; not used.
  ULONG ulFQFCount;         // Count of names chosen.
  USHORT usDlgId;           // Custom template id.
  SHORT x;                  // Position when FDS_CENTER is not given.
  SHORT y;
  SHORT sEAType;            // Extended-attribute type; not used.
};
using PFILEDLG = FILEDLG*;

HWND WinFileDlg(HWND hwndParent, HWND hwndOwner, PFILEDLG pfild);
