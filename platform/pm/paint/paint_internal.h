// Calls between the window system's core and its paint model: invalidation that follows
// window changes, WM_PAINT scheduling, pixels of top-level windows and the notices a display
// gets about them.
#pragma once

#include "platform/gfx/surface.h"
#include "platform/pm/paint/presentation_space.h"
#include "platform/pm/paint/region.h"

namespace pm {

struct Window;

// --- Invalidation (invalidation.cpp) --------------------------------------------------------
// Adds `area` (window coordinates) to a shown window's invalid area, clipped to the window.
// Children inside it are invalidated too when `includeChildren` is set or the window does not
// clip its children (its painting covers theirs); siblings above it in the overlap when it
// does not clip its siblings. The desktop keeps no pixels and records nothing itself.
void InvalidateArea(HWND hwnd, const Region& area, bool includeChildren);
// A shown child left `rclOld` (parent coordinates) for `rclNew` (empty when it is hidden or
// gone): the uncovered part is repainted in the parent and in the siblings below it.
void InvalidateUncovered(HWND hwnd, const RECTL& rclOld, const RECTL& rclNew);
// A shown child that only moved from `rclOld` (parent coordinates) to where it is now: the
// pixels of it that showed before and show now travel within its top-level window's pixels,
// and only the rest of it is invalidated (child_move.cpp). False, having done nothing, when
// the move cannot keep pixels (no pixels yet, a halftone pattern that would fall out of step,
// an area too fragmented to keep exact): the caller then repaints the child whole.
bool RepaintMovedChild(HWND hwnd, const RECTL& rclOld);
// A child moved in its parent's z-order: the siblings it overlaps repaint the overlap.
void InvalidateOverlappingSiblings(HWND hwnd);
// The window's invalid area (window coordinates), empty for a dead handle.
Region QueryInvalidArea(HWND hwnd);
// The next window, parents before children and lower siblings before higher ones, that is
// shown and has an invalid area; within `hwndFilter` and its descendants unless 0.
HWND NextWindowToPaint(HWND hwndFilter);
// Moves a window's invalid area to the one its coming WM_PAINT paints, so that the window
// is not offered again if it never calls WinBeginPaint.
void HandOutPaint(HWND hwnd);

// --- Top-level windows (top_level.cpp) ------------------------------------------------------
// Tells the display where a top-level window stands, and drops or remakes its pixels.
void TopLevelChangedNotice(HWND hwnd);
void TopLevelDestroyedNotice(HWND hwnd);
// Shows the display every top-level window whose pixels changed since last time.
void PresentChanges();
// Sends WM_PAINT to every window of hwnd's tree that needs it, in paint order.
void PaintTree(HWND hwnd);
// The pixels of a shown top-level window, made for its current size; null otherwise.
BackingStore* EnsureStore(HWND top);
// Whether the window is kept above all non-popup top-level windows.
bool IsPopup(HWND hwnd);

// The space behind a handle, or null.
PresentationSpace* FindSpace(HPS hps);

// --- Drawing (raster.cpp) -------------------------------------------------------------------
// The pixels a space draws into, or null (no top-level window, or it has no size).
BackingStore* StoreOf(const PresentationSpace& ps);
// Surface rectangles of a window rectangle of a space, clipped to the space.
std::vector<gfx::Rect> SurfaceRects(const PresentationSpace& ps, const BackingStore& store, const RECTL& rclWindow);
// The surface clip of a space as a whole.
std::vector<gfx::Rect> SurfaceClip(const PresentationSpace& ps, const BackingStore& store);
// Fills a window rectangle with an RGB colour; with `halftone` every other pixel only.
void FillWindowRect(const PresentationSpace& ps, const RECTL& rclWindow, LONG rgb, bool halftone = false);
// The surface point of a window point (the top-left corner of the pixel above-right of it).
struct SurfacePt {
  int x = 0;
  int y = 0;
};
SurfacePt SurfacePoint(const PresentationSpace& ps, const BackingStore& store, LONG x, LONG y);
// The RGB value a colour of the space stands for; `fallback` for CLR_DEFAULT.
LONG ResolveColor(const PresentationSpace& ps, LONG clr, LONG fallback);

}  // namespace pm
