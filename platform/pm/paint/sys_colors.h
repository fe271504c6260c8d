// The system colour table and the classic colour indexes: one grey 3D look for every
// window, with a blue title bar for the active window and a grey one for the others.
#pragma once

#include <optional>

#include "platform/pm/paint/paint_api.h"

namespace pm {

// The RGB value (0x00RRGGBB) of a SYSCLR_* value, or nothing for another value.
std::optional<LONG> SystemColor(LONG sysclr);
// The RGB value of a classic index CLR_BACKGROUND..CLR_PALEGRAY, CLR_WHITE or CLR_BLACK.
std::optional<LONG> IndexColor(LONG clr);

}  // namespace pm
