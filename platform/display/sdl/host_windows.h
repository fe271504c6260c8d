// The host windows of the SDL screen: one borderless SDL window per visible top-level
// window, following its place, title, icon, owner and activation, and showing its pixels.
#pragma once

#include <SDL_mouse.h>
#include <SDL_video.h>

#include <optional>
#include <string>
#include <unordered_map>

#include "platform/display/sdl/screen_geometry.h"
#include "platform/pm/core/display.h"

namespace pm::sdl {

// What the host's window manager does with a press on a part of a frame (FramePartAt
// tells the part): drag on the title bar, size on the border, nothing elsewhere.
SDL_HitTestResult HitTestOf(FramePart part);

class HostWindowSet {
 public:
  // `geometry` must outlive the set; `windowManager` tells whether the host has one (then
  // its hit testing moves and sizes our borderless windows).
  HostWindowSet(const ScreenGeometry& geometry, bool windowManager);
  ~HostWindowSet();
  HostWindowSet(const HostWindowSet&) = delete;
  HostWindowSet& operator=(const HostWindowSet&) = delete;

  // Creates, moves, shows, hides, retitles or raises the host window of `info.hwnd`.
  void Update(const TopLevelInfo& info);
  void Destroy(HWND hwnd);
  // Copies `dirty` of `pixels` (device pixels, top-left origin) to the host window.
  void Present(HWND hwnd, const gfx::Surface& pixels, const gfx::Rect& dirty);
  // Shows the host window's last pixels again (after the host lost them).
  void Redraw(Uint32 windowId);
  // The mouse pointer's shape for all host windows; the cursor stays its maker's and must
  // outlive this set's use of it.
  void SetCursor(SDL_Cursor* cursor);

  // The top-level window of a host window id, 0 for none of ours.
  HWND HwndOf(Uint32 windowId) const;
  SDL_Window* WindowOf(HWND hwnd) const;
  // The host window's screen rectangle when it differs from the one last asked for (the
  // window manager moved or sized it), else nothing.
  std::optional<RECTL> MovedByHost(Uint32 windowId) const;
  // Remembers that the host window now stands where the window system has it.
  void Settle(HWND hwnd);

 private:
  struct Host {
    SDL_Window* window = nullptr;  // The borderless host window (owned).
    HostRect requested;            // Where we last placed it, device pixels.
    std::string title;             // Title last given, UTF-8.
    HPOINTER icon = 0;             // Icon last given.
    HWND owner = 0;                // Owner whose host window this one stays above.
    bool shown = false;            // Mapped on the host.
    bool active = false;           // Its window was active at the last update.
    bool popup = false;            // Created as a pop-up (menu, drop-down).
  };

  Host* Create(const TopLevelInfo& info);
  // The top-level window an owner belongs to (owners may be controls inside a frame).
  static HWND TopLevelOfOwner(HWND owner);
  void ApplyIcon(Host& host, HPOINTER icon);
  static SDL_HitTestResult HitTest(SDL_Window* window, const SDL_Point* area, void* data);

  const ScreenGeometry& geometry_;
  bool windowManager_;
  std::unordered_map<HWND, Host> hosts_;       // Every host window by its top-level window.
  std::unordered_map<Uint32, HWND> byId_;      // SDL window id to top-level window.
  SDL_Cursor* cursor_ = nullptr;               // The cursor in use (not owned), or null.
};

}  // namespace pm::sdl
