// The step the start code runs before the program: one per process, set by an object of
// the executable (the screen entry) while static objects are made.
#include "platform/dos/process_start.h"

namespace zoriva::dos {

namespace {

StartStep& Slot() {
  static StartStep step = nullptr;
  return step;
}

}  // namespace

void SetStartStep(StartStep step) { Slot() = step; }

StartStep QueryStartStep() { return Slot(); }

}  // namespace zoriva::dos
