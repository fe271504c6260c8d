// Sending and posting messages, the queue, WinGetMsg / WinPeekMsg and dispatch. A
// keystroke taken from the queue is offered as WM_TRANSLATEACCEL before it is returned;
// WM_PAINT comes when no posted message or input waits, WM_TIMER when not even a paint does.
#include <algorithm>

#include "platform/pm/core/paint_notices.h"
#include "platform/pm/core/window_internal.h"
#include "platform/pm/core/window_table.h"

namespace pm {

namespace {

// Whether a queued message passes the filters of WinGetMsg / WinPeekMsg. The window filter
// takes the window and its descendants; WM_QUIT passes every filter.
bool Matches(const QMSG& m, HWND hwndFilter, ULONG first, ULONG last) {
  if (m.msg == WM_QUIT) return true;
  if (hwndFilter != 0 && !IsSelfOrAncestor(hwndFilter, m.hwnd)) return false;
  if (first == 0 && last == 0) return true;
  return m.msg >= first && m.msg <= last;
}

bool TakeQueued(AnchorBlock& ab, PQMSG pqmsg, HWND hwndFilter, ULONG first, ULONG last, bool remove) {
  for (auto it = ab.queue.begin(); it != ab.queue.end(); ++it) {
    if (!Matches(*it, hwndFilter, first, last)) continue;
    *pqmsg = *it;
    if (remove) ab.queue.erase(it);
    return true;
  }
  return false;
}

// A keystroke is first offered to the focus window as WM_TRANSLATEACCEL; its default
// processing climbs to the frame, whose accelerator table may rewrite the message.
void OfferTranslation(PQMSG pqmsg) {
  if (pqmsg->msg != WM_CHAR || Find(pqmsg->hwnd) == nullptr) return;
  WinSendMsg(pqmsg->hwnd, WM_TRANSLATEACCEL, pqmsg, MPVOID);
}

// WM_PAINT comes when nothing else waits: for the first shown window, parents before
// children, with an invalid area inside the filter. Taking it hands the area to the window.
bool TakePaint(PQMSG pqmsg, HWND hwndFilter, ULONG first, ULONG last, bool remove) {
  if ((first != 0 || last != 0) && (WM_PAINT < first || WM_PAINT > last)) return false;
  HWND hwnd = NextWindowToPaint(hwndFilter);
  if (hwnd == 0) return false;
  *pqmsg = QMSG{};
  pqmsg->hwnd = hwnd;
  pqmsg->msg = WM_PAINT;
  if (remove) HandOutPaint(hwnd);
  return true;
}

// Whether a timer's WM_TIMER passes the filters; a timer of a dead window never fires.
bool TimerMatches(const Timer& t, HWND hwndFilter) {
  if (t.hwnd != 0 && Find(t.hwnd) == nullptr) return false;
  return hwndFilter == 0 || (t.hwnd != 0 && IsSelfOrAncestor(hwndFilter, t.hwnd));
}

// WM_TIMER for the due timer that fires first. Taking it makes the timer due again one period
// on, so a timer never has more than one message waiting and a late loop gets no backlog.
bool TakeTimer(AnchorBlock& ab, PQMSG pqmsg, HWND hwndFilter, ULONG first, ULONG last, bool remove) {
  if ((first != 0 || last != 0) && (WM_TIMER < first || WM_TIMER > last)) return false;
  if (ab.timers.Empty() || !ab.display) return false;
  const std::uint64_t now = ab.display->Milliseconds();
  const Timer* t = ab.timers.NextDue(now, [&](const Timer& c) { return TimerMatches(c, hwndFilter); });
  if (t == nullptr) return false;
  *pqmsg = QMSG{};
  pqmsg->hwnd = t->hwnd;
  pqmsg->msg = WM_TIMER;
  pqmsg->mp1 = MPFROMLONG(t->id);
  pqmsg->time = ++ab.time;
  // An idle timer keeps the loop from ever reaching its wait, where changed pixels are
  // shown: they are shown before each of its slices instead.
  if (t->periodMs == kIdleTimerPeriodMs) PresentChanges();
  if (remove) ab.timers.Rearm(t->hwnd, t->id, now);
  return true;
}

// How long a loop with nothing to do may wait for input: until the first timer it could take
// falls due, or without limit when none runs (an idle program then sleeps).
ULONG WaitLimit(const AnchorBlock& ab, HWND hwndFilter, ULONG first, ULONG last) {
  if (ab.timers.Empty() || !ab.display) return Display::kWaitForever;
  if ((first != 0 || last != 0) && (WM_TIMER < first || WM_TIMER > last)) return Display::kWaitForever;
  const auto due = ab.timers.FirstDueTime([&](const Timer& t) { return TimerMatches(t, hwndFilter); });
  if (!due) return Display::kWaitForever;
  const std::uint64_t now = ab.display->Milliseconds();
  // A timer already due waits a moment all the same, so the loop never spins.
  if (*due <= now) return 1;
  return static_cast<ULONG>(std::min<std::uint64_t>(*due - now, Display::kWaitForever - 1));
}

// The message that ends a loop whose input ran dry.
void MakeQuit(PQMSG pqmsg) {
  *pqmsg = QMSG{};
  pqmsg->msg = WM_QUIT;
}

}  // namespace

void PostToQueue(const QMSG& m) {
  AnchorBlock* ab = Anchor();
  if (ab == nullptr) return;
  QMSG q = m;
  q.time = ++ab->time;
  ab->queue.push_back(q);
}

}  // namespace pm

using namespace pm;

namespace {

// Frees a window whose procedure returned after it left the table, and passes the
// procedure's answer on; apart, so that a send keeps nothing but the window across the call.
[[gnu::noinline]] MRESULT ReleaseRemoved(Window* w, MRESULT result) {
  Table().Release(w);
  return result;
}

// Calls the procedure of the window found for `hwnd` (null: none, and nothing is sent).
inline MRESULT CallProcedure(Window* w, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (w == nullptr || w->proc == nullptr) return nullptr;
  // A procedure may see its window destroyed before it returns (by itself, or by the owner in
  // reply to a notice); the window's memory and state stay until the call returns, so that
  // the procedure can finish reading them. The handle is dead at once all the same.
  ++w->procDepth;
  MRESULT result = w->proc(hwnd, msg, mp1, mp2);
  if (--w->procDepth == 0 && w->removed) return ReleaseRemoved(w, result);
  return result;
}

// A send to a window not among those found lately: the table is asked, then as above.
[[gnu::noinline]] MRESULT SendAfterLookup(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return CallProcedure(Find(hwnd), hwnd, msg, mp1, mp2);
}

}  // namespace

// Long fills send to one window by the million: the cache of recent windows answers them
// with no call before the procedure's, so this frame keeps little more than the window.
MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (Window* w = Table().FindRecent(hwnd)) return CallProcedure(w, hwnd, msg, mp1, mp2);
  return SendAfterLookup(hwnd, msg, mp1, mp2);
}

BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  AnchorBlock* ab = Anchor();
  if (ab == nullptr || ab->hmq == 0) return FALSE;
  // A null handle posts a message for the queue itself (WM_QUIT usually).
  if (hwnd != 0 && Find(hwnd) == nullptr) return FALSE;
  QMSG m{};
  m.hwnd = hwnd;
  m.msg = msg;
  m.mp1 = mp1;
  m.mp2 = mp2;
  PostToQueue(m);
  return TRUE;
}

BOOL WinGetMsg(HAB /*hab*/, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast) {
  AnchorBlock* ab = Anchor();
  if (ab == nullptr || pqmsg == nullptr) return FALSE;
  for (;;) {
    if (TakeQueued(*ab, pqmsg, hwndFilter, msgFilterFirst, msgFilterLast, true)) {
      OfferTranslation(pqmsg);
      return pqmsg->msg == WM_QUIT ? FALSE : TRUE;
    }
    // Input already at hand comes before painting; painting comes before waiting.
    bool exhausted = false;
    if (PumpInput(0, exhausted)) continue;
    if (TakePaint(pqmsg, hwndFilter, msgFilterFirst, msgFilterLast, true)) return TRUE;
    if (TakeTimer(*ab, pqmsg, hwndFilter, msgFilterFirst, msgFilterLast, true)) return TRUE;
    PresentChanges();
    if (!PumpInput(WaitLimit(*ab, hwndFilter, msgFilterFirst, msgFilterLast), exhausted) && exhausted) {
      // No message is queued and no input will ever come: the loop ends as if WM_QUIT
      // had been posted, so that a program without a user never waits forever.
      ab->inputExhausted = true;
      MakeQuit(pqmsg);
      return FALSE;
    }
  }
}

BOOL WinPeekMsg(HAB /*hab*/, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast, ULONG fl) {
  AnchorBlock* ab = Anchor();
  if (ab == nullptr || pqmsg == nullptr) return FALSE;
  bool remove = (fl & PM_REMOVE) != 0;
  for (;;) {
    if (TakeQueued(*ab, pqmsg, hwndFilter, msgFilterFirst, msgFilterLast, remove)) {
      if (remove) OfferTranslation(pqmsg);
      return TRUE;
    }
    bool exhausted = false;
    if (PumpInput(0, exhausted)) continue;
    if (TakePaint(pqmsg, hwndFilter, msgFilterFirst, msgFilterLast, remove)) return TRUE;
    if (TakeTimer(*ab, pqmsg, hwndFilter, msgFilterFirst, msgFilterLast, remove)) return TRUE;
    PresentChanges();
    return FALSE;
  }
}

MRESULT WinDispatchMsg(HAB /*hab*/, PQMSG pqmsg) {
  if (pqmsg == nullptr) return nullptr;
  return WinSendMsg(pqmsg->hwnd, pqmsg->msg, pqmsg->mp1, pqmsg->mp2);
}
