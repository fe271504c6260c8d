// The pixels of each visible top-level window: one surface per window at the display's
// scale, and the part changed since the display was last shown it.
#pragma once

#include <functional>
#include <map>

#include "platform/gfx/surface.h"
#include "platform/os2_types.h"

namespace pm {

struct BackingStore {
  gfx::Surface surface;  // The window's pixels at `scale`, top row first.
  int scale = 1;         // Device pixels per window-system pixel.
  LONG cx = 0;           // Window width the surface was made for (window-system pixels).
  LONG cy = 0;           // Window height the surface was made for.
  gfx::Rect dirty;       // Surface pixels changed since the last Present; empty when none.
};

class BackingStores {
 public:
  // The store of a top-level window, made or remade for a size of cx x cy at `scale`. A new
  // size starts from fresh pixels in `fill`: the window is repainted whole after a size change.
  BackingStore& Ensure(HWND hwnd, LONG cx, LONG cy, int scale, gfx::Argb fill);
  BackingStore* Find(HWND hwnd);
  void Drop(HWND hwnd);
  void Clear() { stores_.clear(); }
  // Hands every store with a changed area to `present` and forgets the area.
  void TakeDirty(const std::function<void(HWND, const BackingStore&, const gfx::Rect&)>& present);

 private:
  std::map<HWND, BackingStore> stores_;
};

// Adds `r` to the changed area of a store.
void MarkDirty(BackingStore& store, const gfx::Rect& r);

}  // namespace pm
