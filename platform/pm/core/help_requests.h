// Help requests: a help push button or the help key asks for help in a window. Until a
// help manager takes them through the hook, the window system records them for inspection.
#pragma once

#include <functional>
#include <vector>

#include "platform/pm/core/core_api.h"

namespace pm {

struct HelpRequest {
  HWND hwndWindow;   // The top-level window (frame or dialog) the request is made in.
  HWND hwndFocus;    // The focus window at the time of the request, 0 for none.
  USHORT idFocus;    // Its window id; 0 when there is no focus window.
  USHORT idSource;   // Window id of the help push button; 0 for the help key.
  USHORT usSource;   // CMDSRC_PUSHBUTTON for a button, CMDSRC_ACCELERATOR for the key.
  USHORT usSysCommand;  // SC_HELPINDEX or SC_HELPEXTENDED for those commands; 0 otherwise.
};

// Takes a help request; returns TRUE when it was answered. A help manager installs one.
using HelpHook = std::function<BOOL(const HelpRequest&)>;

// Sets (or, with an empty hook, removes) the hook of the running anchor block.
void SetHelpHook(HelpHook hook);

// The requests that arrived while no hook was set, oldest first.
const std::vector<HelpRequest>& RecordedHelpRequests();

// Passes a request to the hook, or records it. Called by the default processing of WM_HELP.
BOOL RequestHelp(const HelpRequest& request);

}  // namespace pm
