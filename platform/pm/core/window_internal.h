// Calls shared between the parts of the window system that the public API does not
// offer: position notices, z-order moves, input conversion and the frame's formatting.
#pragma once

#include <string>
#include <string_view>

#include "platform/pm/core/core_api.h"

namespace pm {

// Sends WM_WINDOWPOSCHANGED (new and old SWP, awp flags `fl`) to a window whose position
// record has already been updated; `oldPos` is the record before the change.
void NotifyPosChanged(HWND hwnd, const SWP& oldPos, ULONG fl);

// Moves a window within its parent's z-order (HWND_TOP, HWND_BOTTOM or behind a sibling).
void MoveInZOrder(HWND hwnd, HWND hwndInsertBehind);

// Makes a top-level window a popup (pull-down menu, system menu, drop-down list): it stays
// above every other top-level window, and the display shows it without decoration.
void SetPopup(HWND hwnd, bool popup);

// Sends WM_CONTROL to the window's owner: mp1 = (the window's id, `code`), mp2 = its handle.
// Null without a live window or owner. Controls tell their owner of every change this way.
MRESULT SendControlNotice(HWND hwnd, USHORT code);

// Whether the window and all its ancestors are enabled (it can take input).
bool AcceptsInput(HWND hwnd);

// The host gave the focus to a window not ours: the active window gets WM_ACTIVATE(FALSE)
// and none is active until one of ours is activated again. The focus stays where it was.
void DeactivateActiveWindow();

// Takes one event from the display and queues the messages it makes, waiting at most
// `waitMs` milliseconds for it (0: a poll, Display::kWaitForever: no limit). Returns false
// when nothing was taken; `exhausted` tells that no input will ever come again.
bool PumpInput(ULONG waitMs, bool& exhausted);

// The area of a window that awaits repainting (window coordinates); false when none.
bool QueryInvalidRect(HWND hwnd, RECTL* prcl);

// Appends a message to the queue with the next time stamp.
void PostToQueue(const QMSG& m);

// The in-process clipboard of the anchor block: text (code page 437) that controls cut or
// copy and paste. Setting it also hands the display the desktop's form of the text: UTF-8
// with every byte as its screen glyph, line breaks ("\n", "\r\n") kept as line breaks.
// The second form gives the desktop's text explicitly, for text whose control bytes are
// glyphs and whose lines are separated otherwise. Empty, and setting it does nothing,
// outside WinInitialize..WinTerminate.
// A desktop text of more than kMaxClipboardBytes is refused whole: both forms stay as
// they were and the call returns false (an X server takes no larger property in one
// request, and a clipboard of that size serves nobody). Otherwise it returns true.
inline constexpr size_t kMaxClipboardBytes = size_t{4} << 20;
bool SetClipboardText(std::string_view text);
bool SetClipboardText(std::string_view text, const std::string& hostUtf8);
std::string ClipboardText();

}  // namespace pm
