// One SDL window per top-level window: created hidden at the window's host rectangle,
// shown and raised as the window system says, fed its pixels through the window surface.
#include "platform/display/sdl/host_windows.h"

#include <SDL.h>

#include <algorithm>

#include "platform/pm/core/pointers.h"

namespace pm::sdl {

// Keeps one SDL window in step with each top-level window the window system reports. Update makes
// the SDL window on the first visible report and afterwards passes on only what differs, while
// Present copies changed pixels into it. hosts_ owns the SDL windows and byId_ leads back from SDL
// ids, so Create and Destroy change both maps together. The rectangle stored in `requested` is the
// baseline: MovedByHost reports a host window standing elsewhere, and Update or Settle sets a new
// baseline.
SDL_HitTestResult HitTestOf(FramePart part) {
  switch (part) {
    case FramePart::kTitleBar: return SDL_HITTEST_DRAGGABLE;
    case FramePart::kLeft: return SDL_HITTEST_RESIZE_LEFT;
    case FramePart::kRight: return SDL_HITTEST_RESIZE_RIGHT;
    case FramePart::kTop: return SDL_HITTEST_RESIZE_TOP;
    case FramePart::kBottom: return SDL_HITTEST_RESIZE_BOTTOM;
    case FramePart::kTopLeft: return SDL_HITTEST_RESIZE_TOPLEFT;
    case FramePart::kTopRight: return SDL_HITTEST_RESIZE_TOPRIGHT;
    case FramePart::kBottomLeft: return SDL_HITTEST_RESIZE_BOTTOMLEFT;
    case FramePart::kBottomRight: return SDL_HITTEST_RESIZE_BOTTOMRIGHT;
    case FramePart::kNormal: break;
  }
  return SDL_HITTEST_NORMAL;
}

HostWindowSet::HostWindowSet(const ScreenGeometry& geometry, bool windowManager)
    : geometry_(geometry), windowManager_(windowManager) {}

HostWindowSet::~HostWindowSet() {
  for (auto& [hwnd, host] : hosts_) SDL_DestroyWindow(host.window);
}

// The window starts hidden, so Update can finish title, icon and owner before showing it. When SDL
// refuses, neither map is touched and the next visible Update tries again.
HostWindowSet::Host* HostWindowSet::Create(const TopLevelInfo& info) {
  HostRect r = geometry_.ToHost(info.rclScreen);
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
  if (info.popup) {
    flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP;
  } else if ((WinQueryWindowULong(info.hwnd, QWL_STYLE) & FS_SIZEBORDER) != 0) {
    flags |= SDL_WINDOW_RESIZABLE;
  }
  SDL_Window* window = SDL_CreateWindow(info.titleUtf8.c_str(), r.x, r.y, std::max(r.w, 1), std::max(r.h, 1), flags);
  if (window == nullptr) return nullptr;
  Host& host = hosts_[info.hwnd];
  host.window = window;
  host.requested = r;
  host.title = info.titleUtf8;
  host.popup = info.popup;
  byId_[SDL_GetWindowID(window)] = info.hwnd;
  // SDL hands `this` back to HitTest, so the set must stay at one address while its windows live.
  // Pop-ups get no hit test and their presses arrive as ordinary mouse input.
  if (windowManager_ && !info.popup) SDL_SetWindowHitTest(window, &HostWindowSet::HitTest, this);
  if (cursor_ != nullptr) SDL_SetCursor(cursor_);
  return &host;
}

// The handle is recorded before its image is checked, so an unusable icon is not looked up again
// on every Update, only when the handle changes.
void HostWindowSet::ApplyIcon(Host& host, HPOINTER icon) {
  host.icon = icon;
  const PointerInfo* p = PointerTable::Instance().Find(icon);
  // A 32 by 32 icon needs 1024 pixels; with fewer, SDL would read past the end of the vector.
  if (p == nullptr || p->argb.empty() || p->argb.size() < static_cast<size_t>(p->cx) * static_cast<size_t>(p->cy)) {
    return;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(p->argb.data()), p->cx, p->cy, 32,
                                                      p->cx * 4, SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) return;
  SDL_SetWindowIcon(host.window, s);  // SDL copies the pixels.
  SDL_FreeSurface(s);
}

void HostWindowSet::Update(const TopLevelInfo& info) {
  auto it = hosts_.find(info.hwnd);
  if (it == hosts_.end()) {
    if (!info.visible) return;  // A host window exists only once its window is shown.
    if (Create(info) == nullptr) return;
    it = hosts_.find(info.hwnd);
  }
  Host& host = it->second;
  const HostRect r = geometry_.ToHost(info.rclScreen);
  // An empty rectangle leaves the host window and its baseline as they are.
  if (r.w > 0 && r.h > 0) {
    // Compare with where the host window actually is: while the window manager drags it,
    // the window system follows the host, and asking the host again would fight the drag.
    HostRect now;
    SDL_GetWindowPosition(host.window, &now.x, &now.y);
    SDL_GetWindowSize(host.window, &now.w, &now.h);
    if (now.x != r.x || now.y != r.y) SDL_SetWindowPosition(host.window, r.x, r.y);
    if (now.w != r.w || now.h != r.h) SDL_SetWindowSize(host.window, r.w, r.h);
    host.requested = r;
  }
  if (info.titleUtf8 != host.title) {
    host.title = info.titleUtf8;
    SDL_SetWindowTitle(host.window, host.title.c_str());
  }
  if (info.icon != host.icon) ApplyIcon(host, info.icon);
  if (info.owner != host.owner) {
    host.owner = info.owner;
    // The owner may be a control, but SDL relates only host windows, so the owner's top-level
    // window is looked up first.
    if (SDL_Window* owner = WindowOf(TopLevelOfOwner(info.owner)); owner != nullptr && !host.popup) {
      SDL_SetWindowModalFor(host.window, owner);
    }
  }
  const ULONG style = WinQueryWindowULong(info.hwnd, QWL_STYLE);
  if (info.visible && !host.shown) {
    SDL_ShowWindow(host.window);
    host.shown = true;
  } else if (!info.visible && host.shown) {
    SDL_HideWindow(host.window);
    host.shown = false;
  }
  // The state is read from SDL rather than remembered, because the user can minimize or restore
  // through the host too.
  if (host.shown && (style & WS_MINIMIZED) != 0 && (SDL_GetWindowFlags(host.window) & SDL_WINDOW_MINIMIZED) == 0) {
    SDL_MinimizeWindow(host.window);
  } else if (host.shown && (style & WS_MINIMIZED) == 0 &&
             (SDL_GetWindowFlags(host.window) & SDL_WINDOW_MINIMIZED) != 0) {
    SDL_RestoreWindow(host.window);
  }
  // Raises only on the change from inactive to active; further updates of an active window leave
  // the host's stacking alone.
  if (info.active && !host.active && host.shown && !host.popup) SDL_RaiseWindow(host.window);
  host.active = info.active;
}

// Climbs the parents until the next one is the desktop or 0: for a button in a dialog on the
// desktop, the answer is the dialog.
HWND HostWindowSet::TopLevelOfOwner(HWND owner) {
  HWND top = owner;
  for (HWND parent = WinQueryWindow(top, QW_PARENT); parent != 0 && parent != HWND_DESKTOP;
       parent = WinQueryWindow(top, QW_PARENT)) {
    top = parent;
  }
  return top;
}

void HostWindowSet::Destroy(HWND hwnd) {
  auto it = hosts_.find(hwnd);
  if (it == hosts_.end()) return;
  // The id must be read while the SDL window still exists.
  byId_.erase(SDL_GetWindowID(it->second.window));
  SDL_DestroyWindow(it->second.window);
  hosts_.erase(it);
}

void HostWindowSet::Present(HWND hwnd, const gfx::Surface& pixels, const gfx::Rect& dirty) {
  SDL_Window* window = WindowOf(hwnd);
  if (window == nullptr) return;
  SDL_Surface* target = SDL_GetWindowSurface(window);
  if (target == nullptr) return;
  // The host window may not have taken its new size yet: copy what both have.
  SDL_Rect r;
  r.x = std::max(dirty.left, 0);
  r.y = std::max(dirty.top, 0);
  // With 800 dirty columns and a host surface still 640 wide, `right` becomes 640 and the rest is
  // not copied.
  const int right = std::min({dirty.right, pixels.Width(), target->w});
  const int bottom = std::min({dirty.bottom, pixels.Height(), target->h});
  r.w = right - r.x;
  r.h = bottom - r.y;
  if (r.w <= 0 || r.h <= 0) return;
  const int srcPitch = pixels.Width() * 4;
  // Pitch counts bytes and may exceed width times pixel size, so rows are stepped by pitch and
  // only columns by BytesPerPixel.
  auto* dst = static_cast<Uint8*>(target->pixels) + r.y * target->pitch + r.x * target->format->BytesPerPixel;
  SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, pixels.Row(r.y) + r.x, srcPitch, target->format->format, dst,
                    target->pitch);
  SDL_UpdateWindowSurfaceRects(window, &r, 1);
}

void HostWindowSet::Redraw(Uint32 windowId) {
  SDL_Window* window = WindowOf(HwndOf(windowId));
  if (window != nullptr && SDL_GetWindowSurface(window) != nullptr) SDL_UpdateWindowSurface(window);
}

void HostWindowSet::SetCursor(SDL_Cursor* cursor) {
  if (cursor == nullptr || cursor == cursor_) return;
  SDL_SetCursor(cursor);
  cursor_ = cursor;
}

HWND HostWindowSet::HwndOf(Uint32 windowId) const {
  auto it = byId_.find(windowId);
  return it == byId_.end() ? 0 : it->second;
}

SDL_Window* HostWindowSet::WindowOf(HWND hwnd) const {
  auto it = hosts_.find(hwnd);
  return it == hosts_.end() ? nullptr : it->second.window;
}

// Reading does not move the baseline, so the same move is reported again until Settle or Update
// records it.
std::optional<RECTL> HostWindowSet::MovedByHost(Uint32 windowId) const {
  auto it = hosts_.find(HwndOf(windowId));
  if (it == hosts_.end()) return std::nullopt;
  HostRect now;
  SDL_GetWindowPosition(it->second.window, &now.x, &now.y);
  SDL_GetWindowSize(it->second.window, &now.w, &now.h);
  if (now == it->second.requested) return std::nullopt;
  return geometry_.FromHost(now);
}

void HostWindowSet::Settle(HWND hwnd) {
  auto it = hosts_.find(hwnd);
  if (it == hosts_.end()) return;
  // Takes the place SDL reports, not the one last asked for, so MovedByHost stays quiet until the
  // next change.
  SDL_GetWindowPosition(it->second.window, &it->second.requested.x, &it->second.requested.y);
  SDL_GetWindowSize(it->second.window, &it->second.requested.w, &it->second.requested.h);
}

SDL_HitTestResult HostWindowSet::HitTest(SDL_Window* window, const SDL_Point* area, void* data) {
  auto* self = static_cast<HostWindowSet*>(data);
  HWND hwnd = self->HwndOf(SDL_GetWindowID(window));
  SWP swp{};
  if (hwnd == 0 || !WinQueryWindowPos(hwnd, &swp)) return SDL_HITTEST_NORMAL;
  const int scale = self->geometry_.Scale();
  // SDL counts device pixels from the top, the window system its own pixels from the bottom. At
  // scale 2 in a window 100 high, y 10 becomes 100 - 1 - 5 = 94, and y 0 the top row, 99.
  const POINTL pt{area->x / scale, swp.cy - 1 - area->y / scale};
  return HitTestOf(FramePartAt(hwnd, pt));
}

}  // namespace pm::sdl
