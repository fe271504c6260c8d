// The window system's classic C-style API: the calls, records and constants the
// program uses. Everything behind it is our own; this header is its whole surface, and
// its declarations live by concern in the headers below.
#pragma once

#include "platform/pm/core/core_api.h"
#include "platform/pm/frame/frame_api.h"
#include "platform/pm/controls/controls_api.h"
#include "platform/pm/dialogs/dialogs_api.h"
#include "platform/pm/paint/paint_api.h"
#include "platform/pm/dialogs/file_dialog_api.h"
