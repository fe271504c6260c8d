// The images of the system icons (SPTR_ICONINFORMATION, ...WARNING, ...QUESTION, ...ERROR):
// 32 x 32 ARGB pictures drawn in code from simple shapes and small glyph patterns.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/os2_types.h"

namespace pm {

// The image of a system icon, 32 * 32 pixels (0xAARRGGBB, top row first; alpha 0 is
// transparent); empty for a system pointer that has no picture of its own here.
std::vector<uint32_t> SystemIconImage(LONG iptr);

}  // namespace pm
