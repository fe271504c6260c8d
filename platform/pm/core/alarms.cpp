// WinAlarm and the record of alarms sounded.
#include "platform/pm/core/alarms.h"

#include "platform/pm/core/window_table.h"

namespace pm {
namespace {

// The alarms sounded, per anchor block.
struct AlarmPart final : AnchorPart {
  std::vector<ULONG> types;  // The latest WinAlarm types (at most 256), in call order.
};

}  // namespace

const std::vector<ULONG>& RecordedAlarms() {
  static const std::vector<ULONG> kNone;
  AnchorBlock* ab = Anchor();
  return ab != nullptr ? PartOf<AlarmPart>(*ab).types : kNone;
}

}  // namespace pm

using namespace pm;

BOOL WinAlarm(HWND /*hwndDesktop*/, ULONG rgfType) {
  AnchorBlock* ab = Anchor();
  if (ab == nullptr) return FALSE;
  // Only the latest alarms are kept, so a long run does not grow the record without bound.
  constexpr std::size_t kKeptAlarms = 256;
  std::vector<ULONG>& types = PartOf<AlarmPart>(*ab).types;
  if (types.size() >= kKeptAlarms) types.erase(types.begin());
  types.push_back(rgfType);
  if (ab->display) ab->display->Alarm(rgfType);
  return TRUE;
}
