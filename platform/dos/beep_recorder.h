// The record of DosBeep calls: what was asked to sound, in order, for tests and for
// the display layer that will play it.
#pragma once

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

  void Record(ULONG frequency, ULONG duration) { calls_.push_back({frequency, duration}); }
  const std::vector<BeepCall>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }

 private:
  std::vector<BeepCall> calls_;  // Every beep since the start or the last Clear.
};

}  // namespace zoriva::dos
