// The Browse command: lists the current file in the main dialog's list box (a long listing
// goes on in slices from the message loop), and the boxes of a short or failed listing.
#pragma once

#include "app/appdata.h"
#include "platform/pm/pm_api.h"

// Lists the file named on the file-name button into IDC_LIST of hwndDlg in the form the
// CR/LF and Hex check boxes choose; szFileName takes the button's text. The pointer shows
// the wait shape while the listing runs. A file that cannot be opened gives ShowOpenError;
// a read error or a list box out of memory ends the listing early, keeps what was listed
// and says so in a box. A Browse still running is cancelled first, without a box. When the
// listing is not done after its first slice (about 0.4 s), it goes on in slices driven by
// the dialog's idle timer TID_BROWSE (ContinueBrowse), with the progress on the
// information line, and pApp->pBrowseJob holds it.
void BrowseFile(HWND hwndDlg, PAPPDATA pApp);

// Runs the next slice of the running Browse (WM_TIMER TID_BROWSE); at its end puts the
// information line and the pointer back and shows the box of a short listing.
void ContinueBrowse(HWND hwndDlg, PAPPDATA pApp);

// Whether a Browse runs from the message loop.
bool BrowseRunning(PAPPDATA pApp);

// Ends the running Browse, if any: the list keeps the whole lines listed so far (each with
// its hex rows), the information line and pointer come back, and with fTell the
// "ZRV303" box says how many entries the list holds.
void CancelBrowse(HWND hwndDlg, PAPPDATA pApp, bool fTell);

// Ends the running Browse of a dialog being destroyed without touching any window.
void DiscardBrowse(PAPPDATA pApp);

// Holds the running Browse still while it lives: around a modal loop of the dialog, so
// that the listing never ends, and no box of its own comes up, inside that loop.
class BrowsePause {
 public:
  explicit BrowsePause(HWND hwndDlg);
  ~BrowsePause();
  BrowsePause(const BrowsePause&) = delete;
  BrowsePause& operator=(const BrowsePause&) = delete;

 private:
  HWND hwndDlg_;  // The main dialog, whose record is read again at the end.
};

// Beeps (600 Hz, 100 ms) and shows the modal "File open error" box for pszFileName,
// owned by hwndOwner. Returns when the user has dismissed it.
void ShowOpenError(HWND hwndOwner, const char* pszFileName);
