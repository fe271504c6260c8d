// The window system's view of a display: screen size, input events, and notices of
// what changed on screen. A backend (headless for tests, SDL for the screen) implements it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/gfx/surface.h"
#include "platform/pm/core/core_api.h"

namespace pm {

// One event of the input devices or of the host's window manager. Mouse points are screen
// coordinates with the origin at the lower-left corner and y growing upward, like every
// window position.
struct InputEvent {
  enum class Type {
    KeyDown, KeyUp, ButtonDown, ButtonUp, MouseMove,
    Wheel,         // The wheel turned `wheel` notches (positive: away from the user) over `pt`.
    CloseRequest,  // The host asked to close `hwnd` (its close box, a task list entry).
    HostMoved,     // The host moved or sized `hwnd` to `rcl` (screen rectangle).
    Minimized,     // The host minimised `hwnd`.
    Restored,      // The host restored `hwnd` from minimised or maximised.
    Maximized,     // The host maximised `hwnd`.
    FocusGained,   // `hwnd`'s host window took the keyboard focus: it becomes active.
    FocusLost,     // `hwnd`'s host window lost the focus to a window not ours.
    Exposed,       // `hwnd`'s pixels were lost on the host: everything repaints.
    FileDrop,      // The host path `path` was dropped on `hwnd` at `pt`.
  };
  Type type = Type::KeyDown;
  USHORT vk = 0;         // Virtual key (VK_*), 0 for a plain character key.
  USHORT ch = 0;         // Character the key produces (code page 437), 0 for none.
  USHORT modifiers = 0;  // KC_SHIFT, KC_CTRL and KC_ALT held with the key.
  UCHAR scan = 0;        // Hardware scan code, 0 when unknown.
  bool repeat = false;   // A key-down the host repeats while the key is held.
  USHORT button = 1;     // Mouse button 1 or 2.
  USHORT clicks = 1;     // 2 for the press that completes a double click.
  POINTL pt{};           // Screen point of a mouse, wheel or drop event.
  LONG wheel = 0;        // Notches of a Wheel event.
  HWND hwnd = 0;         // Top-level window of a host-window event.
  RECTL rcl{};           // New screen rectangle of HostMoved, right/top excluded.
  std::string path;      // Host path of a FileDrop.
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

// What a display needs to keep one host window per visible top-level window (a child of
// the desktop): where it stands, what it is called, which icon it carries, whom it serves.
struct TopLevelInfo {
  HWND hwnd = 0;           // The top-level window.
  HWND owner = 0;          // Its owner (a dialog's or message box's main window), 0 for none.
  RECTL rclScreen{};       // Screen rectangle, lower-left origin, right/top excluded.
  bool visible = false;    // WS_VISIBLE: shown on screen.
  bool active = false;     // It is the active window.
  bool popup = false;      // A pull-down menu or drop-down list: no decoration, above all.
  std::string titleUtf8;   // Frame title (for the host's task list), UTF-8.
  HPOINTER icon = 0;       // Frame icon, 0 for none.
};

// The part of a top-level window under a point, as the host's window manager treats it: the
// title bar drags the window, the sizing border sizes it by an edge or a corner; everything
// else (the client, the title bar's buttons, a disabled or maximised frame) is ours.
enum class FramePart { kNormal, kTitleBar, kLeft, kRight, kTop, kBottom, kTopLeft, kTopRight, kBottomLeft, kBottomRight };

// The part of `hwnd` at a window point (lower-left origin, window-system pixels), the same
// answer the frame's own mouse handling acts on; kNormal for a window that is no frame or
// no window. Sends no message.
FramePart FramePartAt(HWND hwnd, POINTL pt);

class Display {
 public:
  virtual ~Display() = default;

  // Screen size in pixels.
  virtual LONG Width() const = 0;
  virtual LONG Height() const = 0;

  // Takes the next input event into `event`. With `waitMs` 0 it answers at once (a poll);
  // otherwise it blocks until an event arrives, input has ended for good, or `waitMs`
  // milliseconds have passed on `Milliseconds()` (then kNone). kWaitForever never times out:
  // the window system asks for it whenever no timer runs, so an idle program sleeps.
  static constexpr ULONG kWaitForever = 0xFFFFFFFF;
  virtual InputStatus NextEvent(InputEvent& event, ULONG waitMs) = 0;

  // The clock timers run on: milliseconds from an arbitrary start, never going back. A real
  // screen takes the system's monotonic clock; a test display keeps a time it advances itself.
  virtual std::uint64_t Milliseconds() const;

  // A window area (screen coordinates) needs repainting. Never draws synchronously.
  virtual void Invalidated(HWND /*hwnd*/, const RECTL& /*rclScreen*/) {}

  // WinAlarm was called with this WA_* type.
  virtual void Alarm(ULONG /*type*/) {}

  // A modal loop (dialog or message box) is about to take its first message.
  virtual void ModalLoopStarting(HWND /*hwndModal*/) {}

  // A top-level window was created, moved, sized, shown, hidden, activated, renamed or given
  // another icon; or it is gone. Host windows follow these.
  virtual void TopLevelChanged(const TopLevelInfo& /*info*/) {}
  virtual void TopLevelDestroyed(HWND /*hwnd*/) {}

  // A top-level window's pixels changed inside `dirty` (pixel rows of the window, top-left
  // origin): the whole window is `pixels`, owned by the window system and valid until the
  // next call into it.
  virtual void Present(HWND /*hwnd*/, const gfx::Surface& /*pixels*/, const gfx::Rect& /*dirty*/) {}

  // The mouse pointer's shape (WinSetPointer), a handle the pointer table knows.
  virtual void SetPointerShape(HPOINTER /*hptr*/) {}

  // DosBeep or WinAlarm sounds a tone. A display without sound stays silent.
  virtual void PlayTone(ULONG /*hz*/, ULONG /*ms*/) {}

  // The host desktop's clipboard takes this UTF-8 text (copy from a control).
  virtual void SetHostClipboard(const std::string& /*utf8*/) {}

  // Device pixels per window-system pixel: 2 on a high-density screen. The window system's
  // arithmetic stays in its own pixels; pixels handed to Present are at this scale.
  virtual int Scale() const { return 1; }
};

// Hands the window system the display that the next WinInitialize takes over. Without
// one, WinInitialize calls the factory set with SetDisplayFactory, and fails when there is
// none either. Both live in the window table, not in a global of their own.
void InstallDisplay(std::unique_ptr<Display> display);
void SetDisplayFactory(std::function<std::unique_ptr<Display>()> factory);

// The display the running anchor block uses, or null before WinInitialize.
Display* CurrentDisplay();

// Paints every window of hwnd's top-level window that awaits it and returns a copy of that
// top-level window's pixels (at the display's scale, top row first): what screenshots and
// pixel tests read. Empty for a dead handle, the desktop, or a window that is not shown.
// The paint model defines it.
gfx::Surface RenderWindow(HWND hwnd);

// A backend calls this after its screen changed size: the desktop window takes the new size.
void ScreenSizeChanged();

}  // namespace pm
