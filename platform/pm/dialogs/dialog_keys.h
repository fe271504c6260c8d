// The default dialog procedure and its keyboard interface: Tab and arrow navigation,
// mnemonics, Enter on the default or focused push button, Esc as DID_CANCEL.
#pragma once

#include "platform/pm/controls/controls_api.h"
#include "platform/pm/dialogs/dialogs_api.h"
#include "platform/pm/dialogs/file_dialog_api.h"
#include "platform/pm/frame/frame_api.h"

namespace pm {

// Whether a control can take the focus from the keyboard: visible itself and enabled.
bool CanTakeFocus(HWND hwnd);

// Whether a window is a push button (not a check box or radio button).
bool IsPushButton(HWND hwnd);

// The control a dialog gives the focus when its procedure leaves the choice to it.
HWND InitialFocus(HWND hwndDlg);

}  // namespace pm
