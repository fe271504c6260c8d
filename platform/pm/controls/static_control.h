// The static class (WC_STATIC): text, group box and icon controls. They take no
// input; an icon control shows a pointer handle that SM_SETHANDLE can replace.
#pragma once

#include "platform/pm/controls/controls_api.h"
#include "platform/pm/core/window_state.h"

namespace pm {

struct StaticState : WindowState {
  ULONG kind = 0;              // SS_TEXT, SS_GROUPBOX or SS_ICON (low byte of the style).
  ULONG textFlags = 0;         // DT_* alignment bits of a text control, for paint.
  HPOINTER hptr = NULLHANDLE;  // The icon shown by an icon control.
  bool ownsIcon = false;       // hptr was loaded from the window text and is released with the control.
};

MRESULT StaticProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// The resource id named by an icon control's text ("#1" names 1), or 0.
ULONG IconIdFromText(const char* text);

}  // namespace pm
