// What the core asks of the floors above it about their window classes and modal loops. Each
// floor fills its part when WinInitialize registers it; a hook left empty means plain windows.
#pragma once

#include "platform/pm/core/core_api.h"
#include "platform/pm/core/display.h"

namespace pm {

struct ClassHooks {
  // The wheel turned `notches` (positive: away from the user) over `target`, a window that
  // takes input: the floor that owns scroll bars turns it into its owner's line commands,
  // queued with the screen point `pt`. Null: the wheel does nothing.
  void (*wheel)(HWND target, LONG notches, POINTL pt) = nullptr;
  // The window of a top-level window that takes a file dropped on it (a frame's client), or
  // 0 for the top-level window itself. Null: always the top-level window.
  HWND (*dropTarget)(HWND top) = nullptr;
  // A top-level window became active or stopped being active: its decoration (a frame's
  // title bar) repaints. Null: nothing repaints beyond the window's own messages.
  void (*activationChanged)(HWND top) = nullptr;
  // The icon a top-level window shows the desktop (a frame's WM_SETICON), or 0.
  // Null: no window has an icon.
  HPOINTER (*iconOf)(HWND top) = nullptr;
  // The part of a frame at a window point, for FramePartAt. Null: every point is kNormal.
  FramePart (*framePartAt)(HWND hwnd, POINTL pt) = nullptr;
  // The window of the innermost modal loop in progress whose window still lives, or 0: a
  // host focus on a window that takes no input (the loop's disabled owner) activates it
  // instead. Null: no window is ever modal.
  HWND (*modalWindow)() = nullptr;
};

// The hooks of the current anchor block, to fill in while registering classes; null outside
// WinInitialize..WinTerminate.
ClassHooks* CurrentClassHooks();

// Registers the predefined frame classes (frame, title bar, system menu, min/max buttons)
// and the frame floor's hooks. WinInitialize calls it once per anchor block.
void RegisterFrameClasses(HAB hab);

// Registers the dialog floor's hooks (the modal window). WinInitialize calls it once per
// anchor block.
void RegisterDialogHooks(HAB hab);

}  // namespace pm
