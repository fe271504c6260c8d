// A shown child that only moved keeps the pixels that stay valid: they travel within its
// top-level window's pixels, and only the part of it that was not on show before is repainted.
#include <vector>

#include "platform/pm/core/window_table.h"
#include "platform/pm/paint/paint_internal.h"

namespace pm {

namespace {

RECTL RectInParent(const Window& w) { return RECTL{w.x, w.y, w.x + w.cx, w.y + w.cy}; }

// Where a window lies in its top-level window's coordinates.
POINTL OriginInTop(HWND hwnd, HWND top) {
  const POINTL o = ScreenOrigin(hwnd);
  const POINTL t = ScreenOrigin(top);
  return POINTL{o.x - t.x, o.y - t.y};
}

// Region keeps its area exact only while it has few rectangles (past a limit it becomes its
// bounding box). One cut splits each rectangle into at most four, so an area of this many
// rectangles stays exact through one more cut; a valid area must never grow.
constexpr size_t kMaxRectsBeforeCut = 16;

// Cuts `area` (top-level coordinates) to where the child `w` shows with the cuts moved by dx
// and dy: inside every ancestor, without the shown siblings above it or above any ancestor,
// whatever their clip styles, since their pixels lie over it either way. False when the area
// grew too fragmented to stay exact.
bool CutToShown(Region& area, const Window& w, HWND top, LONG dx, LONG dy) {
  const Window* a = &w;
  const Window* parent = Find(w.parent);
  if (parent == nullptr) return false;
  POINTL parentOrigin = OriginInTop(parent->hwnd, top);
  parentOrigin.x += dx;
  parentOrigin.y += dy;
  for (;;) {
    area.Intersect(RECTL{parentOrigin.x, parentOrigin.y, parentOrigin.x + parent->cx, parentOrigin.y + parent->cy});
    for (HWND sibling : parent->children) {
      if (sibling == a->hwnd) break;
      const Window* s = Find(sibling);
      if (s == nullptr || (s->style & WS_VISIBLE) == 0) continue;
      if (area.Rects().size() > kMaxRectsBeforeCut) return false;
      area.Subtract(OffsetRect(RectInParent(*s), parentOrigin.x, parentOrigin.y));
    }
    if (parent->hwnd == top) return true;
    a = parent;
    parent = Find(a->parent);
    if (parent == nullptr) return false;
    parentOrigin = POINTL{parentOrigin.x - a->x, parentOrigin.y - a->y};
  }
}

// Adds the areas that windows of `top`'s tree outside `hwndMoved` and its descendants still
// have to paint (top-level coordinates): their painting may yet cover any pixel there.
void AddPendingOutside(HWND hwnd, HWND hwndMoved, HWND top, Region& pending) {
  if (hwnd == hwndMoved) return;
  const Window* w = Find(hwnd);
  if (w == nullptr || (w->style & WS_VISIBLE) == 0) return;
  const PaintModel* model = Model();
  const UpdateAreas* updates = model != nullptr ? FindUpdates(*model, hwnd) : nullptr;
  if (updates != nullptr && (!updates->invalid.Empty() || !updates->handedOut.Empty())) {
    const POINTL o = OriginInTop(hwnd, top);
    Region area = updates->invalid;
    area.Add(updates->handedOut);
    area.Offset(o.x, o.y);
    pending.Add(area);
  }
  for (HWND child : w->children) AddPendingOutside(child, hwndMoved, top, pending);
}

// A block of surface pixels taken out before any is written, so that source and target may
// overlap.
struct PixelBlock {
  gfx::Rect target;               // Where the pixels go.
  std::vector<gfx::Argb> pixels;  // Row after row, target.Width() per row.
};

gfx::Rect ToSurface(const BackingStore& store, const RECTL& r) {
  const int s = store.scale;
  return gfx::Rect{static_cast<int>(r.xLeft) * s, static_cast<int>(store.cy - r.yTop) * s,
                   static_cast<int>(r.xRight) * s, static_cast<int>(store.cy - r.yBottom) * s};
}

// Copies the parts of `valid` (top-level coordinates, where the child now is) from where
// they were, dx and dy back, and marks them changed.
void CopyWithin(BackingStore& store, const Region& valid, LONG dx, LONG dy) {
  const gfx::Rect bounds = store.surface.Bounds();
  std::vector<PixelBlock> blocks;
  for (const RECTL& r : valid.Rects()) {
    const gfx::Rect target = gfx::Intersect(ToSurface(store, r), bounds);
    const gfx::Rect source = gfx::Intersect(ToSurface(store, OffsetRect(r, -dx, -dy)), bounds);
    if (target.Empty() || source.Width() != target.Width() || source.Height() != target.Height()) continue;
    PixelBlock block{target, {}};
    block.pixels.reserve(static_cast<size_t>(target.Width()) * static_cast<size_t>(target.Height()));
    for (int y = source.top; y < source.bottom; ++y) {
      const gfx::Argb* row = store.surface.Row(y);
      block.pixels.insert(block.pixels.end(), row + source.left, row + source.right);
    }
    blocks.push_back(std::move(block));
  }
  for (const PixelBlock& block : blocks) {
    const int cx = block.target.Width();
    for (int y = block.target.top; y < block.target.bottom; ++y) {
      const gfx::Argb* from = block.pixels.data() + static_cast<size_t>(y - block.target.top) * cx;
      std::copy(from, from + cx, store.surface.Row(y) + block.target.left);
    }
    MarkDirty(store, block.target);
  }
}

}  // namespace

bool RepaintMovedChild(HWND hwnd, const RECTL& rclOld) {
  const Window* w = Find(hwnd);
  if (w == nullptr || IsTopLevel(hwnd)) return false;
  const HWND top = TopLevelOf(hwnd);
  BackingStore* store = top != 0 ? EnsureStore(top) : nullptr;
  if (store == nullptr) return false;
  const LONG dx = w->x - rclOld.xLeft;
  const LONG dy = w->y - rclOld.yBottom;
  // Halftone text and dotted lines alternate with the parity of the surface pixel: pixels
  // moved by an odd number of surface pixels would show the pattern out of step.
  if (((static_cast<long long>(dx) + dy) * store->scale) % 2 != 0) return false;

  // Valid after the move: where the child shows now and showed before (the same cuts, moved
  // with it), less what any other window has yet to paint there. A child's own invalid
  // areas, and its descendants', are in their own coordinates and travel with it.
  const POINTL o = OriginInTop(hwnd, top);
  Region shown(RECTL{o.x, o.y, o.x + w->cx, o.y + w->cy});
  if (!CutToShown(shown, *w, top, 0, 0)) return false;
  Region valid = shown;
  if (!CutToShown(valid, *w, top, dx, dy)) return false;
  Region pending;
  AddPendingOutside(top, hwnd, top, pending);
  for (const RECTL& r : pending.Rects()) {
    if (valid.Rects().size() > kMaxRectsBeforeCut) return false;
    valid.Subtract(r);
  }
  CopyWithin(*store, valid, dx, dy);

  // What shows now and was not valid is painted as after any change (the child's hidden
  // parts are painted when something uncovers them). This area may only grow, which
  // repaints more, never less.
  Region rest = shown;
  for (const RECTL& r : valid.Rects()) rest.Subtract(r);
  rest.Offset(-o.x, -o.y);
  if (!rest.Empty()) InvalidateArea(hwnd, rest, true);
  return true;
}

}  // namespace pm
