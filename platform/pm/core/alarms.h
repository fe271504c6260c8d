// WinAlarm: the alarms a program or a control sounds, recorded per anchor block and handed
// to the display to sound.
#pragma once

#include <vector>

#include "platform/pm/core/core_api.h"

namespace pm {

// The alarms the running anchor block was asked to sound (WA_*), in order; the latest 256.
const std::vector<ULONG>& RecordedAlarms();

}  // namespace pm
