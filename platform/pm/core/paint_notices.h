// The calls the core makes into the paint model when windows change. They are declared
// here and defined by the paint floor, so that the core names no paint type.
#pragma once

#include "platform/pm/core/core_api.h"

namespace pm {

// Adds `rcl` (window coordinates) to a shown window's update area, clipped to the window;
// its children too when `includeChildren` is set or the window does not clip them.
void InvalidateWindowRect(HWND hwnd, const RECTL& rcl, bool includeChildren);
// WinInvalidateRect of the whole window with its children: recorded, and the display told.
void InvalidateWholeWindow(HWND hwnd);
// A shown child left `rclOld` (parent coordinates) for `rclNew` (empty when it is hidden or
// gone): the uncovered part is repainted in the parent and in the siblings below it.
void InvalidateUncovered(HWND hwnd, const RECTL& rclOld, const RECTL& rclNew);
// A shown child that only moved from `rclOld` (parent coordinates) to where it is now: the
// pixels of it that showed before and show now travel within its top-level window's pixels,
// and only the rest of it is invalidated (paint/child_move.cpp). False, having done nothing,
// when the move cannot keep pixels (no pixels yet, a halftone pattern that would fall out of
// step, an area too fragmented to keep exact): the caller then repaints the child whole.
bool RepaintMovedChild(HWND hwnd, const RECTL& rclOld);
// A child moved in its parent's z-order: the siblings it overlaps repaint the overlap.
void InvalidateOverlappingSiblings(HWND hwnd);
// The next window, parents before children and lower siblings before higher ones, that is
// shown and has an update area; within `hwndFilter` and its descendants unless 0.
HWND NextWindowToPaint(HWND hwndFilter);
// Moves a window's update area to the one its coming WM_PAINT paints, so that the window
// is not offered again if it never calls WinBeginPaint.
void HandOutPaint(HWND hwnd);
// Takes the window's whole update area as painted, as a WM_PAINT that draws nothing does.
void ValidateWholeWindow(HWND hwnd);

// Tells the display where a top-level window stands, and drops or remakes its pixels.
void TopLevelChangedNotice(HWND hwnd);
void TopLevelDestroyedNotice(HWND hwnd);
// Shows the display every top-level window whose pixels changed since last time.
void PresentChanges();

}  // namespace pm
