// Start-up of the program: the main frame with the main dialog as its client, and the
// program's entry with its message loop and orderly end.
#pragma once

#include "platform/pm/pm_api.h"

// Creates the invisible main frame of size zero, loads the main dialog into it with
// pCreateParams as creation record (the dialog then sizes and places the frame) and
// shows it. The owner is hwndOwner, or its parent when hwndOwner is a frame's client.
// Returns the frame, or 0 when it could not be created.
HWND CreateMainFrame(HWND hwndOwner, PVOID pCreateParams);
