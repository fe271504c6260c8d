// From window coordinates (lower-left origin, y up) to the pixels of the top-level window
// (top-left origin, rows down, at the display's scale), and filling what a space may touch.
#include <algorithm>

#include "platform/gfx/draw.h"
#include "platform/pm/core/window_table.h"
#include "platform/pm/paint/paint_internal.h"
#include "platform/pm/paint/sys_colors.h"

namespace pm {

namespace {

// A rectangle in top-level coordinates as surface pixels, cut to the surface.
gfx::Rect ToSurface(const BackingStore& store, const RECTL& r) {
  const long long s = store.scale;
  auto clampX = [&](long long v) { return static_cast<int>(std::clamp<long long>(v, 0, store.surface.Width())); };
  auto clampY = [&](long long v) { return static_cast<int>(std::clamp<long long>(v, 0, store.surface.Height())); };
  return gfx::Rect{clampX(r.xLeft * s), clampY((static_cast<long long>(store.cy) - r.yTop) * s),
                   clampX(r.xRight * s), clampY((static_cast<long long>(store.cy) - r.yBottom) * s)};
}

}  // namespace

BackingStore* StoreOf(const PresentationSpace& ps) {
  if (ps.top == 0) return nullptr;
  return EnsureStore(ps.top);
}

std::vector<gfx::Rect> SurfaceRects(const PresentationSpace& ps, const BackingStore& store, const RECTL& rclWindow) {
  std::vector<gfx::Rect> out;
  if (IsEmptyRect(rclWindow)) return out;
  RECTL r = OffsetRect(rclWindow, ps.origin.x, ps.origin.y);
  for (const RECTL& c : ps.clip.Rects()) {
    RECTL part = IntersectRects(r, c);
    if (IsEmptyRect(part)) continue;
    gfx::Rect px = ToSurface(store, part);
    if (!px.Empty()) out.push_back(px);
  }
  return out;
}

std::vector<gfx::Rect> SurfaceClip(const PresentationSpace& ps, const BackingStore& store) {
  std::vector<gfx::Rect> out;
  for (const RECTL& c : ps.clip.Rects()) {
    gfx::Rect px = ToSurface(store, c);
    if (!px.Empty()) out.push_back(px);
  }
  return out;
}

SurfacePt SurfacePoint(const PresentationSpace& ps, const BackingStore& store, LONG x, LONG y) {
  const long long s = store.scale;
  long long sx = (static_cast<long long>(x) + ps.origin.x) * s;
  long long sy = (static_cast<long long>(store.cy) - (static_cast<long long>(y) + ps.origin.y)) * s;
  // Points far off stay far off without overflowing the int arithmetic that follows.
  constexpr long long kFar = 1 << 24;
  return SurfacePt{static_cast<int>(std::clamp(sx, -kFar, kFar)), static_cast<int>(std::clamp(sy, -kFar, kFar))};
}

void FillWindowRect(const PresentationSpace& ps, const RECTL& rclWindow, LONG rgb, bool halftone) {
  BackingStore* store = StoreOf(ps);
  if (store == nullptr) return;
  const gfx::Argb px = gfx::Opaque(static_cast<std::uint32_t>(rgb));
  for (const gfx::Rect& r : SurfaceRects(ps, *store, rclWindow)) {
    for (int y = r.top; y < r.bottom; ++y) {
      gfx::Argb* row = store->surface.Row(y);
      if (!halftone) {
        gfx::FillPixels(row + r.left, r.right - r.left, px);
        continue;
      }
      // Every other pixel, starting where x + y is even.
      for (int x = r.left + ((r.left + y) & 1); x < r.right; x += 2) row[x] = px;
    }
    MarkDirty(*store, r);
  }
}

LONG ResolveColor(const PresentationSpace& ps, LONG clr, LONG fallback) {
  if (clr == CLR_DEFAULT) return fallback;
  if (auto rgb = SystemColor(clr)) return *rgb;
  if (clr < 0) {
    if (auto rgb = IndexColor(clr)) return *rgb;
    return fallback;
  }
  if (!ps.rgbMode) {
    if (auto rgb = IndexColor(clr)) return *rgb;
  }
  // Outside the index range a positive value can only be meant as RGB.
  return clr & 0xFFFFFF;
}

}  // namespace pm
