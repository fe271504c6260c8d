// The frame window class (WC_FRAME): frame controls made from FCF_* flags, formatting of
// those controls and the client, border size, frame rectangle arithmetic, system commands.
#pragma once

#include "platform/pm/controls/controls_api.h"
#include "platform/pm/frame/frame_api.h"
#include "platform/pm/core/window_state.h"

namespace pm {

// Sizes of the parts a frame puts around its client, in pixels.
struct FrameParts {
  LONG borderX = 0;  // Border width at the left and right.
  LONG borderY = 0;  // Border height at the bottom and top.
  LONG top = 0;      // Title bar row and menu above the client.
  LONG bottom = 0;   // Horizontal scroll bar below the client.
  LONG right = 0;    // Vertical scroll bar right of the client.
};

// The frame rectangle around a client rectangle, and the client rectangle inside a frame
// rectangle; both in the same coordinates and exact inverses of each other.
RECTL ClientToFrame(const RECTL& client, const FrameParts& parts);
RECTL FrameToClient(const RECTL& frame, const FrameParts& parts);

// The border a frame style asks for: size border, dialog border, thin border or none.
POINTL BorderForStyle(ULONG flStyle);

// What the frame keeps per window.
struct FrameState : WindowState {
  ULONG flCreateFlags = 0;  // FCF_* flags it was created with.
  HPOINTER hIcon = 0;       // Set by WM_SETICON, answered to WM_QUERYICON.
  HPOINTER ownIcon = 0;     // The icon FCF_ICON loaded: the frame's own, released when
                            // replaced or with the frame. Icons given by WM_SETICON stay the giver's.
  USHORT tracking = 0;      // SC_MOVE or SC_SIZE while the keyboard moves or sizes the frame.
  SWP trackStart{};         // The frame's place when tracking began, restored by Esc.
  bool trackEnding = false; // Enter or Esc is down: tracking ends with its release.
  ULONG dragEdges = 0;      // kEdge* of the sizing border being dragged with the mouse, 0: none.
  POINTL dragStart{};       // Pointer at the press, screen coordinates.
  SWP dragFrom{};           // The frame's place at the press.
};

// Pixels one arrow key moves or sizes a frame while tracking.
inline constexpr LONG kTrackStep = 8;

// The class procedure of WC_FRAME. Dialogs call it as their default processing too.
MRESULT FrameWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm
