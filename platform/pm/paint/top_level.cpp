// Top-level windows as the display sees them: where each stands and what it shows, its
// pixels kept per window, the popup layer above the rest, and showing changed pixels.
#include <algorithm>

#include "platform/text/cp437.h"
#include "platform/pm/core/window_internal.h"
#include "platform/pm/core/window_table.h"
#include "platform/pm/paint/paint_internal.h"

namespace pm {

namespace {

// Keeps the display and the stored pixels in step with the top-level windows. A changed window
// goes through TopLevelChangedNotice, which makes or drops its backing store and then sends the
// display a record built here; PresentChanges later hands over the dirty parts of the stores. The
// stores belong to the anchor's PaintModel and are keyed by window handle. The notices do nothing
// without an anchor block, but without a display they still keep the stores.
TopLevelInfo InfoOf(const AnchorBlock& ab, const Window& w) {
  TopLevelInfo info;
  info.hwnd = w.hwnd;
  info.owner = w.owner;
  info.rclScreen = RECTL{w.x, w.y, w.x + w.cx, w.y + w.cy};
  info.visible = (w.style & WS_VISIBLE) != 0;
  info.active = ab.active == w.hwnd;
  info.popup = w.popup;
  info.titleUtf8 = zoriva::cp437::ToUtf8(w.text);
  if (ab.hooks.iconOf != nullptr) info.icon = ab.hooks.iconOf(w.hwnd);
  return info;
}

// Falls back to 1 without a display, so that a store can still be sized.
int ScaleOf(const AnchorBlock& ab) { return ab.display ? ab.display->Scale() : 1; }

gfx::Argb BlankPixel() { return gfx::Opaque(static_cast<std::uint32_t>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_DIALOGBACKGROUND, 0))); }

}  // namespace

bool IsPopup(HWND hwnd) {
  Window* w = Find(hwnd);
  return w != nullptr && w->popup;
}

void SetPopup(HWND hwnd, bool popup) {
  Window* w = Find(hwnd);
  if (w == nullptr || hwnd == HWND_DESKTOP || w->popup == popup) return;
  // Set before the notice below, because InfoOf copies this flag into the record the display gets.
  w->popup = popup;
  if (IsTopLevel(hwnd)) {
    MoveInZOrder(hwnd, HWND_TOP);
    TopLevelChangedNotice(hwnd);
  }
}

void TopLevelChangedNotice(HWND hwnd) {
  AnchorBlock* ab = Anchor();
  Window* w = Find(hwnd);
  if (ab == nullptr || w == nullptr || !IsTopLevel(hwnd)) return;
  PaintModel& model = PartOf<PaintModel>(*ab);
  // Pixels are kept only while the window shows; a new size means new pixels.
  if ((w->style & WS_VISIBLE) != 0 && w->cx > 0 && w->cy > 0) {
    model.backings.Ensure(hwnd, w->cx, w->cy, ScaleOf(*ab), BlankPixel());
  } else {
    model.backings.Drop(hwnd);
  }
  // Sent for hidden windows too: this is how the display learns that a window is no longer
  // visible.
  if (ab->display) ab->display->TopLevelChanged(InfoOf(*ab, *w));
}

// Works from the handle alone and does not look the window up, so it does not depend on the
// window's record still being there.
void TopLevelDestroyedNotice(HWND hwnd) {
  AnchorBlock* ab = Anchor();
  if (ab == nullptr) return;
  PartOf<PaintModel>(*ab).backings.Drop(hwnd);
  if (ab->display) ab->display->TopLevelDestroyed(hwnd);
}

void PresentChanges() {
  AnchorBlock* ab = Anchor();
  // Leaves before TakeDirty, so without a display the dirty areas are not taken.
  if (ab == nullptr || !ab->display) return;
  Display& display = *ab->display;
  PartOf<PaintModel>(*ab).backings.TakeDirty([&display](HWND hwnd, const BackingStore& store, const gfx::Rect& dirty) {
    display.Present(hwnd, store.surface, dirty);
  });
}

BackingStore* EnsureStore(HWND top) {
  AnchorBlock* ab = Anchor();
  Window* w = Find(top);
  if (ab == nullptr || w == nullptr || !IsTopLevel(top) || (w->style & WS_VISIBLE) == 0) return nullptr;
  BackingStore& store = PartOf<PaintModel>(*ab).backings.Ensure(top, w->cx, w->cy, ScaleOf(*ab), BlankPixel());
  return store.surface.Width() > 0 && store.surface.Height() > 0 ? &store : nullptr;
}

// A child's handle gives its whole top-level window, a hidden one an empty surface. The store is
// fetched after painting, not held across it, and the copy is made before PresentChanges runs.
gfx::Surface RenderWindow(HWND hwnd) {
  HWND top = TopLevelOf(hwnd);
  if (top == 0 || WinIsWindowVisible(top) == FALSE) return gfx::Surface{};
  PaintTree(top);
  BackingStore* store = EnsureStore(top);
  if (store == nullptr) return gfx::Surface{};
  gfx::Surface copy = store->surface;
  PresentChanges();
  return copy;
}

}  // namespace pm
