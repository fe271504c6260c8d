// LM_WALKITEMS: hands a run of list box items to a caller's callback, read-only, so that
// a search over millions of items costs one message and no copies.
#pragma once

#include <cstddef>

#include "platform/pm/controls/controls_api.h"
#include "platform/pm/controls/list_box_items.h"

namespace pm {

// Walks `items` as `walk` asks (see LM_WALKITEMS); returns how many items the callback
// was given. A null or short record, a zero step or a start out of range visits nothing.
size_t WalkListBoxItems(const ListBoxItems& items, const LBWALK* walk);

}  // namespace pm
