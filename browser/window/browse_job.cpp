// The window side of a Browse that outlasts its command: whole blocks of entries go into the
// list box in slices of a few tens of milliseconds, each started by the idle timer.
#include "browser/window/browse_job.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "res/ids.h"

namespace {

using Clock = std::chrono::steady_clock;

// Blocks of this many entries or this much text keep a slice's end within a few
// milliseconds of its deadline; this many closed blocks may wait for the window thread.
constexpr size_t kEntriesPerBlock = 1024;
constexpr size_t kTextPerBlock = 256 * 1024;
constexpr size_t kBlocksAhead = 4;

// Writes n with a comma between groups of three digits.
void FormatGrouped(char* psz, size_t cb, std::uint64_t n) {
  char szDigits[24];
  const int cDigits = std::snprintf(szDigits, sizeof szDigits, "%" PRIu64, n);
  size_t at = 0;
  for (int i = 0; i < cDigits && at + 1 < cb; ++i) {
    if (i > 0 && (cDigits - i) % 3 == 0 && at + 2 < cb) psz[at++] = ',';
    psz[at++] = szDigits[i];
  }
  psz[at] = '\0';
}

}  // namespace

std::chrono::milliseconds SliceLength(const BrowseBudget& budget, std::chrono::microseconds between) {
  const auto tenfold = std::chrono::duration_cast<std::chrono::milliseconds>(10 * between);
  return std::clamp(tenfold, std::chrono::milliseconds(budget.msSlice),
                    std::chrono::milliseconds(std::max(budget.msSlice, budget.msSliceMax)));
}

BrowseBudget BrowseBudgetFromEnvironment() {
  BrowseBudget budget;
  if (const char* psz = std::getenv("ZORIVA_BROWSE_SLICE_ENTRIES")) {
    char* pszEnd = nullptr;
    const unsigned long long n = std::strtoull(psz, &pszEnd, 10);
    if (pszEnd != psz && *pszEnd == '\0' && n > 0 && n <= kEntriesPerBlock * 1024) budget.cEntriesPerSlice = n;
  }
  return budget;
}

void FormatBrowseProgress(char* pszLine, size_t cbLine, std::uint64_t cbDone, std::uint64_t cbTotal) {
  constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
  const bool fMiB = cbTotal >= kMiB || (cbTotal == 0 && cbDone >= kMiB);
  const std::uint64_t unit = fMiB ? kMiB : 1024;
  const char* pszUnit = fMiB ? "MiB" : "KiB";
  char szDone[32];
  char szTotal[32];
  FormatGrouped(szDone, sizeof szDone, cbDone / unit);
  FormatGrouped(szTotal, sizeof szTotal, cbTotal / unit);
  if (cbTotal == 0) {
    std::snprintf(pszLine, cbLine, "Listing... %s %s - Esc cancels", szDone, pszUnit);
    return;
  }
  // A file that grew while it was read shows as done, never past its size.
  if (cbDone >= cbTotal) {
    cbDone = cbTotal;
    FormatGrouped(szDone, sizeof szDone, cbDone / unit);
  }
  const int percent = static_cast<int>(100.0 * static_cast<double>(cbDone) / static_cast<double>(cbTotal));
  std::snprintf(pszLine, cbLine, "Listing... %d %% (%s of %s %s) - Esc cancels", percent, szDone, szTotal, pszUnit);
}

BrowseJob::BrowseJob(HWND hwndDlg, FILE* pFile, std::uint64_t cbFile, const HandOffForm& form,
                     const BrowseBudget& budget)
    : hwndDlg_(hwndDlg),
      hwndList_(WinWindowFromID(hwndDlg, IDC_LIST)),
      budget_(budget),
      cbFile_(cbFile),
      hptrBefore_(WinQueryPointer(HWND_DESKTOP)) {
  szInfoBefore_[0] = '\0';
  szProgress_[0] = '\0';
  HandOffLimits limits{kEntriesPerBlock, kTextPerBlock, kBlocksAhead};
  if (budget_.cEntriesPerSlice != 0) {
    // Slices of a known number of entries: the text never closes a block early.
    limits.cEntriesPerBlock = budget_.cEntriesPerSlice;
    limits.cbTextPerBlock = SIZE_MAX;
  }
  handOff_ = std::make_unique<EntryHandOff>(pFile, form, limits);
  // Only a started worker makes the stream the job's.
  file_.reset(pFile);
  WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE));
}

BrowseJob::~BrowseJob() {
  // The worker ends before the stream it reads is closed (members go in reverse order, but
  // the stream must outlive the thread whatever their order).
  handOff_.reset();
  const HPOINTER hptr = hptrBefore_ != 0 ? hptrBefore_ : WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE);
  WinSetPointer(HWND_DESKTOP, hptr);
}

LONG InsertListedEntry(HWND hwndList, const char* pszText, bool fSelected) {
  const LONG index = static_cast<LONG>(LONGFROMMR(WinSendMsg(
      hwndList, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(const_cast<char*>(pszText)))));
  if (index != LIT_MEMERROR && fSelected) {
    WinSendMsg(hwndList, LM_SELECTITEM, MPFROMLONG(static_cast<ULONG>(index)), MPFROMLONG(TRUE));
  }
  return index;
}

bool BrowseJob::InsertBlock() {
  const EntryBlock& block = *block_;
  const size_t cEntries = block.Count();
  for (size_t i = 0; i < cEntries; ++i) {
    if (InsertListedEntry(hwndList_, block.Text(i), block.Selected(i)) == LIT_MEMERROR) return false;
    ++cInserted_;
  }
  cbListed_ = block.cbRead;
  return true;
}

BrowseState BrowseJob::RunSlice(bool fFirst) {
  const bool fByEntries = budget_.cEntriesPerSlice != 0;
  const Clock::time_point start = Clock::now();
  const auto length = fFirst ? std::chrono::milliseconds(budget_.msFirst)
                             : SliceLength(budget_, std::chrono::duration_cast<std::chrono::microseconds>(start - sliceEnd_));
  const Clock::time_point deadline = start + length;
  for (;;) {
    const EntryHandOff::Take take = handOff_->Next(block_, fByEntries ? nullptr : &deadline);
    if (take == EntryHandOff::Take::TimedOut) break;
    if (take == EntryHandOff::Take::Finished) {
      return handOff_->Result().status == ListingStatus::ReadError ? BrowseState::ReadError : BrowseState::Complete;
    }
    if (!InsertBlock()) {
      handOff_->Stop();
      return BrowseState::Refused;
    }
    if (handOff_->Drained()) {
      return handOff_->Result().status == ListingStatus::ReadError ? BrowseState::ReadError : BrowseState::Complete;
    }
    if (fByEntries || Clock::now() >= deadline) break;
  }
  if (fGoingOn_) ShowProgress();
  sliceEnd_ = Clock::now();
  return BrowseState::Running;
}

void BrowseJob::GoOn() {
  fGoingOn_ = true;
  WinQueryDlgItemText(hwndDlg_, IDC_FILEINFO, sizeof szInfoBefore_, szInfoBefore_);
  ShowProgress();
  WinStartIdleTimer(0, hwndDlg_, TID_BROWSE);
}

void BrowseJob::Pause() {
  if (fGoingOn_) WinStopTimer(0, hwndDlg_, TID_BROWSE);
}

void BrowseJob::Resume() {
  if (fGoingOn_) WinStartIdleTimer(0, hwndDlg_, TID_BROWSE);
}

void BrowseJob::Cancel() { handOff_->Stop(); }

void BrowseJob::RestoreWindows() {
  if (!fGoingOn_) return;
  WinStopTimer(0, hwndDlg_, TID_BROWSE);
  WinSetDlgItemText(hwndDlg_, IDC_FILEINFO, szInfoBefore_);
  fGoingOn_ = false;
}

void BrowseJob::ShowProgress() {
  char szLine[CCH_BROWSE_PROGRESS];
  FormatBrowseProgress(szLine, sizeof szLine, cbListed_, cbFile_);
  if (std::strcmp(szLine, szProgress_) != 0) {
    std::memcpy(szProgress_, szLine, sizeof szLine);
    WinSetDlgItemText(hwndDlg_, IDC_FILEINFO, szLine);
  }
  const HPOINTER hptrWait = WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE);
  if (WinQueryPointer(HWND_DESKTOP) != hptrWait) WinSetPointer(HWND_DESKTOP, hptrWait);
}
