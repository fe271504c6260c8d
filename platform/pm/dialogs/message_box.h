// WinMessageBox: a modal frame with the text line by line, an icon, and push buttons, sized
// from its text. The alarms it sounds are recorded by core/alarms.h.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pm/controls/controls_api.h"
#include "platform/pm/core/alarms.h"
#include "platform/pm/dialogs/dialogs_api.h"
#include "platform/pm/dialogs/file_dialog_api.h"
#include "platform/pm/frame/frame_api.h"

namespace pm {

// What a running message box shows; its frame's QWL_USER word points here while it runs.
struct MessageBoxInfo {
  ULONG flStyle = 0;               // MB_* style as given.
  std::vector<std::string> lines;  // The text split at line breaks.
  std::vector<ULONG> buttons;      // MBID_* of the buttons, left to right.
};

// Window ids of the parts of a message box.
inline constexpr ULONG kMsgBoxIconId = 0x0100;
inline constexpr ULONG kMsgBoxFirstLineId = 0x0200;  // One static text per line, counting up.

// The text split at "\n" (a "\r\n" counts once); a trailing line break adds no empty line.
std::vector<std::string> SplitLines(const char* text);

// Lines that do not fit broken into pieces that do, each as long as possible: at the last
// blank within the piece where there is one (the blank is dropped), else hard (at least one
// character a piece). `fits` tells whether a piece fits; it must hold for every shorter prefix too.
std::vector<std::string> WrapLines(const std::vector<std::string>& lines,
                                   const std::function<bool(std::string_view)>& fits);
// The same with a limit in characters.
std::vector<std::string> WrapLines(const std::vector<std::string>& lines, size_t maxChars);

// The system icon a message box style asks for (SPTR_ICON*), or 0 for none.
LONG MessageBoxIcon(ULONG flStyle);

}  // namespace pm
