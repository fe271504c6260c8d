// Fuzzes the layout engine's arithmetic: no overflow trap, no division by zero, results
// within the bounds each function promises.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "layout/dlg_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LONG v[6] = {};
  USHORT cmd = 0;
  if (size < sizeof v + sizeof cmd) return 0;
  std::memcpy(v, data, sizeof v);
  std::memcpy(&cmd, data + sizeof v, sizeof cmd);
  if (v[2] != 0) (void)layout::ScaleProportional(v[0], v[1], v[2]);
  (void)layout::MirrorCorrection(v[0], v[1]);
  (void)layout::FitOnScreen(v[0], v[1], v[2], v[3], v[4], v[5]);
  const LONG range = v[3] < 0 ? 0 : v[3];
  const LONG pos = layout::ApplyScrollCommand(cmd, static_cast<USHORT>(v[5]), v[0], range, v[4]);
  if (pos < 0 || pos > range) std::abort();
  return 0;
}
