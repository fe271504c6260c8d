// The Browse command: gathers the form from the check boxes, streams the listing engine's
// entries into the list box and reports a file that cannot be opened, read or held.
#include "browser/window/browse_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <utility>

#include "app/chosen_name.h"
#include "browser/listing.h"
#include "browser/open_error_text.h"
#include "browser/window/browse_job.h"
#include "browser/window/entry_hand_off.h"
#include "platform/dos/dos_api.h"
#include "platform/pm/core/trace_api.h"
#include "res/ids.h"

namespace {

// Window id and style of every box Browse shows.
constexpr ULONG kBoxId = IDD_MAIN;
constexpr ULONG kOpenErrorStyle = MB_OK | MB_INFORMATION | MB_MOVEABLE;
constexpr ULONG kOutOfMemoryStyle = MB_OK | MB_INFORMATION | MB_MOVEABLE;
constexpr ULONG kReadErrorStyle = MB_OK | MB_ERROR | MB_MOVEABLE;
constexpr ULONG kCancelledStyle = MB_OK | MB_INFORMATION | MB_MOVEABLE;
// The longest list entry: a line number of up to 20 digits, a space and 505 characters.
constexpr size_t kCchEntry = 20 + 1 + CCH_HEX_ROW;

// Feeds the listing into the list box on the window thread, the way a Browse runs when no
// worker thread can be started. Stops at the first entry the list box refuses,
// so that the list stays a complete beginning of the listing and no time is spent on
// entries that could not be shown. The list box is looked up once: sending to it
// directly is what WinSendDlgItemMsg does, without a search for every entry.
class ListBoxSink final : public ListingSink {
 public:
  explicit ListBoxSink(HWND hwndDlg) : hwndList_(WinWindowFromID(hwndDlg, IDC_LIST)) {}

  bool Entry(std::string_view text, bool fSelected) override {
    const size_t cch = text.size() < kCchEntry - 1 ? text.size() : kCchEntry - 1;
    CopyEntryText(szEntry_, text.data(), cch);
    if (InsertListedEntry(hwndList_, szEntry_, fSelected) == LIT_MEMERROR) {
      fRefused_ = true;
      return false;
    }
    ++cInserted_;
    return true;
  }

  bool Refused() const { return fRefused_; }
  unsigned long Inserted() const { return cInserted_; }

 private:
  HWND hwndList_;                // The main dialog's list box.
  char szEntry_[kCchEntry];      // The entry being inserted, zero-terminated.
  bool fRefused_ = false;        // The list box refused an entry (its memory budget).
  unsigned long cInserted_ = 0;  // Entries the list box took.
};

// Says that the listing stopped early: the list box ran out of memory after cInserted
// entries, or the file could not be read to its end.
void ShowShortListing(HWND hwndOwner, const char* pszFileName, bool fOutOfMemory, unsigned long cInserted) {
  char szText[CCH_OPEN_ERROR_TEXT + 64];
  if (fOutOfMemory) {
    std::snprintf(szText, sizeof szText,
                  "ZRV301  Not enough memory for the whole listing.\nThe list holds only the first %lu entries.",
                  cInserted);
    WinMessageBox(HWND_DESKTOP, hwndOwner, szText, "Listing incomplete", kBoxId, kOutOfMemoryStyle);
    return;
  }
  char szName[CCH_OPEN_ERROR_TEXT];
  // The open-error text already shortens overlong names; take its second line.
  FormatOpenErrorText(szName, sizeof szName, pszFileName);
  const char* pszShownName = std::strchr(szName, '\n');
  pszShownName = pszShownName != nullptr ? pszShownName + 1 : pszFileName;
  std::snprintf(szText, sizeof szText, "ZRV302  Read error; the listing ends here:\n%s", pszShownName);
  WinMessageBox(HWND_DESKTOP, hwndOwner, szText, "File read error", kBoxId, kReadErrorStyle);
}

// Shows the wait pointer for as long as it lives, then the pointer that was there before.
class WaitPointer {
 public:
  WaitPointer() : hptrBefore_(WinQueryPointer(HWND_DESKTOP)) {
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE));
  }
  ~WaitPointer() {
    const HPOINTER hptr = hptrBefore_ != 0 ? hptrBefore_ : WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE);
    WinSetPointer(HWND_DESKTOP, hptr);
  }
  WaitPointer(const WaitPointer&) = delete;
  WaitPointer& operator=(const WaitPointer&) = delete;

 private:
  HPOINTER hptrBefore_;  // The pointer shown before the wait.
};

// Says that the user cancelled the listing after cInserted entries.
void ShowCancelled(HWND hwndOwner, unsigned long cInserted) {
  char szText[96];
  std::snprintf(szText, sizeof szText, "ZRV303  Listing cancelled.\nThe list holds only the first %lu entries.",
                cInserted);
  WinMessageBox(HWND_DESKTOP, hwndOwner, szText, "Listing incomplete", kBoxId, kCancelledStyle);
}

// The size of the open stream, for the progress line; 0 when it cannot be told. The
// stream is back at its start afterwards.
std::uint64_t StreamSize(FILE* pFile) {
  if (fseeko(pFile, 0, SEEK_END) != 0) return 0;
  const off_t cb = ftello(pFile);
  std::rewind(pFile);
  return cb > 0 ? static_cast<std::uint64_t>(cb) : 0;
}

// Selecting the lines of a Hex listing moves the keyboard cursor along to the last one; a
// new listing is read (and searched) from its first entry.
void CursorToFirst(HWND hwndDlg, unsigned long cInserted) {
  if (cInserted > 0) WinSendDlgItemMsg(hwndDlg, IDC_LIST, LM_SETCURSORITEM, MPFROMLONG(0), MPFROMLONG(1));
}

// Lists the whole file inside the command, as a Browse without a worker thread must.
void BrowseInline(HWND hwndDlg, PAPPDATA pApp, FILE* pFile, bool fCrLf, bool fHex) {
  const HWND hwndFrame = WinQueryWindow(hwndDlg, QW_PARENT);
  ListBoxSink sink(hwndDlg);
  ListingResult result{};
  {
    WaitPointer wait;
    StdioByteSource source(pFile);
    result = BuildListing(source, fCrLf, fHex, pApp->ulHexColumn, sink);
  }
  std::fclose(pFile);
  CursorToFirst(hwndDlg, sink.Inserted());
  PmTraceMark("browse-done");
  if (sink.Refused()) {
    ShowShortListing(hwndFrame, pApp->szFileName, true, sink.Inserted());
  } else if (result.status == ListingStatus::ReadError) {
    ShowShortListing(hwndFrame, pApp->szFileName, false, sink.Inserted());
  }
}

// Ends a job that stopped by itself: the windows and the pointer as before, then the box
// for a short listing.
void EndBrowse(HWND hwndDlg, PAPPDATA pApp, std::unique_ptr<BrowseJob> job, BrowseState state) {
  const unsigned long cInserted = job->Inserted();
  job->RestoreWindows();
  job.reset();
  CursorToFirst(hwndDlg, cInserted);
  PmTraceMark("browse-done");
  const HWND hwndFrame = WinQueryWindow(hwndDlg, QW_PARENT);
  if (state == BrowseState::Refused) {
    ShowShortListing(hwndFrame, pApp->szFileName, true, cInserted);
  } else if (state == BrowseState::ReadError) {
    ShowShortListing(hwndFrame, pApp->szFileName, false, cInserted);
  }
}

}  // namespace

void ShowOpenError(HWND hwndOwner, const char* pszFileName) {
  DosBeep(600, 100);
  char szText[CCH_OPEN_ERROR_TEXT];
  char szTitle[CCH_OPEN_ERROR_TITLE];
  FormatOpenErrorText(szText, sizeof szText, pszFileName);
  std::snprintf(szTitle, sizeof szTitle, "%s", szOpenErrorTitle);
  WinMessageBox(HWND_DESKTOP, hwndOwner, szText, szTitle, kBoxId, kOpenErrorStyle);
}

void BrowseFile(HWND hwndDlg, PAPPDATA pApp) {
  PmTraceMark("browse-start");
  // Nothing runs twice: a Browse still running ends before the new one starts.
  CancelBrowse(hwndDlg, pApp, false);
  const HWND hwndFrame = WinQueryWindow(hwndDlg, QW_PARENT);
  WinSendDlgItemMsg(hwndDlg, IDC_LIST, LM_DELETEALL, 0, 0);
  WinQueryDlgItemText(hwndDlg, IDC_FILENAME, CCHMAXPATH, pApp->szFileName);
  const bool fHex = LONGFROMMR(WinSendDlgItemMsg(hwndDlg, IDC_HEX, BM_QUERYCHECK, 0, 0)) != 0;
  const bool fCrLf = LONGFROMMR(WinSendDlgItemMsg(hwndDlg, IDC_CRLF, BM_QUERYCHECK, 0, 0)) != 0;
  // Find and Go to read the list in the form it was made in, whatever the boxes say later.
  pApp->fListedRecord = !fCrLf;
  pApp->fListedHex = fHex;

  // The listing engine applies the text-mode reading rules itself, so both modes read
  // the bytes exactly as stored.
  const char* pszOpen = FileNameToOpen(pApp);
  FILE* pFile = DosFopen(pszOpen, "rb");
  if (pFile == nullptr) {
    ShowOpenError(hwndFrame, pApp->szFileName);
    return;
  }
  const std::uint64_t cbFile = StreamSize(pFile);
  const HandOffForm form{fCrLf, fHex, pApp->ulHexColumn, kCchEntry - 1};
  std::unique_ptr<BrowseJob> job;
  try {
    job = std::make_unique<BrowseJob>(hwndDlg, pFile, cbFile, form, BrowseBudgetFromEnvironment());
  } catch (const std::system_error&) {
    BrowseInline(hwndDlg, pApp, pFile, fCrLf, fHex);
    return;
  }
  // A file listed within the first slice is complete when the command returns; a longer
  // one goes on in slices from the message loop.
  const BrowseState state = job->RunSlice(true);
  if (state == BrowseState::Running) {
    job->GoOn();
    pApp->pBrowseJob = job.release();
    return;
  }
  EndBrowse(hwndDlg, pApp, std::move(job), state);
}

void ContinueBrowse(HWND hwndDlg, PAPPDATA pApp) {
  if (pApp->pBrowseJob == nullptr) {
    WinStopTimer(0, hwndDlg, TID_BROWSE);
    return;
  }
  PmTraceMark("slice");
  const BrowseState state = pApp->pBrowseJob->RunSlice(false);
  PmTraceMark("slice-end");
  if (state == BrowseState::Running) return;
  std::unique_ptr<BrowseJob> job(std::exchange(pApp->pBrowseJob, nullptr));
  EndBrowse(hwndDlg, pApp, std::move(job), state);
}

bool BrowseRunning(PAPPDATA pApp) { return pApp != nullptr && pApp->pBrowseJob != nullptr; }

void CancelBrowse(HWND hwndDlg, PAPPDATA pApp, bool fTell) {
  std::unique_ptr<BrowseJob> job(std::exchange(pApp->pBrowseJob, nullptr));
  if (!job) return;
  job->Cancel();
  const unsigned long cInserted = job->Inserted();
  job->RestoreWindows();
  job.reset();
  CursorToFirst(hwndDlg, cInserted);
  if (fTell) ShowCancelled(WinQueryWindow(hwndDlg, QW_PARENT), cInserted);
}

void DiscardBrowse(PAPPDATA pApp) {
  if (pApp == nullptr) return;
  std::unique_ptr<BrowseJob> job(std::exchange(pApp->pBrowseJob, nullptr));
}

BrowsePause::BrowsePause(HWND hwndDlg) : hwndDlg_(hwndDlg) {
  const PAPPDATA pApp = static_cast<PAPPDATA>(WinQueryWindowPtr(hwndDlg_, QWL_USER));
  if (BrowseRunning(pApp)) pApp->pBrowseJob->Pause();
}

BrowsePause::~BrowsePause() {
  // The job may have ended meanwhile (a file chosen in the dialog cancels it).
  const PAPPDATA pApp = static_cast<PAPPDATA>(WinQueryWindowPtr(hwndDlg_, QWL_USER));
  if (BrowseRunning(pApp)) pApp->pBrowseJob->Resume();
}
