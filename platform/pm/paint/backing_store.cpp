// Surfaces of top-level windows, remade when a window changes size, and the bookkeeping of
// what changed so that a display is shown only the pixels that did.
#include "platform/pm/paint/backing_store.h"

#include <algorithm>

namespace pm {

namespace {

// A window sized beyond what any screen shows keeps no pixels at all (it draws nothing and
// shows blank): the window system accepts any 32-bit size, and memory must not run out.
constexpr LONG kMaxSide = 8192;
constexpr long long kMaxPixels = 32LL * 1024 * 1024;

bool Drawable(LONG cx, LONG cy, int scale) {
  if (cx <= 0 || cy <= 0 || cx > kMaxSide || cy > kMaxSide) return false;
  return static_cast<long long>(cx) * scale * static_cast<long long>(cy) * scale <= kMaxPixels;
}

}  // namespace

BackingStore& BackingStores::Ensure(HWND hwnd, LONG cx, LONG cy, int scale, gfx::Argb fill) {
  BackingStore& s = stores_[hwnd];
  scale = std::clamp(scale, 1, 4);
  const bool drawable = Drawable(cx, cy, scale);
  LONG w = drawable ? cx : 0;
  LONG h = drawable ? cy : 0;
  if (s.cx != w || s.cy != h || s.scale != scale || s.surface.Width() != w * scale) {
    s.surface = gfx::Surface(w * scale, h * scale, fill);
    s.scale = scale;
    s.cx = w;
    s.cy = h;
    s.dirty = gfx::Rect{0, 0, s.surface.Width(), s.surface.Height()};
  }
  return s;
}

BackingStore* BackingStores::Find(HWND hwnd) {
  auto it = stores_.find(hwnd);
  return it == stores_.end() ? nullptr : &it->second;
}

void BackingStores::Drop(HWND hwnd) { stores_.erase(hwnd); }

void BackingStores::TakeDirty(const std::function<void(HWND, const BackingStore&, const gfx::Rect&)>& present) {
  for (auto& [hwnd, store] : stores_) {
    if (store.dirty.Empty()) continue;
    gfx::Rect dirty = store.dirty;
    store.dirty = gfx::Rect{};
    present(hwnd, store, dirty);
  }
}

void MarkDirty(BackingStore& store, const gfx::Rect& r) {
  if (r.Empty()) return;
  gfx::Rect& d = store.dirty;
  if (d.Empty()) {
    d = r;
    return;
  }
  d = gfx::Rect{std::min(d.left, r.left), std::min(d.top, r.top), std::max(d.right, r.right),
                std::max(d.bottom, r.bottom)};
}

}  // namespace pm
