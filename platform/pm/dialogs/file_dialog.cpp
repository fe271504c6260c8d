// The standard file dialog: an entry for a name, path or pattern, the drives, the folders
// and the files of the directory shown, OK, Cancel and Help; run modally by WinFileDlg.
#include "platform/pm/dialogs/file_dialog.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos_api.h"
#include "platform/pm/core/resource_types.h"
#include "platform/pm/dialogs/file_dialog_paths.h"

namespace pm {
namespace {

using filedlg::Join;

constexpr ULONG kCommonStyle = WS_VISIBLE;
// The entry takes more than a path can hold, so that a name typed too long stays whole
// and is refused, instead of being cut to a shorter name that may be another file.
constexpr size_t kTypedTextLimit = 1023;
constexpr ULONG kText = kCommonStyle | SS_TEXT | DT_LEFT | DT_VCENTER;
constexpr ULONG kTabStop = kCommonStyle | WS_TABSTOP;

// Dialog units, lower-left origin; the title bar takes the top of the frame.
constexpr DlgItemTemplate kItems[] = {
    {WC_STATIC, DID_FILENAME_TXT, "Open filename:", kText, 8, 184, 140, 8, nullptr, 0, 0},
    {WC_ENTRYFIELD, DID_FILENAME_ED, "", kTabStop | WS_GROUP | ES_MARGIN | ES_AUTOSCROLL, 8, 172, 284, 10, nullptr,
     0, 0},
    {WC_STATIC, DID_DRIVE_TXT, "Drive:", kText, 8, 158, 40, 8, nullptr, 0, 0},
    {WC_COMBOBOX, DID_DRIVE_CB, "", kTabStop | WS_GROUP | CBS_DROPDOWNLIST, 8, 96, 80, 60, nullptr, 0, 0},
    {WC_STATIC, DID_PATH_TXT, "", kText, 96, 146, 196, 8, nullptr, 0, 0},
    {WC_STATIC, DID_DIRECTORY_TXT, "Directory:", kText, 8, 132, 140, 8, nullptr, 0, 0},
    {WC_LISTBOX, DID_DIRECTORY_LB, "", kTabStop | WS_GROUP, 8, 28, 140, 102, nullptr, 0, 0},
    {WC_STATIC, DID_FILES_TXT, "File:", kText, 152, 132, 140, 8, nullptr, 0, 0},
    {WC_LISTBOX, DID_FILES_LB, "", kTabStop | WS_GROUP, 152, 28, 140, 102, nullptr, 0, 0},
    {WC_BUTTON, DID_OK, "~OK", kTabStop | WS_GROUP | BS_PUSHBUTTON | BS_DEFAULT, 8, 6, 50, 14, nullptr, 0, 0},
    {WC_BUTTON, DID_CANCEL, "Cancel", kTabStop | BS_PUSHBUTTON, 64, 6, 50, 14, nullptr, 0, 0},
    {WC_BUTTON, DID_HELP_PB, "Help", kTabStop | BS_PUSHBUTTON | BS_HELP, 120, 6, 50, 14, nullptr, 0, 0},
};

constexpr DlgTemplate kDialogs[] = {
    {DID_FILE_DIALOG, 437,
     {WC_FRAME, DID_FILE_DIALOG, "Open", WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER, 0, 0, 300, 212, nullptr, 0,
      FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER},
     kItems, std::size(kItems)},
};

constexpr ResourceModule kModule = {kDialogs, std::size(kDialogs), nullptr, 0, nullptr, 0,
                                    nullptr, 0, nullptr, 0, nullptr, 0};

FileDialogState* StateOfDialog(HWND hwnd) { return static_cast<FileDialogState*>(WinQueryWindowPtr(hwnd, QWL_USER)); }

std::string ItemText(HWND hwnd, ULONG id) {
  char text[kTypedTextLimit + 1];
  WinQueryDlgItemText(hwnd, id, sizeof text, text);
  return text;
}

// The text of the selected item of a list box, or nothing.
std::optional<std::string> SelectedItem(HWND hwnd, ULONG id) {
  const ULONG index = LONGFROMMR(WinSendDlgItemMsg(hwnd, id, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0));
  if (index == static_cast<ULONG>(-1)) return std::nullopt;
  char text[CCHMAXPATH];
  WinSendDlgItemMsg(hwnd, id, LM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<USHORT>(index), sizeof text), MPFROMP(text));
  return std::string(text);
}

void Refuse() { WinAlarm(HWND_DESKTOP, WA_ERROR); }

// Shows text in the entry, all selected, so that typing replaces it.
void SetEntry(HWND hwnd, const std::string& text) {
  WinSetDlgItemText(hwnd, DID_FILENAME_ED, text.c_str());
  WinSendDlgItemMsg(hwnd, DID_FILENAME_ED, EM_SETSEL, MPFROM2SHORT(0, static_cast<USHORT>(text.size())), 0);
}

// ---------------------------------------------------------------------------
// Filling the lists
// ---------------------------------------------------------------------------
void FillDrives(HWND hwnd, FileDialogState& s) {
  ULONG current = 0;
  ULONG mapped = 0;
  if (DosQueryCurrentDisk(&current, &mapped) != NO_ERROR) return;
  const HWND combo = WinWindowFromID(hwnd, DID_DRIVE_CB);
  s.filling = true;
  WinSendMsg(combo, LM_DELETEALL, 0, 0);
  for (int i = 0; i < 26; ++i) {
    if ((mapped & (1u << i)) == 0) continue;
    const char name[] = {static_cast<char>('A' + i), ':', '\0'};
    WinSendMsg(combo, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(name));
  }
  s.filling = false;
}

// Selects the shown drive in the combo box and shows the directory's name.
void ShowDirectoryName(HWND hwnd, FileDialogState& s) {
  const HWND combo = WinWindowFromID(hwnd, DID_DRIVE_CB);
  const auto count = static_cast<LONG>(LONGFROMMR(WinSendMsg(combo, LM_QUERYITEMCOUNT, 0, 0)));
  s.filling = true;
  for (LONG i = 0; i < count; ++i) {
    char text[4];
    WinSendMsg(combo, LM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<USHORT>(i), sizeof text), MPFROMP(text));
    if (text[0] == s.directory[0]) WinSendMsg(combo, LM_SELECTITEM, MPFROMLONG(i), MPFROMLONG(TRUE));
  }
  s.filling = false;
  WinSetDlgItemText(hwnd, DID_PATH_TXT, s.directory.c_str());
}

// Appends every name at the end of the list: one batch, one repaint, however many names.
void FillList(HWND hwnd, ULONG id, const std::vector<std::string>& names, bool withParent) {
  const HWND list = WinWindowFromID(hwnd, id);
  WinSendMsg(list, LM_DELETEALL, 0, 0);
  if (withParent) WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(".."));
  for (const std::string& name : names) {
    const auto index = static_cast<LONG>(LONGFROMMR(WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(name.c_str()))));
    if (index < 0) break;  // Out of memory: the list shows what fitted.
  }
}

void FillFiles(HWND hwnd, FileDialogState& s) {
  s.filling = true;
  FillList(hwnd, DID_FILES_LB, filedlg::ListFiles(s.directory, s.pattern), false);
  s.filling = false;
}

// Shows directory: its folders, its files and its name. False (nothing changes) when its
// full name would not fit a path.
bool ShowDirectory(HWND hwnd, FileDialogState& s, const std::string& directory) {
  if (directory.size() >= CCHMAXPATH) return false;
  s.directory = directory;
  s.hasParent = !filedlg::IsDriveRoot(directory);
  s.filling = true;
  FillList(hwnd, DID_DIRECTORY_LB, filedlg::ListFolders(directory), s.hasParent);
  s.filling = false;
  FillFiles(hwnd, s);
  ShowDirectoryName(hwnd, s);
  return true;
}

// ---------------------------------------------------------------------------
// Ending
// ---------------------------------------------------------------------------
// Answers with the file: it goes to the caller's record, and the file's directory
// becomes the process's current drive and directory, as the dialog showed it.
void AnswerWithFile(HWND hwnd, FileDialogState& s, const std::string& directory, const std::string& name) {
  const std::string full = Join(directory, name);
  if (full.size() >= sizeof s.pfd->szFullFile) {
    Refuse();
    return;
  }
  DosSetDefaultDisk(static_cast<ULONG>(directory[0] - 'A' + 1));
  DosSetCurrentDir(directory.c_str());
  std::memcpy(s.pfd->szFullFile, full.c_str(), full.size() + 1);
  s.answer = DID_OK;
  WinDismissDlg(hwnd, DID_OK);
}

void EnterFolder(HWND hwnd, FileDialogState& s, const std::string& name) {
  const std::string target = name == ".." ? filedlg::ParentOf(s.directory) : Join(s.directory, name);
  if (!ShowDirectory(hwnd, s, target)) Refuse();
  SetEntry(hwnd, s.pattern);
}

// Enter with text in the entry: a pattern refilters (in the folder it names, if any), a
// folder is entered, a file is chosen. Anything else is refused and the dialog stays.
void TakeTypedText(HWND hwnd, FileDialogState& s) {
  const std::string text = ItemText(hwnd, DID_FILENAME_ED);
  if (text.empty()) return Refuse();
  const auto walk = filedlg::WalkTypedPath(s.directory, text);
  if (!walk) return Refuse();
  if (walk->last.empty() || walk->last == "." || walk->last == "..") {
    const std::string target = walk->last == ".." ? filedlg::ParentOf(walk->directory) : walk->directory;
    if (!ShowDirectory(hwnd, s, target)) return Refuse();
    SetEntry(hwnd, s.pattern);
    return;
  }
  if (filedlg::HasWildcard(walk->last)) {
    s.pattern = walk->last;
    if (walk->directory != s.directory) {
      if (!ShowDirectory(hwnd, s, walk->directory)) return Refuse();
    } else {
      FillFiles(hwnd, s);
    }
    SetEntry(hwnd, s.pattern);
    return;
  }
  if (Join(walk->directory, walk->last).size() >= CCHMAXPATH) return Refuse();
  const auto entry = filedlg::FindEntry(walk->directory, walk->last);
  if (!entry) return Refuse();
  if (entry->isDirectory) {
    if (!ShowDirectory(hwnd, s, Join(walk->directory, entry->name))) return Refuse();
    SetEntry(hwnd, s.pattern);
    return;
  }
  AnswerWithFile(hwnd, s, walk->directory, entry->name);
}

// ---------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------
MRESULT FileDlgOnInitDlg(HWND hwnd, MPARAM mp2) {
  auto* s = static_cast<FileDialogState*>(PVOIDFROMMP(mp2));
  WinSetWindowPtr(hwnd, QWL_USER, s);
  const PFILEDLG pfd = s->pfd;
  if (pfd->pszTitle) WinSetWindowText(hwnd, pfd->pszTitle);
  if (pfd->pszOKButton) WinSetDlgItemText(hwnd, DID_OK, pfd->pszOKButton);
  if ((pfd->fl & FDS_SAVEAS_DIALOG) != 0) WinSetDlgItemText(hwnd, DID_FILENAME_TXT, "Save as filename:");
  if ((pfd->fl & FDS_HELPBUTTON) == 0) WinShowWindow(WinWindowFromID(hwnd, DID_HELP_PB), FALSE);
  WinSendDlgItemMsg(hwnd, DID_FILENAME_ED, EM_SETTEXTLIMIT, MPFROMSHORT(kTypedTextLimit), 0);

  FillDrives(hwnd, *s);
  ULONG current = 0;
  ULONG mapped = 0;
  DosQueryCurrentDisk(&current, &mapped);
  const auto start = filedlg::CurrentDirectoryOf(current);
  s->pattern = "*";
  ShowDirectory(hwnd, *s, start ? *start : std::string("C:\\"));

  // The first text: a pattern (maybe with folders) is applied, a name is offered.
  const std::string first(pfd->szFullFile, strnlen(pfd->szFullFile, sizeof pfd->szFullFile));
  if (const auto walk = filedlg::WalkTypedPath(s->directory, first);
      walk && filedlg::HasWildcard(walk->last) && (walk->last != s->pattern || walk->directory != s->directory)) {
    s->pattern = walk->last;
    ShowDirectory(hwnd, *s, walk->directory);
  }
  SetEntry(hwnd, first.empty() ? s->pattern : first);
  // The entry takes the focus, not the default button: the user starts by typing.
  WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, DID_FILENAME_ED));
  return MRFROMLONG(TRUE);
}

MRESULT FileDlgOnCommand(HWND hwnd, FileDialogState& s, MPARAM mp1) {
  switch (SHORT1FROMMP(mp1)) {
    case DID_OK:
      TakeTypedText(hwnd, s);
      return nullptr;
    case DID_CANCEL:
      s.answer = DID_CANCEL;
      WinDismissDlg(hwnd, DID_CANCEL);
      return nullptr;
    default:
      return nullptr;
  }
}

// Enter in the folder list enters its selected folder, in the file list chooses its
// selected file; true when the key was used so. Elsewhere Enter presses OK.
bool FileDlgOnListEnter(HWND hwnd, FileDialogState& s, MPARAM mp1, MPARAM mp2) {
  const USHORT flags = SHORT1FROMMP(mp1);
  const USHORT vk = SHORT2FROMMP(mp2);
  if ((flags & KC_KEYUP) != 0 || (flags & KC_VIRTUALKEY) == 0 || (vk != VK_NEWLINE && vk != VK_ENTER)) return false;
  const HWND focus = WinQueryFocus(HWND_DESKTOP);
  if (focus == WinWindowFromID(hwnd, DID_DIRECTORY_LB)) {
    const auto folder = SelectedItem(hwnd, DID_DIRECTORY_LB);
    if (folder) EnterFolder(hwnd, s, *folder);
    return folder.has_value();
  }
  if (focus == WinWindowFromID(hwnd, DID_FILES_LB)) {
    const auto file = SelectedItem(hwnd, DID_FILES_LB);
    if (file) AnswerWithFile(hwnd, s, s.directory, *file);
    return file.has_value();
  }
  return false;
}

MRESULT FileDlgOnControl(HWND hwnd, FileDialogState& s, MPARAM mp1) {
  if (s.filling) return nullptr;
  const USHORT id = SHORT1FROMMP(mp1);
  const USHORT code = SHORT2FROMMP(mp1);
  if (id == DID_DIRECTORY_LB && code == LN_ENTER) {
    if (const auto name = SelectedItem(hwnd, id)) EnterFolder(hwnd, s, *name);
  } else if (id == DID_FILES_LB && code == LN_ENTER) {
    if (const auto name = SelectedItem(hwnd, id)) AnswerWithFile(hwnd, s, s.directory, *name);
  } else if (id == DID_FILES_LB && code == LN_SELECT) {
    if (const auto name = SelectedItem(hwnd, id)) SetEntry(hwnd, *name);
  } else if (id == DID_FILENAME_ED && code == EN_SETFOCUS) {
    WinSendDlgItemMsg(hwnd, DID_FILENAME_ED, EM_SETSEL, MPFROM2SHORT(0, kTypedTextLimit), 0);
  } else if (id == DID_DRIVE_CB && code == CBN_LBSELECT) {
    const std::string drive = ItemText(hwnd, DID_DRIVE_CB);
    if (drive.size() < 2 || drive[0] == s.directory[0]) return nullptr;
    const auto directory = filedlg::CurrentDirectoryOf(static_cast<ULONG>(drive[0] - 'A' + 1));
    if (!directory || !ShowDirectory(hwnd, s, *directory)) Refuse();
  }
  return nullptr;
}

// Centres the dialog on its owner (or the screen), kept on the screen.
void PlaceFileDialog(HWND hwnd, HWND owner, const FILEDLG& fd) {
  SWP dialog{};
  WinQueryWindowPos(hwnd, &dialog);
  const LONG screenCx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  const LONG screenCy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  LONG x = fd.x;
  LONG y = fd.y;
  if ((fd.fl & FDS_CENTER) != 0) {
    RECTL area{0, 0, screenCx, screenCy};
    if (owner != 0 && owner != HWND_DESKTOP && WinQueryWindowRect(owner, &area)) {
      WinMapWindowPoints(owner, HWND_DESKTOP, reinterpret_cast<PPOINTL>(&area), 2);
    }
    x = area.xLeft + (area.xRight - area.xLeft - dialog.cx) / 2;
    y = area.yBottom + (area.yTop - area.yBottom - dialog.cy) / 2;
  }
  x = std::clamp<LONG>(x, 0, std::max<LONG>(0, screenCx - dialog.cx));
  y = std::clamp<LONG>(y, 0, std::max<LONG>(0, screenCy - dialog.cy));
  // Above its owner, which it keeps from input while it runs.
  WinSetWindowPos(hwnd, HWND_TOP, x, y, 0, 0, SWP_MOVE | SWP_ZORDER);
}

}  // namespace

void RegisterFileDialogTemplate() {
  if (PmFindDlgTemplate(kFileDialogModule, DID_FILE_DIALOG) == nullptr) {
    PmRegisterModuleResources(kFileDialogModule, &kModule);
  }
}

MRESULT FileDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_INITDLG) return FileDlgOnInitDlg(hwnd, mp2);
  FileDialogState* s = StateOfDialog(hwnd);
  if (s == nullptr) return WinDefDlgProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_COMMAND:
      return FileDlgOnCommand(hwnd, *s, mp1);
    case WM_CONTROL:
      return FileDlgOnControl(hwnd, *s, mp1);
    case WM_CHAR:
      if (FileDlgOnListEnter(hwnd, *s, mp1, mp2)) return MRFROMLONG(TRUE);
      return WinDefDlgProc(hwnd, msg, mp1, mp2);
    case WM_CLOSE:
      s->answer = DID_CANCEL;
      WinDismissDlg(hwnd, DID_CANCEL);
      return nullptr;
    default:
      return WinDefDlgProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm

HWND WinFileDlg(HWND hwndParent, HWND hwndOwner, PFILEDLG pfild) {
  if (pfild == nullptr) return 0;
  if (pfild->cbSize < sizeof(FILEDLG)) {
    pfild->lSRC = FDS_ERR_INVALID_PARAMETER;
    return 0;
  }
  pm::RegisterFileDialogTemplate();
  pm::FileDialogState state;
  state.pfd = pfild;
  pfild->lReturn = DID_ERROR;
  const HWND hwnd = WinLoadDlg(hwndParent, hwndOwner, pm::FileDialogProc, pm::kFileDialogModule,
                               DID_FILE_DIALOG, &state);
  if (hwnd == 0) {
    pfild->lSRC = FDS_ERR_DIALOG_LOAD;
    return 0;
  }
  pm::PlaceFileDialog(hwnd, hwndOwner, *pfild);
  const ULONG result = WinProcessDlg(hwnd);
  WinSetWindowPtr(hwnd, QWL_USER, nullptr);
  WinDestroyWindow(hwnd);
  // Only an answer the user gave counts: a loop that ran out of input or lost its
  // window ends as a failure, never as a choice.
  if (result != state.answer || (result != DID_OK && result != DID_CANCEL)) return 0;
  pfild->lReturn = static_cast<LONG>(result);
  pfild->lSRC = FDS_SUCCESSFUL;
  pfild->ulFQFCount = result == DID_OK ? 1 : 0;
  return hwnd;
}
