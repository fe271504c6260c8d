// WinAlarm and the record of alarms sounded.
#include "platform/pm/core/alarms.h"

#include "platform/pm/core/window_table.h"

namespace pm {

const std::vector<ULONG>& RecordedAlarms() {
  static const std::vector<ULONG> kNone;
  AnchorBlock* ab = Anchor();
  return ab != nullptr ? ab->alarms : kNone;
}

}  // namespace pm

using namespace pm;

BOOL WinAlarm(HWND /*hwndDesktop*/, ULONG rgfType) {
  AnchorBlock* ab = Anchor();
  if (ab == nullptr) return FALSE;
  // Only the latest alarms are kept, so a long run does not grow the record without bound.
  constexpr std::size_t kKeptAlarms = 256;
  if (ab->alarms.size() >= kKeptAlarms) ab->alarms.erase(ab->alarms.begin());
  ab->alarms.push_back(rgfType);
  if (ab->display) ab->display->Alarm(rgfType);
  return TRUE;
}
