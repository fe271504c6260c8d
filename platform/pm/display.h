// The window system's view of a display: screen size, input events, and notices of
// what changed on screen. One backend (headless for tests, a real screen later) implements it.
#pragma once

#include <functional>
#include <memory>

#include "platform/pm/pm_api.h"

namespace pm {

// One event of the input devices. Mouse points are screen coordinates with the
// origin at the lower-left corner and y growing upward, like every window position.
struct InputEvent {
  enum class Type { KeyDown, KeyUp, ButtonDown, ButtonUp, MouseMove };
  Type type = Type::KeyDown;
  USHORT vk = 0;         // Virtual key (VK_*), 0 for a plain character key.
  USHORT ch = 0;         // Character the key produces (code page 437), 0 for none.
  USHORT modifiers = 0;  // KC_SHIFT, KC_CTRL and KC_ALT held with the key.
  UCHAR scan = 0;        // Hardware scan code, 0 when unknown.
  USHORT button = 1;     // Mouse button 1 or 2.
  USHORT clicks = 1;     // 2 for the press that completes a double click.
  POINTL pt{};           // Screen point of a mouse event.
};

// What a display answers when asked for the next input event.
enum class InputStatus {
  kEvent,      // An event was delivered.
  kNone,       // Nothing now (only for a poll); more may come later.
  kExhausted,  // No event will ever come again: a scripted input ran dry.
};
// With the queue empty and input exhausted, WinGetMsg returns FALSE with WM_QUIT (nothing is
// posted), so a message loop ends instead of waiting forever; a modal loop (WinProcessDlg,
// WinMessageBox) ends with DID_ERROR / MBID_ERROR. WinPeekMsg simply finds nothing.

class Display {
 public:
  virtual ~Display() = default;

  // Screen size in pixels.
  virtual LONG Width() const = 0;
  virtual LONG Height() const = 0;

  // Takes the next input event into `event`. With `wait` the call blocks until an
  // event arrives or input has ended for good; without it, it answers at once.
  virtual InputStatus NextEvent(InputEvent& event, bool wait) = 0;

  // A window area (screen coordinates) needs repainting. Never draws synchronously.
  virtual void Invalidated(HWND /*hwnd*/, const RECTL& /*rclScreen*/) {}

  // WinAlarm was called with this WA_* type.
  virtual void Alarm(ULONG /*type*/) {}

  // A modal loop (dialog or message box) is about to take its first message.
  virtual void ModalLoopStarting(HWND /*hwndModal*/) {}
};

// Hands the window system the display that the next WinInitialize takes over. Without
// one, WinInitialize calls the factory set with SetDisplayFactory, and fails when there is
// none either. Both live in the window table, not in a global of their own.
void InstallDisplay(std::unique_ptr<Display> display);
void SetDisplayFactory(std::function<std::unique_ptr<Display>()> factory);

// The display the running anchor block uses, or null before WinInitialize.
Display* CurrentDisplay();

// A backend calls this after its screen changed size: the desktop window takes the new size.
void ScreenSizeChanged();

}  // namespace pm
