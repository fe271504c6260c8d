// Timers of the message queue and WinStartTimer / WinStopTimer. Messages are never queued
// for a timer: the queue asks which timer is due when it has nothing else to hand out, so
// a slow program gets one WM_TIMER per timer however late it is.
#include "platform/pm/core/timers.h"

#include <algorithm>
#include <tuple>

#include "platform/pm/core/window_table.h"

namespace pm {

void TimerSet::Place(const Timer& timer) {
  for (Timer& t : timers_) {
    if (t.hwnd == timer.hwnd && t.id == timer.id) {
      t = timer;
      return;
    }
  }
  timers_.push_back(timer);
}

void TimerSet::Start(HWND hwnd, ULONG id, ULONG periodMs, std::uint64_t now) {
  const ULONG period = std::max(periodMs, kMinTimerPeriodMs);
  Place(Timer{hwnd, id, period, now + period, nextOrder_++});
}

void TimerSet::StartIdle(HWND hwnd, ULONG id, std::uint64_t now) {
  Place(Timer{hwnd, id, kIdleTimerPeriodMs, now, nextOrder_++});
}


bool TimerSet::Stop(HWND hwnd, ULONG id) {
  auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers_.end()) return false;
  timers_.erase(it);
  return true;
}

void TimerSet::StopAllOf(HWND hwnd) {
  std::erase_if(timers_, [&](const Timer& t) { return t.hwnd == hwnd; });
}

ULONG TimerSet::FreeQueueId() const {
  ULONG id = 1;
  for (;;) {
    bool used = std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.hwnd == 0 && t.id == id; });
    if (!used) return id;
    ++id;
  }
}

const Timer* TimerSet::NextDue(std::uint64_t now, const std::function<bool(const Timer&)>& accept) const {
  const Timer* best = nullptr;
  // A due periodic timer goes before every idle timer: an idle timer is due at every moment
  // and would otherwise keep its turn ahead of one that fell due while its slices ran.
  const auto key = [](const Timer& t) { return std::tuple(t.periodMs == kIdleTimerPeriodMs, t.due, t.order); };
  for (const Timer& t : timers_) {
    if (t.due > now || !accept(t)) continue;
    if (best == nullptr || key(t) < key(*best)) best = &t;
  }
  return best;
}

std::optional<std::uint64_t> TimerSet::FirstDueTime(const std::function<bool(const Timer&)>& accept) const {
  std::optional<std::uint64_t> first;
  for (const Timer& t : timers_) {
    if (accept(t) && (!first || t.due < *first)) first = t.due;
  }
  return first;
}

void TimerSet::Rearm(HWND hwnd, ULONG id, std::uint64_t now) {
  for (Timer& t : timers_) {
    if (t.hwnd == hwnd && t.id == id) t.due = now + t.periodMs;
  }
}

}  // namespace pm

using namespace pm;

namespace {

// The id a new timer of hwnd runs under: idTimer for a live window, a fresh one for the
// queue itself (hwnd 0), 0 when no timer may start.
ULONG TimerIdFor(AnchorBlock* ab, HWND hwnd, ULONG idTimer) {
  if (ab == nullptr || !ab->display || ab->hmq == 0) return 0;
  if (hwnd == 0) return ab->timers.FreeQueueId();
  const Window* w = Find(hwnd);
  // A window on its way out gets no new timer: its timers end with it. Id 0 is no timer.
  if (w == nullptr || w->destroying || idTimer == 0) return 0;
  return idTimer;
}

}  // namespace

ULONG WinStartTimer(HAB /*hab*/, HWND hwnd, ULONG idTimer, ULONG dtTimeout) {
  AnchorBlock* ab = Anchor();
  const ULONG id = TimerIdFor(ab, hwnd, idTimer);
  if (id != 0) ab->timers.Start(hwnd, id, dtTimeout, ab->display->Milliseconds());
  return id;
}

ULONG WinStartIdleTimer(HAB /*hab*/, HWND hwnd, ULONG idTimer) {
  AnchorBlock* ab = Anchor();
  const ULONG id = TimerIdFor(ab, hwnd, idTimer);
  if (id != 0) ab->timers.StartIdle(hwnd, id, ab->display->Milliseconds());
  return id;
}

BOOL WinStopTimer(HAB /*hab*/, HWND hwnd, ULONG idTimer) {
  AnchorBlock* ab = Anchor();
  if (ab == nullptr) return FALSE;
  return ab->timers.Stop(hwnd, idTimer) ? TRUE : FALSE;
}
