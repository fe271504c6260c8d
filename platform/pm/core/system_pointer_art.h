// The window system's own pointer images: the generic application icon, the four message
// box icons and the mouse pointer shapes, drawn as character art in the .cpp.
#pragma once

#include <cstdint>

#include "platform/pm/core/core_api.h"

namespace pm {

struct SystemPointerImage {
  LONG cx, cy;            // Size in pixels.
  ULONG cColors;          // Colour depth of the art.
  const uint32_t* pArgb;  // cx * cy pixels, 0xAARRGGBB, top row first; alpha 0 is masked.
  LONG xHotspot;          // The pixel that points: columns from the left,
  LONG yHotspot;          // and rows from the top.
};

// The image of a system pointer (SPTR_*), or null for an unknown one.
const SystemPointerImage* FindSystemPointerImage(LONG iptr);

}  // namespace pm
