// The scroll bar class (WC_SCROLLBAR): keeps a position in a range and a thumb
// size, and reports the user's scroll commands to its owner as WM_HSCROLL / WM_VSCROLL.
#pragma once

#include "platform/pm/controls/controls_api.h"
#include "platform/pm/core/window_state.h"

namespace pm {

// The parts of a scroll bar along its axis, for hit testing and paint.
enum class ScrollPart { kNone, kLineBack, kPageBack, kThumb, kPageForward, kLineForward };

// Where the parts lie along the axis, in pixels from the start (the left end of a
// horizontal bar, the top end of a vertical one).
struct ScrollGeometry {
  LONG length = 0;      // Whole length along the axis.
  LONG arrow = 0;       // Length of each arrow button.
  LONG thumbStart = 0;  // Offset of the thumb.
  LONG thumbLength = 0; // Length of the thumb.
};

struct ScrollBarState : WindowState {
  bool vertical = false;       // SBS_VERT.
  SHORT pos = 0;               // Position, always within [first, last].
  SHORT first = 0;             // Range.
  SHORT last = 0;
  USHORT visible = 0;          // Thumb size: visible part ...
  USHORT total = 0;            // ... of the total (0: default thumb).
  ScrollPart pressed = ScrollPart::kNone;  // Part under button 1 while it is held.
  LONG dragOffset = 0;         // Pointer offset inside the thumb when the drag began.
  SHORT trackPos = 0;          // Position the dragged thumb shows.
  USHORT keyCommand = 0;       // Command of a held key, ended by SB_ENDSCROLL on release.
};

// Pure helpers, usable without a window.
ScrollGeometry ComputeScrollGeometry(const ScrollBarState& s, LONG length, LONG thickness);
ScrollPart HitScrollPart(const ScrollGeometry& g, LONG offset);
// The position that puts the thumb's start at `thumbStart`.
SHORT PositionForThumb(const ScrollBarState& s, const ScrollGeometry& g, LONG thumbStart);

MRESULT ScrollBarProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm
