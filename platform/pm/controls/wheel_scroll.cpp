// The mouse wheel turned into a scroll bar owner's line commands.
#include "platform/pm/controls/wheel_scroll.h"

#include <algorithm>

#include "platform/pm/controls/controls_api.h"
#include "platform/pm/core/window_internal.h"
#include "platform/pm/core/window_table.h"

namespace pm {

namespace {

// Scroll lines per wheel notch, and the most notches one event may scroll, so that a burst
// from a free-spinning wheel does not flood the queue.
constexpr LONG kLinesPerNotch = 3;
constexpr LONG kMaxNotches = 10;

// A visible, enabled vertical scroll bar among the window's children, or 0.
HWND VerticalBarOf(const Window& w) {
  for (HWND child : w.children) {
    const Window* c = Find(child);
    if (c == nullptr || c->cls == nullptr || c->cls->name != WC_SCROLLBAR) continue;
    if ((c->style & SBS_VERT) == 0 || (c->style & WS_VISIBLE) == 0 || (c->style & WS_DISABLED) != 0) continue;
    return child;
  }
  return 0;
}

}  // namespace

void ScrollByWheel(HWND target, LONG notches, POINTL pt) {
  HWND bar = 0;
  for (Window* w = Find(target); w != nullptr && w->hwnd != HWND_DESKTOP && bar == 0; w = Find(w->parent)) {
    bar = VerticalBarOf(*w);
  }
  if (bar == 0) return;
  HWND owner = WinQueryWindow(bar, QW_OWNER);
  if (owner == 0) return;
  USHORT cmd = notches > 0 ? SB_LINEUP : SB_LINEDOWN;
  LONG count = notches < 0 ? -notches : notches;
  LONG lines = std::min(count, kMaxNotches) * kLinesPerNotch;
  for (LONG i = 0; i < lines; ++i) {
    QMSG m{};
    m.hwnd = owner;
    m.msg = WM_VSCROLL;
    m.mp1 = MPFROM2SHORT(WinQueryWindowUShort(bar, QWS_ID), 0);
    m.mp2 = MPFROM2SHORT(0, cmd);
    m.ptl = pt;
    PostToQueue(m);
  }
}

}  // namespace pm
