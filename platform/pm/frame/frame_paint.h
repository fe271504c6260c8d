// How a frame and its title row look: border, background, title bar in the active or
// inactive colours with the title centred, system menu and min/max buttons; and the pointer
// shape over a sizing border.
#pragma once

#include "platform/pm/pm_api.h"

namespace pm {

// WM_PAINT handlers of the frame and of its title row's controls.
void PaintFrame(HWND hwnd);
void PaintTitleBar(HWND hwnd);
void PaintSysMenuButton(HWND hwnd);
void PaintMinMaxButtons(HWND hwnd);

// Where a point of a frame (window coordinates) lies on its sizing border: the system
// pointer for sizing that way (SPTR_SIZEWE, SPTR_SIZENS, SPTR_SIZENWSE, SPTR_SIZENESW), or 0
// inside the border or for a frame that cannot be sized.
LONG SizingPointerAt(HWND hwnd, POINTL pt);

// Whether the frame containing `hwnd` belongs to the active top-level window.
bool FrameIsActive(HWND hwnd);

}  // namespace pm
