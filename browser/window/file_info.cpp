// The information line: opens the file read-only to query its information, formats the
// line and closes the file again. Sizes of 2 GiB and more are shown in full; a file
// without information empties the line.
#include "browser/window/file_info.h"

#include "browser/file_info_text.h"
#include "platform/dos/dos_api.h"

void ShowFileInfo(const char* pszFileName, HWND hwndDlg, ULONG idControl) {
  // The line is emptied first: figures of the file chosen before must never stand beside
  // the name of one that cannot be opened (a folder, a FIFO, a device, an unreadable file).
  WinSetDlgItemText(hwndDlg, idControl, "");
  HFILE hf = 0;
  ULONG ulAction = 0;
  if (DosOpen(pszFileName, &hf, &ulAction, 0, FILE_NORMAL, OPEN_ACTION_FAIL_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS,
              OPEN_FLAGS_NOINHERIT | OPEN_SHARE_DENYNONE | OPEN_ACCESS_READONLY, nullptr) != NO_ERROR) {
    return;
  }
  // The 64-bit level: the classic 32-bit size would show a large file's size as a
  // negative or wrapped number.
  FILESTATUS4L info{};
  if (DosQueryFileInfo(hf, FIL_QUERYEASIZEL, &info, sizeof info) == NO_ERROR) {
    char szLine[CCH_FILE_INFO_TEXT];
    FormatFileInfoText(szLine, sizeof szLine, &info);
    WinSetDlgItemText(hwndDlg, idControl, szLine);
  }
  DosClose(hf);
}
