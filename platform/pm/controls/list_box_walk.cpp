// The walk over a list box's items: each item's text exactly as LM_QUERYITEMTEXT gives it,
// straight from the item store, with no copy and no message per item.
#include "platform/pm/controls/list_box_walk.h"

namespace pm {

size_t WalkListBoxItems(const ListBoxItems& items, const LBWALK* walk) {
  if (walk == nullptr || walk->cb < sizeof(LBWALK) || walk->lStep == 0 || walk->pfnItem == nullptr) return 0;
  const size_t count = items.Count();
  const size_t cMax = walk->cMax == 0 ? static_cast<size_t>(-1) : walk->cMax;
  const long long step = walk->lStep;
  size_t visited = 0;
  for (long long i = walk->iStart; i >= 0 && static_cast<size_t>(i) < count && visited < cMax; i += step) {
    const size_t index = static_cast<size_t>(i);
    const std::string_view text = items.Text(index);
    ++visited;
    if (!walk->pfnItem(walk->pUser, static_cast<ULONG>(index), text.data(), static_cast<ULONG>(text.size()),
                       items.IsSelected(index) ? TRUE : FALSE)) {
      break;
    }
  }
  return visited;
}

}  // namespace pm
