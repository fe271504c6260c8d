// Accelerator tables: loading from resources, the table of a frame or the queue,
// and the translation of a keystroke into a command.
#pragma once

#include <span>

#include "platform/pm/controls/controls_api.h"
#include "platform/pm/frame/frame_api.h"

namespace pm {

// The entry of `table` that a WM_CHAR keystroke (mp1 flags, character, virtual key,
// scan code) matches, or null. Key releases never match. Ctrl and Alt must be held
// exactly as the entry says; Shift too, except for character entries without
// AF_SHIFT, whose characters already carry the shift (letters match in either case).
const ACCEL* MatchAccel(std::span<const ACCEL> table, USHORT fsKC, USHORT ch, USHORT vk, UCHAR scan);

}  // namespace pm
