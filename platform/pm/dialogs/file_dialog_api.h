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

// Reasons in lSRC when the dialog cannot run.
inline constexpr LONG FDS_ERR_INVALID_PARAMETER = 2;
inline constexpr LONG FDS_ERR_DIALOG_LOAD = 3;

// The controls of the standard file dialog, by id; tab order is the order given here
// (the entry, the drives, the directories, the files, then the buttons).
inline constexpr ULONG DID_FILE_DIALOG = 0x7F00;    // The dialog's template id.
inline constexpr ULONG DID_FILENAME_TXT = 0x7F01;   // "Open filename:".
inline constexpr ULONG DID_FILENAME_ED = 0x7F02;    // The name, path or pattern typed.
inline constexpr ULONG DID_DRIVE_TXT = 0x7F03;      // "Drive:".
inline constexpr ULONG DID_DRIVE_CB = 0x7F04;       // The mapped drives, "C:".
inline constexpr ULONG DID_PATH_TXT = 0x7F05;       // The directory shown, "C:\WORK".
inline constexpr ULONG DID_DIRECTORY_TXT = 0x7F06;  // "Directory:".
inline constexpr ULONG DID_DIRECTORY_LB = 0x7F07;   // ".." (below a root), then the folders.
inline constexpr ULONG DID_FILES_TXT = 0x7F08;      // "File:".
inline constexpr ULONG DID_FILES_LB = 0x7F09;       // The files the pattern matches.
inline constexpr ULONG DID_HELP_PB = 0x7F0A;        // Help (a help request, no command).

// Runs the standard file dialog modally. FDS_OPEN_DIALOG (or FDS_SAVEAS_DIALOG) with
// FDS_CENTER (centred on the owner, else at x, y) and FDS_HELPBUTTON; pszTitle and
// pszOKButton replace the default texts; szFullFile holds the first pattern ("*") or a
// name. The dialog starts in the current drive and directory. Enter with a pattern in
// the entry filters the files, with a folder enters it, with a file chooses it; a
// double click enters a folder or chooses a file; Enter in the folder or file list does
// the same for its selected item. Choosing a file makes its directory the process's
// current drive and directory (nothing changes on Cancel), puts its fully qualified
// DOS name in szFullFile and lReturn = DID_OK; Esc or Cancel give DID_CANCEL. Returns
// the dialog's handle (no longer valid, only nonzero) when it ran to one of those ends,
// 0 when it could not run or ended without an answer (lReturn then DID_ERROR).
// Other fields (a procedure, type lists, custom templates, several files) are ignored.
HWND WinFileDlg(HWND hwndParent, HWND hwndOwner, PFILEDLG pfild);
