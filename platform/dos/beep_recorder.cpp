// DosBeep over the recorder: every call is kept with its frequency and duration so
// tests can read it and the display layer can play it where a device exists.
#include "platform/dos/beep_recorder.h"

#include "platform/dos/dos_api.h"

namespace zoriva::dos {

BeepRecorder& BeepRecorder::Process() {
  static BeepRecorder recorder;
  return recorder;
}

}  // namespace zoriva::dos

APIRET DosBeep(ULONG ulFrequency, ULONG ulDuration) {
  zoriva::dos::BeepRecorder::Process().Record(ulFrequency, ulDuration);
  return NO_ERROR;
}
