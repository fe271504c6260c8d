// A Browse in progress: takes the worker's blocks into the list box in slices on the window
// thread, shows how far it is on the information line and keeps the wait pointer up.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "browser/file_info_text.h"
#include "browser/window/entry_hand_off.h"
#include "platform/pm/pm_api.h"

// The idle timer that drives a Browse's later slices (WM_TIMER of the main dialog).
inline constexpr ULONG TID_BROWSE = 1;
// Room for the progress line.
inline constexpr size_t CCH_BROWSE_PROGRESS = 96;

// How long the slices of a Browse last.
struct BrowseBudget {
  unsigned msFirst = 400;  // The first slice, inside the Browse command itself.
  unsigned msSlice = 30;   // Each later slice at least, between which paint and input are handled.
  unsigned msSliceMax = 100;  // Each later slice at most (see SliceLength).
  // When not 0, slices count entries instead of time: blocks close at the first group start
  // past this many entries, and every slice (the first included) takes exactly one block.
  size_t cEntriesPerSlice = 0;
};

// How long the next later slice lasts, given how long the window thread spent between the
// last two (painting, the screen, input): ten times that, within [msSlice, msSliceMax], so
// that a slow screen takes at most about a tenth of the Browse while a quick one keeps the
// window answering within msSlice.
std::chrono::milliseconds SliceLength(const BrowseBudget& budget, std::chrono::microseconds between);

// The budget, with ZORIVA_BROWSE_SLICE_ENTRIES=N (N > 0) for slices of whole blocks of
// about N entries, so that a test sees a small file listed in several slices.
BrowseBudget BrowseBudgetFromEnvironment();

// Writes the progress line: "Listing... P % (D of T MiB) - Esc cancels", in KiB for files
// under 1 MiB; a file that grew past its size shows 100 %, a size of 0 only the bytes read.
void FormatBrowseProgress(char* pszLine, size_t cbLine, std::uint64_t cbDone, std::uint64_t cbTotal);

enum class BrowseState {
  Running,    // More slices follow.
  Complete,   // Every entry is in the list.
  ReadError,  // The file failed; the list holds the entries before the failure.
  Refused,    // The list box refused an entry; the list holds the ones before it.
};

// Puts one entry of the listing at the end of the list: LM_INSERTITEM, then for a selected
// entry LM_SELECTITEM with the index the insertion answered, before anything else is
// inserted. Answers that index, or LIT_MEMERROR when the list refused the entry (nothing is
// selected then).
LONG InsertListedEntry(HWND hwndList, const char* pszText, bool fSelected);

class BrowseJob {
 public:
  // Starts listing the open stream pFile (owned from here on, closed when the job goes) into
  // IDC_LIST of hwndDlg and shows the wait pointer. cbFile is the file's size for progress.
  // Throws std::system_error when no worker thread can be started; pFile then stays the
  // caller's.
  BrowseJob(HWND hwndDlg, FILE* pFile, std::uint64_t cbFile, const HandOffForm& form, const BrowseBudget& budget);
  // Stops the worker, closes the file and puts the pointer back; touches no window.
  ~BrowseJob();
  BrowseJob(const BrowseJob&) = delete;
  BrowseJob& operator=(const BrowseJob&) = delete;

  // Inserts blocks for one slice (the first one when fFirst) and says where the job stands.
  BrowseState RunSlice(bool fFirst);
  // Turns the job into one that goes on from the message loop: the progress line replaces
  // the information line, and the idle timer starts.
  void GoOn();
  // Stops and restarts the slices around a modal loop, so that no box comes up inside it.
  void Pause();
  void Resume();
  // Ends the worker at once; the list keeps the whole groups inserted so far.
  void Cancel();
  // Stops the timer and puts the information line back as it was before the job went on.
  void RestoreWindows();

  // Entries the list box took.
  unsigned long Inserted() const { return cInserted_; }

 private:
  // Inserts the entries of block_; false when the list box refused one.
  bool InsertBlock();
  // Shows the progress line when it changed, and the wait pointer again should a mouse
  // move over a control have put the arrow up.
  void ShowProgress();

  // Closes the stream when the job goes.
  struct FileCloser {
    void operator()(FILE* pFile) const { std::fclose(pFile); }
  };

  HWND hwndDlg_;                                // The main dialog.
  HWND hwndList_;                               // Its list box, looked up once.
  BrowseBudget budget_;                         // Slice lengths.
  std::uint64_t cbFile_;                        // The file's size when the job started.
  std::unique_ptr<FILE, FileCloser> file_;      // The stream the worker reads.
  HPOINTER hptrBefore_;                         // The pointer shown before the job.
  unsigned long cInserted_ = 0;                 // Entries the list box took.
  std::uint64_t cbListed_ = 0;                  // File bytes behind the inserted blocks.
  bool fGoingOn_ = false;                       // The job runs from the message loop.
  std::chrono::steady_clock::time_point sliceEnd_;  // When the last slice ended.
  char szInfoBefore_[CCH_FILE_INFO_TEXT];       // The information line before GoOn.
  char szProgress_[CCH_BROWSE_PROGRESS];        // The progress line last shown.
  std::unique_ptr<EntryBlock> block_;           // The block being inserted, or given back.
  std::unique_ptr<EntryHandOff> handOff_;       // The worker; last, so it stops first.
};
