// How a frame and its title row look: border, background, title bar in the active or
// inactive colours with the title centred, system menu and min/max buttons; and the pointer
// shape over a sizing border.
#pragma once

#include "platform/pm/controls/controls_api.h"
#include "platform/pm/core/display.h"
#include "platform/pm/frame/frame_api.h"

namespace pm {

// WM_PAINT handlers of the frame and of its title row's controls.
void PaintFrame(HWND hwnd);
void PaintTitleBar(HWND hwnd);
void PaintSysMenuButton(HWND hwnd);
void PaintMinMaxButtons(HWND hwnd);

// The edges a press on a frame's sizing border moves (window coordinates; near a corner, both
// edges of it); 0 inside the border or for a frame that cannot be sized now.
inline constexpr ULONG kEdgeLeft = 1;
inline constexpr ULONG kEdgeRight = 2;
inline constexpr ULONG kEdgeBottom = 4;
inline constexpr ULONG kEdgeTop = 8;
ULONG SizingEdgesAt(HWND hwnd, POINTL pt);

// The part of a frame at a window point: its sizing edges as SizingEdgesAt gives them, else
// its title bar where that is; kNormal for a disabled frame, which takes no mouse input.
FramePart FramePartOf(HWND hwnd, POINTL pt);

// The system pointer for sizing those edges (SPTR_SIZEWE, SPTR_SIZENS, SPTR_SIZENWSE,
// SPTR_SIZENESW), or 0 for none.
LONG SizingPointerFor(ULONG edges);

// Whether the frame containing `hwnd` belongs to the active top-level window.
bool FrameIsActive(HWND hwnd);

}  // namespace pm
