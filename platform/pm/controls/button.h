// The button class (WC_BUTTON): push buttons (default and help buttons), check boxes
// and radio buttons. Pressed by mouse, by Space, or by BM_CLICK; tells its owner what happened.
#pragma once

#include "platform/pm/controls/controls_api.h"
#include "platform/pm/core/window_state.h"

namespace pm {

struct ButtonState : WindowState {
  ULONG kind = 0;                // BS_PUSHBUTTON ... BS_AUTORADIOBUTTON (low bits of the style).
  bool isDefault = false;        // Default push button: drawn with a heavy border, pressed by Enter.
  bool isHelp = false;           // BS_HELP: pressing makes a help request instead of a command.
  bool hilite = false;           // Drawn pressed in (mouse held inside, or Space held).
  bool mouseDown = false;        // Button 1 went down on the button and is not yet released.
  bool spaceDown = false;        // Space went down while the button had the focus.
  USHORT check = 0;              // Check state of a check box or radio button: 0 unchecked, 1 checked.
};

MRESULT ButtonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm
