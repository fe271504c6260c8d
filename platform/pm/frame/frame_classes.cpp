// Registration of the predefined frame classes with the window system, and the answers
// the core's input and focus code asks of frames through its class hooks.
#include "platform/pm/core/class_hooks.h"
#include "platform/pm/frame/frame.h"
#include "platform/pm/frame/frame_paint.h"
#include "platform/pm/frame/title_bar.h"

namespace pm {

namespace {

// A file dropped on a frame goes to its client, when it has one.
HWND FrameDropTarget(HWND top) { return WinWindowFromID(top, FID_CLIENT); }

// Title bars change colour with activation.
void RepaintTitleBar(HWND frame) {
  if (HWND title = WinWindowFromID(frame, FID_TITLEBAR)) WinInvalidateRect(title, nullptr, FALSE);
}

// The icon a frame was given, for the desktop to show with its window.
HPOINTER FrameIcon(HWND top) {
  const FrameState* frame = StateOf<FrameState>(top);
  return frame == nullptr ? 0 : frame->hIcon;
}

}  // namespace

void RegisterFrameClasses(HAB hab) {
  struct Entry {
    const char* name;
    PFNWP proc;
  };
  const Entry classes[] = {
      {WC_FRAME, FrameWndProc},
      {WC_TITLEBAR, TitleBarWndProc},
      {kSysMenuClass, SysMenuWndProc},
      {kMinMaxClass, MinMaxWndProc},
  };
  for (const Entry& e : classes) WinRegisterClass(hab, e.name, e.proc, 0, 0);
  if (ClassHooks* hooks = CurrentClassHooks()) {
    hooks->dropTarget = FrameDropTarget;
    hooks->activationChanged = RepaintTitleBar;
    hooks->iconOf = FrameIcon;
    hooks->framePartAt = FramePartOf;
  }
}

}  // namespace pm
