// The Find dialog's procedure: reads its fields into a search, runs the search a slice at
// a time on a timer (which comes only when no input or paint waits, so the program keeps
// answering), shows the hit in the list and says where, or that nothing was found.
#include "browser/window/find_dlg.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "browser/find_job.h"
#include "browser/window/list_entries.h"
#include "platform/help/help_api.h"
#include "res/ids.h"

namespace {

// The slice timer; its period is the shortest the queue runs timers at.
constexpr ULONG kSliceTimer = 1;
constexpr ULONG kSlicePeriodMs = 10;
// One slice works this long at most (checked after each walk) before input gets its turn.
constexpr auto kSliceTime = std::chrono::milliseconds(40);
// Lines per walk of the list within a timed slice.
constexpr size_t kLinesPerWalk = size_t{1} << 15;
// The longest text the entry field takes.
constexpr USHORT kCchFindMax = 255;

struct FindDlgState {
  HWND hwndMain = NULLHANDLE;           // The main dialog, whose list is searched.
  PAPPDATA pApp = nullptr;              // The application record (Hex and record form of the listing).
  HWND hwndList = NULLHANDLE;           // The main dialog's list box.
  std::unique_ptr<ListBoxEntries> entries;  // The list as the search reads it.
  std::unique_ptr<FindJob> job;         // The running search; null when none runs.
  ListingForm form;                     // Form of the listing the last search read.
  bool fSearched = false;               // A search was started: the fields hold one to repeat.
  bool fHaveHit = false;                // lastHit is valid for the current listing.
  FindHit lastHit;                      // The last hit; the next search goes on from it.
  size_t cSliceLines = 0;               // Lines per slice (FIND_SETSLICE); 0: timed slices.
};

FindDlgState* StateOf(HWND hwnd) { return static_cast<FindDlgState*>(WinQueryWindowPtr(hwnd, QWL_USER)); }

void SetStatus(HWND hwnd, const std::string& text) { WinSetDlgItemText(hwnd, IDC_FIND_STATUS, text.c_str()); }

bool Checked(HWND hwnd, ULONG id) { return LONGFROMMR(WinSendDlgItemMsg(hwnd, id, BM_QUERYCHECK, 0, 0)) != 0; }

std::string FieldText(HWND hwnd) {
  char sz[kCchFindMax + 1] = "";
  WinQueryDlgItemText(hwnd, IDC_FIND_TEXT, sizeof sz, sz);
  return sz;
}

// Stops the running search, if any; returns whether one ran.
bool StopSearch(HWND hwnd, FindDlgState& s) {
  WinStopTimer(NULLHANDLE, hwnd, kSliceTimer);
  const bool fRan = s.job != nullptr;
  s.job.reset();
  return fRan;
}

// The search starts at the list's cursor: after the last hit when the cursor is still on
// its line, else on the cursor's line; without a cursor at the start (or end).
FindOrigin OriginOf(const FindDlgState& s) {
  const ULONG cursor = LONGFROMMR(WinSendMsg(s.hwndList, LM_QUERYCURSORITEM, MPVOID, MPVOID));
  if (cursor == static_cast<ULONG>(LIT_NONE)) return FindOrigin{};
  const size_t line = cursor / EntriesPerLine(s.form);
  if (s.fHaveHit && s.lastHit.line == line) return FindOrigin{line, true, s.lastHit.key};
  return FindOrigin{line, false, 0};
}

// Makes the hit's line the cursor item and brings it into view with its hex rows. With
// Hex on every line is already selected, and stays so; with Hex off the line becomes the
// one selected entry.
void ShowHit(const FindDlgState& s, const FindHit& hit) {
  const size_t stride = EntriesPerLine(s.form);
  if (!s.form.fHex) {
    WinSendMsg(s.hwndList, LM_SELECTITEM, MPFROMLONG(static_cast<ULONG>(LIT_NONE)), MPFROMLONG(FALSE));
    WinSendMsg(s.hwndList, LM_SELECTITEM, MPFROMLONG(static_cast<ULONG>(hit.entry)), MPFROMLONG(TRUE));
  }
  WinSendMsg(s.hwndList, LM_SETCURSORITEM, MPFROMLONG(static_cast<ULONG>(hit.entry)),
             MPFROMLONG(static_cast<ULONG>(stride)));
}

void Finish(HWND hwnd, FindDlgState& s, FindStatus status) {
  const FindHit hit = s.job->Hit();
  StopSearch(hwnd, s);
  switch (status) {
    case FindStatus::Found:
      s.fHaveHit = true;
      s.lastHit = hit;
      ShowHit(s, hit);
      SetStatus(hwnd, FormatFindPlace(s.form, hit));
      break;
    case FindStatus::NotFound:
      WinAlarm(HWND_DESKTOP, WA_NOTE);
      SetStatus(hwnd, "Not found");
      break;
    default:
      SetStatus(hwnd, "The list changed: the search stopped");
      break;
  }
}

void RunSlice(HWND hwnd, FindDlgState& s) {
  if (s.job == nullptr) return;
  FindStatus status = FindStatus::Running;
  if (s.cSliceLines > 0) {
    status = s.job->Run(s.cSliceLines);
  } else {
    const auto deadline = std::chrono::steady_clock::now() + kSliceTime;
    do {
      status = s.job->Run(kLinesPerWalk);
    } while (status == FindStatus::Running && std::chrono::steady_clock::now() < deadline);
  }
  if (status != FindStatus::Running) {
    Finish(hwnd, s, status);
    return;
  }
  char sz[64];
  std::snprintf(sz, sizeof sz, "Searching... %d%%  (Esc stops)", static_cast<int>(s.job->Progress() * 100));
  SetStatus(hwnd, sz);
  // A search begun with F3 while the dialog was closed shows its progress there too, with
  // Close at hand; the main window stays active.
  if (!WinIsWindowVisible(hwnd)) WinShowWindow(hwnd, TRUE);
}

void StartSearch(HWND hwnd, FindDlgState& s, bool fForward) {
  StopSearch(hwnd, s);
  FindPattern pattern;
  const FindKind kind = Checked(hwnd, IDC_FIND_KIND_HEX) ? FindKind::HexBytes : FindKind::Text;
  const FindParse parse = MakeFindPattern(FieldText(hwnd), kind, Checked(hwnd, IDC_FIND_CASE), &pattern);
  if (!parse.ok) {
    SetStatus(hwnd, parse.message);
    return;
  }
  s.fSearched = true;
  s.form = ListedForm(s.pApp);
  s.job = std::make_unique<FindJob>(pattern, s.form, *s.entries, OriginOf(s), fForward, Checked(hwnd, IDC_FIND_WRAP));
  SetStatus(hwnd, "Searching...");
  // The first slice at once: a small listing is searched before the next message.
  RunSlice(hwnd, s);
  if (s.job != nullptr) WinStartTimer(NULLHANDLE, hwnd, kSliceTimer, kSlicePeriodMs);
}

// Close, Esc and the system menu's Close: a running search stops at once, the dialog
// hides (keeping its fields for the next time) and the main window is active again.
void CloseDialog(HWND hwnd, FindDlgState& s) {
  if (StopSearch(hwnd, s)) SetStatus(hwnd, "Search stopped");
  WinShowWindow(hwnd, FALSE);
  WinSetActiveWindow(HWND_DESKTOP, WinQueryWindow(s.hwndMain, QW_PARENT));
}

// Match case means nothing for hex bytes: it is greyed while they are chosen.
void SyncCaseBox(HWND hwnd) {
  WinEnableWindow(WinWindowFromID(hwnd, IDC_FIND_CASE), Checked(hwnd, IDC_FIND_KIND_HEX) ? FALSE : TRUE);
}

MRESULT FindDlgOnInitDlg(HWND hwnd, MPARAM mp2) {
  auto* owner = static_cast<std::unique_ptr<FindDlgState>*>(PVOIDFROMMP(mp2));
  FindDlgState* s = owner->release();
  WinSetWindowPtr(hwnd, QWL_USER, s);
  WinAssociateHelpInstance(s->pApp->hwndHelp, hwnd);
  WinSendDlgItemMsg(hwnd, IDC_FIND_TEXT, EM_SETTEXTLIMIT, MPFROMSHORT(kCchFindMax), MPVOID);
  WinSendDlgItemMsg(hwnd, IDC_FIND_KIND_TEXT, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
  WinSendDlgItemMsg(hwnd, IDC_FIND_WRAP, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
  WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, IDC_FIND_TEXT));
  return MRFROMLONG(TRUE);
}

MRESULT FindDlgOnCommand(HWND hwnd, FindDlgState& s, USHORT id) {
  switch (id) {
    case IDC_FIND_NEXT:
      StartSearch(hwnd, s, true);
      break;
    case IDC_FIND_PREVIOUS:
      StartSearch(hwnd, s, false);
      break;
    case IDC_FIND_CLOSE:
    case DID_CANCEL:
      CloseDialog(hwnd, s);
      break;
    default:
      // Never to the default processing: it would dismiss the dialog.
      break;
  }
  return 0;
}

MRESULT FindDlgOnDestroy(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  if (FindDlgState* s = StateOf(hwnd)) {
    StopSearch(hwnd, *s);
    if (s->pApp->hwndFind == hwnd) s->pApp->hwndFind = NULLHANDLE;
    WinSetWindowPtr(hwnd, QWL_USER, nullptr);
    delete s;
  }
  WinAssociateHelpInstance(NULLHANDLE, hwnd);
  return WinDefDlgProc(hwnd, WM_DESTROY, mp1, mp2);
}

MRESULT FindDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_INITDLG) return FindDlgOnInitDlg(hwnd, mp2);
  FindDlgState* s = StateOf(hwnd);
  if (s == nullptr) return WinDefDlgProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_COMMAND:
      return FindDlgOnCommand(hwnd, *s, SHORT1FROMMP(mp1));
    case WM_CONTROL:
      if (SHORT1FROMMP(mp1) == IDC_FIND_KIND_TEXT || SHORT1FROMMP(mp1) == IDC_FIND_KIND_HEX) SyncCaseBox(hwnd);
      return 0;
    case WM_TIMER:
      if (LONGFROMMP(mp1) != kSliceTimer) return WinDefDlgProc(hwnd, msg, mp1, mp2);
      RunSlice(hwnd, *s);
      return 0;
    case FIND_SETSLICE:
      s->cSliceLines = LONGFROMMP(mp1);
      return MRFROMLONG(TRUE);
    case WM_CLOSE:
      CloseDialog(hwnd, *s);
      return 0;
    case WM_HELP:
      // F1 and the Help button: this dialog's own panel.
      WinSendMsg(s->pApp->hwndHelp, HM_DISPLAY_HELP, MPFROMLONG(IDP_FIND), MPFROMLONG(HM_RESOURCEID));
      return 0;
    case WM_DESTROY:
      return FindDlgOnDestroy(hwnd, mp1, mp2);
    default:
      return WinDefDlgProc(hwnd, msg, mp1, mp2);
  }
}

// Places the dialog over the upper right part of the main frame, on the screen.
void PlaceOverFrame(HWND hwnd, HWND hwndFrame) {
  SWP frame{}, dlg{};
  WinQueryWindowPos(hwndFrame, &frame);
  WinQueryWindowPos(hwnd, &dlg);
  const LONG cxScreen = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  const LONG cyScreen = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  LONG x = frame.x + frame.cx - dlg.cx - 24;
  LONG y = frame.y + frame.cy - dlg.cy - 64;
  x = std::max<LONG>(0, std::min(x, cxScreen - dlg.cx));
  y = std::max<LONG>(0, std::min(y, cyScreen - dlg.cy));
  WinSetWindowPos(hwnd, NULLHANDLE, x, y, 0, 0, SWP_MOVE);
}

}  // namespace

HWND ShowFindDlg(HWND hwndMain, PAPPDATA pApp) {
  const HWND hwndFrame = WinQueryWindow(hwndMain, QW_PARENT);
  if (pApp->hwndFind == NULLHANDLE) {
    auto state = std::make_unique<FindDlgState>();
    state->hwndMain = hwndMain;
    state->pApp = pApp;
    state->hwndList = WinWindowFromID(hwndMain, IDC_LIST);
    state->entries = std::make_unique<ListBoxEntries>(state->hwndList);
    // WM_INITDLG takes the state over; it stays here only if the dialog never got that far.
    const HWND hwnd = WinLoadDlg(HWND_DESKTOP, hwndFrame, FindDlgProc, NULLHANDLE, IDD_FIND, &state);
    if (hwnd == NULLHANDLE) return NULLHANDLE;
    pApp->hwndFind = hwnd;
    PlaceOverFrame(hwnd, hwndFrame);
  }
  const HWND hwnd = pApp->hwndFind;
  WinSetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER | SWP_SHOW);
  WinSetActiveWindow(HWND_DESKTOP, hwnd);
  const HWND hwndEntry = WinWindowFromID(hwnd, IDC_FIND_TEXT);
  WinSetFocus(HWND_DESKTOP, hwndEntry);
  WinSendMsg(hwndEntry, EM_SETSEL, MPFROM2SHORT(0, kCchFindMax), MPVOID);
  return hwnd;
}

void FindAgain(HWND hwndMain, PAPPDATA pApp, bool fForward) {
  FindDlgState* s = pApp->hwndFind != NULLHANDLE ? StateOf(pApp->hwndFind) : nullptr;
  if (s == nullptr || !s->fSearched) {
    ShowFindDlg(hwndMain, pApp);
    return;
  }
  StartSearch(pApp->hwndFind, *s, fForward);
}

void CancelFind(PAPPDATA pApp) {
  FindDlgState* s = pApp->hwndFind != NULLHANDLE ? StateOf(pApp->hwndFind) : nullptr;
  if (s == nullptr) return;
  if (StopSearch(pApp->hwndFind, *s)) SetStatus(pApp->hwndFind, "Search stopped: the list changed");
  s->fHaveHit = false;
}

void DestroyFindDlg(PAPPDATA pApp) {
  if (pApp->hwndFind != NULLHANDLE) WinDestroyWindow(pApp->hwndFind);
  pApp->hwndFind = NULLHANDLE;
}
