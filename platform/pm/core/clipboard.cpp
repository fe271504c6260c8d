// The in-process clipboard: one text kept in the anchor block, so that it lives and dies
// with the window system like every other piece of its state.
#include "platform/pm/core/window_internal.h"
#include "platform/pm/core/window_table.h"

namespace pm {

void SetClipboardText(std::string_view text) {
  if (AnchorBlock* ab = Anchor()) ab->clipboardText.assign(text.data(), text.size());
}

std::string ClipboardText() {
  AnchorBlock* ab = Anchor();
  return ab != nullptr ? ab->clipboardText : std::string();
}

}  // namespace pm
