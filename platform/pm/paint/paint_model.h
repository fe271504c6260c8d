// The paint floor's state per anchor block: the pixels of top-level windows, the
// presentation spaces handed out and the update areas of each window, by handle.
#pragma once

#include <unordered_map>

#include "platform/pm/core/window_table.h"
#include "platform/pm/paint/backing_store.h"
#include "platform/pm/paint/presentation_space.h"
#include "platform/pm/paint/region.h"

namespace pm {

// What a window has to repaint.
struct UpdateAreas {
  Region invalid;    // Area awaiting repainting, window coordinates.
  Region handedOut;  // Area of a WM_PAINT taken off the queue, until WinBeginPaint.
};

struct PaintModel final : AnchorPart {
  // A window left the table: its presentation spaces stay valid handles but draw nothing
  // more, and its update areas are dropped.
  void WindowRemoved(HWND hwnd) override;

  BackingStores backings;    // Pixels of each visible top-level window.
  PresentationSpaces spaces; // Presentation spaces handed out and not yet released.
  // Update areas of the windows that were invalidated since they were made; a window that
  // never was has no entry, and a window leaving the table loses its entry.
  std::unordered_map<HWND, UpdateAreas> updates;
};

// The paint model of the current anchor block; null outside WinInitialize..WinTerminate.
PaintModel* Model();

// A window's update areas, made empty on first use.
UpdateAreas& UpdatesOf(PaintModel& model, HWND hwnd);
// A window's update areas, or null when it has none recorded.
const UpdateAreas* FindUpdates(const PaintModel& model, HWND hwnd);

}  // namespace pm
