// The timers of the message queue: one per (window, id), each due at a time on the
// display's clock. The queue turns a due timer into WM_TIMER when nothing else waits.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/pm/core/core_api.h"

namespace pm {

// The shortest period a timer runs at. A shorter request would let a timer take every idle
// moment of the loop, which then never sleeps; only an idle timer asks for that.
inline constexpr ULONG kMinTimerPeriodMs = 10;
// The period of an idle timer: due whenever the loop has nothing else to hand out.
inline constexpr ULONG kIdleTimerPeriodMs = 0;

// One running timer.
struct Timer {
  HWND hwnd = 0;           // Window that gets WM_TIMER; 0 for a timer of the queue itself.
  ULONG id = 0;            // Timer id, mp1 of WM_TIMER.
  ULONG periodMs = 0;      // Time between two messages: at least kMinTimerPeriodMs, or
                           // kIdleTimerPeriodMs for an idle timer.
  std::uint64_t due = 0;   // Clock time from which the next WM_TIMER may come.
  std::uint64_t order = 0; // Start sequence: among timers due at once, the older fires first.
};

class TimerSet {
 public:
  // Starts the timer (hwnd, id), first due one period after `now`. Starting a running
  // timer again replaces it: new period, due one new period from now.
  void Start(HWND hwnd, ULONG id, ULONG periodMs, std::uint64_t now);
  // Starts (hwnd, id) as an idle timer, due at once and again right after each message, so
  // that a loop with nothing else to do hands it out instead of sleeping. Replaces a
  // running timer of the same window and id.
  void StartIdle(HWND hwnd, ULONG id, std::uint64_t now);
  // Stops a timer; false when it was not running.
  bool Stop(HWND hwnd, ULONG id);
  // Stops every timer of a window (it is being destroyed).
  void StopAllOf(HWND hwnd);
  // An id no queue timer (hwnd 0) uses yet, for WinStartTimer without a window.
  ULONG FreeQueueId() const;

  // The due timer (due <= now) that fires first among those `accept` takes: periodic
  // before idle, then earliest due time, then oldest start. Null when none is due.
  const Timer* NextDue(std::uint64_t now, const std::function<bool(const Timer&)>& accept) const;
  // The time the first timer `accept` takes falls due; none when no such timer runs.
  std::optional<std::uint64_t> FirstDueTime(const std::function<bool(const Timer&)>& accept) const;
  // A timer's message was taken: it is due again one period after `now`. However many
  // periods went by meanwhile, only one message came for them.
  void Rearm(HWND hwnd, ULONG id, std::uint64_t now);

  bool Empty() const { return timers_.empty(); }

 private:
  std::vector<Timer> timers_;  // Few at a time (a caret, an animation): a list serves.
  std::uint64_t nextOrder_ = 0;  // Start sequence of the next timer started.

  // Puts `timer` in place of a running timer of its window and id, or adds it.
  void Place(const Timer& timer);
};

}  // namespace pm
