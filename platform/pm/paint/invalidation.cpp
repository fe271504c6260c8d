// Invalid areas: what each window must repaint after it was invalidated, shown, moved,
// sized, uncovered or restacked; WinInvalidateRect, WinUpdateWindow and the order in which
// windows are painted (parents first, lower siblings before higher ones).
#include <algorithm>

#include "platform/pm/core/window_internal.h"
#include "platform/pm/core/window_table.h"
#include "platform/pm/paint/paint_internal.h"

namespace pm {

namespace {

RECTL WholeOf(const Window& w) { return RECTL{0, 0, w.cx, w.cy}; }
RECTL RectInParent(const Window& w) { return RECTL{w.x, w.y, w.x + w.cx, w.y + w.cy}; }

bool Shown(HWND hwnd) { return hwnd == HWND_DESKTOP || WinIsWindowVisible(hwnd) != FALSE; }

// The part of `area` (parent coordinates) over a child, in the child's coordinates.
Region PartOver(const Region& area, const Window& child) {
  Region part = area;
  part.Intersect(RectInParent(child));
  part.Offset(-child.x, -child.y);
  return part;
}

// Records `area` in the window and passes it on to the windows whose pixels it covers.
// `fromParent`: the parent is spreading its own area, which already reaches the siblings.
void Spread(HWND hwnd, Region area, bool includeChildren, bool fromParent) {
  Window* w = Find(hwnd);
  if (w == nullptr || w->destroying) return;
  area.Intersect(WholeOf(*w));
  if (area.Empty()) return;
  const bool desktop = hwnd == HWND_DESKTOP;
  if (!desktop) {
    if (PaintModel* model = Model()) UpdatesOf(*model, hwnd).invalid.Add(area);
  }
  // The desktop draws nothing: each top-level window has pixels of its own.
  const bool clipsChildren = desktop || (w->style & WS_CLIPCHILDREN) != 0;
  if (includeChildren || !clipsChildren) {
    std::vector<HWND> kids = w->children;
    for (HWND child : kids) {
      Window* c = Find(child);
      if (c == nullptr || (c->style & WS_VISIBLE) == 0) continue;
      Spread(child, PartOver(area, *c), includeChildren, true);
    }
  }
  if (fromParent || desktop || (w->style & WS_CLIPSIBLINGS) != 0) return;
  Window* parent = Find(w->parent);
  if (parent == nullptr || parent->hwnd == HWND_DESKTOP) return;
  // A window that does not clip its siblings paints over those above it.
  Region inParent = area;
  inParent.Offset(w->x, w->y);
  std::vector<HWND> above(parent->children.begin(),
                          std::find(parent->children.begin(), parent->children.end(), hwnd));
  for (HWND sibling : above) {
    Window* s = Find(sibling);
    if (s == nullptr || (s->style & WS_VISIBLE) == 0) continue;
    Spread(sibling, PartOver(inParent, *s), true, true);
  }
}

// Appends the windows of a tree that await painting, in paint order.
void CollectPaintOrder(const PaintModel& model, HWND hwnd, HWND hwndFilter, bool inFilter, std::vector<HWND>& out,
                       size_t limit) {
  Window* w = Find(hwnd);
  if (w == nullptr || out.size() >= limit) return;
  if (hwnd != HWND_DESKTOP && ((w->style & WS_VISIBLE) == 0 || w->destroying)) return;
  inFilter = inFilter || hwnd == hwndFilter;
  if (inFilter) {
    const UpdateAreas* updates = FindUpdates(model, hwnd);
    if (updates != nullptr && !updates->invalid.Empty()) out.push_back(hwnd);
  }
  // Lower siblings first: a higher one that overlaps paints last and stays on top.
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
    CollectPaintOrder(model, *it, hwndFilter, inFilter, out, limit);
  }
}

}  // namespace

void InvalidateArea(HWND hwnd, const Region& area, bool includeChildren) {
  if (!Shown(hwnd)) return;  // A hidden window has nothing on screen to repair.
  Spread(hwnd, area, includeChildren, false);
}

void InvalidateUncovered(HWND hwnd, const RECTL& rclOld, const RECTL& rclNew) {
  Window* w = Find(hwnd);
  if (w == nullptr) return;
  Window* parent = Find(w->parent);
  // Top-level windows keep their pixels apart: uncovering one shows the host's own desktop.
  if (parent == nullptr || parent->hwnd == HWND_DESKTOP || !Shown(parent->hwnd)) return;
  Region uncovered(rclOld);
  uncovered.Subtract(rclNew);
  if (uncovered.Empty()) return;
  Spread(parent->hwnd, uncovered, false, true);
  // The siblings below show through where the window was.
  auto& kids = parent->children;
  auto me = std::find(kids.begin(), kids.end(), hwnd);
  std::vector<HWND> below(me == kids.end() ? kids.begin() : me + 1, kids.end());
  for (HWND sibling : below) {
    Window* s = Find(sibling);
    if (s == nullptr || (s->style & WS_VISIBLE) == 0) continue;
    Spread(sibling, PartOver(uncovered, *s), true, true);
  }
}

void InvalidateOverlappingSiblings(HWND hwnd) {
  Window* w = Find(hwnd);
  Window* parent = w != nullptr ? Find(w->parent) : nullptr;
  if (parent == nullptr || !Shown(hwnd)) return;
  Region mine(RectInParent(*w));
  std::vector<HWND> kids = parent->children;
  for (HWND sibling : kids) {
    Window* s = Find(sibling);
    if (s == nullptr || sibling == hwnd || (s->style & WS_VISIBLE) == 0) continue;
    Spread(sibling, PartOver(mine, *s), true, true);
  }
}

Region QueryInvalidArea(HWND hwnd) {
  PaintModel* model = Model();
  const UpdateAreas* updates = Find(hwnd) != nullptr && model != nullptr ? FindUpdates(*model, hwnd) : nullptr;
  return updates == nullptr ? Region{} : updates->invalid;
}

bool QueryInvalidRect(HWND hwnd, RECTL* prcl) {
  PaintModel* model = Model();
  const UpdateAreas* updates = Find(hwnd) != nullptr && model != nullptr ? FindUpdates(*model, hwnd) : nullptr;
  if (updates == nullptr || updates->invalid.Empty()) return false;
  if (prcl != nullptr) *prcl = updates->invalid.Bounds();
  return true;
}

HWND NextWindowToPaint(HWND hwndFilter) {
  PaintModel* model = Model();
  if (model == nullptr) return 0;
  std::vector<HWND> order;
  CollectPaintOrder(*model, HWND_DESKTOP, hwndFilter, hwndFilter == 0, order, 1);
  return order.empty() ? 0 : order.front();
}

void HandOutPaint(HWND hwnd) {
  PaintModel* model = Model();
  if (model == nullptr || Find(hwnd) == nullptr) return;
  UpdateAreas& updates = UpdatesOf(*model, hwnd);
  updates.handedOut.Add(updates.invalid);
  updates.invalid.Clear();
}

void InvalidateWindowRect(HWND hwnd, const RECTL& rcl, bool includeChildren) {
  InvalidateArea(hwnd, Region(rcl), includeChildren);
}

void InvalidateWholeWindow(HWND hwnd) { WinInvalidateRect(hwnd, nullptr, TRUE); }

void PaintTree(HWND hwnd) {
  // One window at a time: a paint may invalidate or destroy others, so the order is asked
  // anew after each. A window that keeps invalidating itself is painted once per round.
  std::vector<HWND> done;
  for (;;) {
    PaintModel* model = Model();
    if (model == nullptr) return;
    std::vector<HWND> order;
    CollectPaintOrder(*model, hwnd, hwnd, true, order, SIZE_MAX);
    auto next = std::find_if(order.begin(), order.end(),
                             [&](HWND h) { return std::find(done.begin(), done.end(), h) == done.end(); });
    if (next == order.end()) return;
    HWND target = *next;
    done.push_back(target);
    HandOutPaint(target);
    WinSendMsg(target, WM_PAINT, MPVOID, MPVOID);
  }
}

}  // namespace pm

using namespace pm;

BOOL WinInvalidateRect(HWND hwnd, const RECTL* prcl, BOOL fIncludeChildren) {
  if (hwnd == 0) hwnd = HWND_DESKTOP;
  Window* w = Find(hwnd);
  if (w == nullptr) return FALSE;
  // Only recorded: painting happens later, never inside the call that changed something.
  RECTL area = prcl != nullptr ? *prcl : WholeOf(*w);
  InvalidateArea(hwnd, Region(area), fIncludeChildren != FALSE);
  if (AnchorBlock* ab = Anchor(); ab != nullptr && ab->display && Shown(hwnd)) {
    POINTL o = ScreenOrigin(hwnd);
    ab->display->Invalidated(hwnd, OffsetRect(area, o.x, o.y));
  }
  return TRUE;
}

BOOL WinUpdateWindow(HWND hwnd) {
  if (Find(hwnd) == nullptr) return FALSE;
  // A window that cannot be seen, itself or through a hidden ancestor, keeps its update
  // area until it is shown.
  if (!Shown(hwnd)) return TRUE;
  // The window and then its descendants that await repainting get WM_PAINT now. Each area
  // is handed to its window before the message, so a procedure that draws nothing is not
  // asked again.
  PaintTree(hwnd);
  PresentChanges();
  return TRUE;
}
