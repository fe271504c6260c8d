// The record of DosBeep calls: what was asked to sound, in order, for tests and for
// the display layer that will play it.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/os2_types.h"

namespace zoriva::dos {

struct BeepCall {
  ULONG frequency;  // Hertz, as passed.
  ULONG duration;   // Milliseconds, as passed.
  bool operator==(const BeepCall&) const = default;
};

class BeepRecorder {
 public:
  // The process-wide recorder that DosBeep writes to.
  static BeepRecorder& Process();

  // Only the most recent calls are kept, so a program that beeps for days does not
  // grow without bound; tests and the sound player only ever look at the latest.
  static constexpr std::size_t kKept = 256;

  void Record(ULONG frequency, ULONG duration) {
    if (calls_.size() >= kKept) calls_.erase(calls_.begin());
    calls_.push_back({frequency, duration});
  }
  const std::vector<BeepCall>& Calls() const { return calls_; }

  // What plays a beep after it is recorded (the screen entry installs the display's tone
  // player); an empty sink leaves beeps silent. The sink must not block.
  void SetSink(std::function<void(ULONG frequency, ULONG duration)> sink) { sink_ = std::move(sink); }
  void Play(ULONG frequency, ULONG duration) const {
    if (sink_) sink_(frequency, duration);
  }
  void Clear() { calls_.clear(); }

 private:
  std::function<void(ULONG, ULONG)> sink_;  // Plays a recorded beep, or empty.
  std::vector<BeepCall> calls_;  // The latest beeps (at most kKept) since the start or the last Clear.
};

}  // namespace zoriva::dos
