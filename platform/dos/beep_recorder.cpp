// DosBeep over the recorder: every call is kept with its frequency and duration so
// tests can read it, then handed to the sink that plays it where a device exists.
#include "platform/dos/beep_recorder.h"

#include "platform/dos/dos_api.h"

namespace zoriva::dos {

BeepRecorder& BeepRecorder::Process() {
  static BeepRecorder recorder;
  return recorder;
}

}  // namespace zoriva::dos

APIRET DosBeep(ULONG ulFrequency, ULONG ulDuration) {
  zoriva::dos::BeepRecorder& recorder = zoriva::dos::BeepRecorder::Process();
  recorder.Record(ulFrequency, ulDuration);
  recorder.Play(ulFrequency, ulDuration);
  return NO_ERROR;
}
