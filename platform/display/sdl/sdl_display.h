// The real screen: the window system's display on SDL2 under X11 or Wayland. Host windows,
// input translation and sound are separate services; this class ties them to pm::Display.
#pragma once

#include <deque>
#include <memory>
#include <set>
#include <string>

#include <SDL_events.h>

#include "platform/display/sdl/host_windows.h"
#include "platform/pm/core/trace_api.h"
#include "platform/display/sdl/pointer_cursors.h"
#include "platform/display/sdl/screen_geometry.h"
#include "platform/display/sdl/tone_player.h"
#include "platform/pm/core/display.h"

namespace pm::sdl {

class SdlDisplay final : public Display {
 public:
  // Opens the screen. Fails, with a sentence saying why in `why`, when there is no X or
  // Wayland display (SDL's offscreen or dummy fallbacks count as none).
  static std::unique_ptr<SdlDisplay> Open(std::string& why);
  ~SdlDisplay() override;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  LONG Width() const override { return geometry_.Width(); }
  LONG Height() const override { return geometry_.Height(); }
  // Blocks in SDL_WaitEvent when asked to wait without limit (an idle program uses no
  // processor time), in SDL_WaitEventTimeout until the next timer falls due otherwise.
  InputStatus NextEvent(InputEvent& event, ULONG waitMs) override;
  void Alarm(ULONG type) override;
  void TopLevelChanged(const TopLevelInfo& info) override { hosts_.Update(info); }
  void TopLevelDestroyed(HWND hwnd) override;
  void Present(HWND hwnd, const gfx::Surface& pixels, const gfx::Rect& dirty) override {
    hosts_.Present(hwnd, pixels, dirty);
    PmTraceMark("present");
  }
  void SetPointerShape(HPOINTER hptr) override;
  void PlayTone(ULONG hz, ULONG ms) override { tones_.Play(hz, ms); }
  void SetHostClipboard(const std::string& utf8) override;
  int Scale() const override { return geometry_.Scale(); }

  // Whether a window manager moves and sizes the host windows (else our own drag does).
  bool HasWindowManager() const { return windowManager_; }

 private:
  explicit SdlDisplay(bool windowManager);

  // Each returns true when it filled `out` with an event for the window system.
  bool Translate(const SDL_Event& e, InputEvent& out);
  bool OnKey(const SDL_KeyboardEvent& e, InputEvent& out);
  bool OnText(const SDL_TextInputEvent& e, InputEvent& out);
  bool OnButton(const SDL_MouseButtonEvent& e, InputEvent& out);
  bool OnMotion(const SDL_MouseMotionEvent& e, InputEvent& out);
  bool OnWheel(const SDL_MouseWheelEvent& e, InputEvent& out);
  bool OnWindow(const SDL_WindowEvent& e, InputEvent& out);
  bool OnDrop(SDL_DropEvent& e, InputEvent& out);
  // The drag of a title bar when no window manager runs: follows the pointer by polling,
  // since motion events lose steps while the window moves under the pointer.
  InputStatus ContinueDrag(InputEvent& out);
  // Re-reads the usable area and scale; tells the window system when the size changed.
  void RefreshGeometry();
  // A window point of a host window as a screen point.
  POINTL ScreenPoint(Uint32 windowId, int x, int y) const;
  POINTL PointerScreenPoint() const;

  // What a drag of our own holds.
  struct Drag {
    HWND hwnd = 0;  // The top-level window being moved.
    int grabX = 0;  // Pointer position inside the host window when the drag began.
    int grabY = 0;
  };

  // Holds SDL's video subsystem, which Open started, until every member below is gone.
  struct VideoSession {
    VideoSession() = default;
    VideoSession(const VideoSession&) = delete;
    VideoSession& operator=(const VideoSession&) = delete;
    ~VideoSession();
  };

  VideoSession video_;              // First member: destroyed last.
  bool windowManager_;              // A window manager runs on the host.
  ScreenGeometry geometry_;         // Host usable area and scale.
  PointerCursors cursors_;          // Host cursors of the pointers shown (outlive the host windows).
  HostWindowSet hosts_;             // One host window per visible top-level window.
  TonePlayer tones_;                // Beeps and alarms.
  std::deque<InputEvent> pending_;  // Events made from one host event beyond the first (typed text).
  bool suppressText_ = false;       // The key down held brought its character; its text input is dropped.
  Uint32 focusGainedAt_ = 0;  // SDL time of the last focus gain, 0 before any.
  std::set<HWND> hostMinimized_;    // Windows the host minimised or maximised, whose restore is passed on.
  std::unique_ptr<Drag> drag_;      // The drag of our own in progress, or null.
};

// Wakes a waiting NextEvent from another thread (it answers kNone and the message loop looks
// at its queue again). Does nothing while no SDL screen is open.
void WakeScreen();

}  // namespace pm::sdl
