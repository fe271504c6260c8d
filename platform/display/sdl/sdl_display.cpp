// SDL events to window-system input: keys and typed text, the mouse and its wheel, the
// window manager's requests and dropped files; and the screen's opening and its size.
#include "platform/display/sdl/sdl_display.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/display/sdl/key_map.h"
#include "platform/display/sdl/x11_host.h"
#include "platform/pm/core/pointers.h"

namespace pm::sdl {

namespace {

// Tones of WinAlarm by WA_* type: warning, note, error.
struct AlarmTone {
  ULONG hz;
  ULONG ms;
};
constexpr AlarmTone kAlarmTones[] = {{600, 100}, {880, 60}, {300, 180}};

ScreenGeometry ReadGeometry() {
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  float dpi = 0;
  if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0) dpi = 0;
  return ScreenGeometry(HostRect{usable.x, usable.y, usable.w, usable.h}, ChooseScale(dpi, std::getenv("ZORIVA_SCALE")));
}

}  // namespace

std::unique_ptr<SdlDisplay> SdlDisplay::Open(std::string& why) {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool hasX = x != nullptr && *x != '\0';
  const bool hasWayland = wayland != nullptr && *wayland != '\0';
  if (!hasX && !hasWayland) {
    why = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return nullptr;
  }
  // Only the screens that are named are tried: SDL's fallbacks (offscreen, framebuffer
  // consoles) are no screen for a user, and probing them writes noise to standard error.
  if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, hasX && hasWayland ? "x11,wayland" : hasX ? "x11" : "wayland");
  }
  InstallXErrorFilter();
  // Window surfaces without OpenGL: the first frame comes much sooner.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  // A click that activates a window is also a click on it, as on the classic desktop.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Closing a window is the program's decision; signals keep their default meaning.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = std::string("no display: the screen could not be opened (") + SDL_GetError() + ")";
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string_view name = driver != nullptr ? driver : "";
  if (name != "x11" && name != "wayland") {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    why = "no display: the screen could not be reached";
    return nullptr;
  }
  return std::unique_ptr<SdlDisplay>(new SdlDisplay(name == "x11" ? WindowManagerRunning() : true));
}

SdlDisplay::SdlDisplay(bool windowManager)
    : windowManager_(windowManager), geometry_(ReadGeometry()), hosts_(geometry_, windowManager) {
  SDL_StartTextInput();
}

SdlDisplay::~SdlDisplay() = default;

SdlDisplay::VideoSession::~VideoSession() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

void SdlDisplay::TopLevelDestroyed(HWND hwnd) {
  hosts_.Destroy(hwnd);
  hostMinimized_.erase(hwnd);
  if (drag_ && drag_->hwnd == hwnd) drag_.reset();
}

void SdlDisplay::Alarm(ULONG type) {
  const AlarmTone& t = type < std::size(kAlarmTones) ? kAlarmTones[type] : kAlarmTones[0];
  tones_.Play(t.hz, t.ms);
}

void SdlDisplay::SetPointerShape(HPOINTER hptr) { hosts_.SetCursor(cursors_.CursorFor(hptr, Scale())); }

void SdlDisplay::SetHostClipboard(const std::string& utf8) { SDL_SetClipboardText(utf8.c_str()); }

InputStatus SdlDisplay::NextEvent(InputEvent& event, ULONG waitMs) {
  if (!pending_.empty()) {
    event = std::move(pending_.front());
    pending_.pop_front();
    return InputStatus::kEvent;
  }
  if (drag_) return ContinueDrag(event);
  SDL_Event e;
  if (waitMs != 0 && waitMs != kWaitForever) {
    // A timer falls due: wait no longer than that. SDL answers 0 for the timeout and for a
    // failure alike; either way the loop looks at its timers and asks again.
    const int limit = static_cast<int>(std::min<ULONG>(waitMs, 0x7FFFFFFF));
    if (SDL_WaitEventTimeout(&e, limit) == 0) return InputStatus::kNone;
    return Translate(e, event) ? InputStatus::kEvent : InputStatus::kNone;
  }
  const bool wait = waitMs != 0;
  if ((wait ? SDL_WaitEvent(&e) : SDL_PollEvent(&e)) == 0) {
    // A wait that fails can never succeed: the loop ends instead of spinning.
    return wait ? InputStatus::kExhausted : InputStatus::kNone;
  }
  return Translate(e, event) ? InputStatus::kEvent : InputStatus::kNone;
}

bool SdlDisplay::Translate(const SDL_Event& e, InputEvent& out) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return OnKey(e.key, out);
    case SDL_TEXTINPUT:
      return OnText(e.text, out);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return OnButton(e.button, out);
    case SDL_MOUSEMOTION:
      return OnMotion(e.motion, out);
    case SDL_MOUSEWHEEL:
      return OnWheel(e.wheel, out);
    case SDL_WINDOWEVENT:
      return OnWindow(e.window, out);
    case SDL_DROPFILE:
      return OnDrop(const_cast<SDL_DropEvent&>(e.drop), out);
    case SDL_DISPLAYEVENT:
      RefreshGeometry();
      return false;
    default:
      return false;  // Wake-ups, quit requests (the program decides) and the rest.
  }
}

bool SdlDisplay::OnKey(const SDL_KeyboardEvent& e, InputEvent& out) {
  const bool down = e.type == SDL_KEYDOWN;
  KeyStroke k = TranslateKey(e.keysym.sym, e.keysym.mod);
  if (!down) suppressText_ = false;
  // When a window gets the focus back while Alt is still held (Alt+O closing a dialog), the
  // host replays the held Alt as a fresh press; with the release that follows it would read
  // as a lone Alt and put the menu in menu mode. No hand presses Alt within this moment.
  constexpr Uint32 kReplayWindowMs = 50;
  const bool isAlt = e.keysym.sym == SDLK_LALT || e.keysym.sym == SDLK_RALT;
  if (down && isAlt && focusGainedAt_ != 0 && e.timestamp - focusGainedAt_ < kReplayWindowMs) return false;
  if (!k.forward) return false;
  if (down && k.ch != 0) suppressText_ = true;
  out = InputEvent{};
  out.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
  out.repeat = down && e.repeat != 0;
  out.vk = k.vk;
  out.ch = k.ch;
  out.modifiers = k.modifiers;
  return true;
}

bool SdlDisplay::OnText(const SDL_TextInputEvent& e, InputEvent& out) {
  if (suppressText_) {
    suppressText_ = false;
    return false;
  }
  const USHORT modifiers = ModifiersOf(SDL_GetModState()) & KC_SHIFT;
  for (unsigned char byte : TextToCp437(e.text)) {
    InputEvent key;
    key.type = InputEvent::Type::KeyDown;
    key.ch = byte;
    key.modifiers = modifiers;
    pending_.push_back(key);
    key.type = InputEvent::Type::KeyUp;
    pending_.push_back(key);
  }
  if (pending_.empty()) return false;
  out = std::move(pending_.front());
  pending_.pop_front();
  return true;
}

POINTL SdlDisplay::ScreenPoint(Uint32 windowId, int x, int y) const {
  int wx = 0, wy = 0;
  if (SDL_Window* w = SDL_GetWindowFromID(windowId); w != nullptr) SDL_GetWindowPosition(w, &wx, &wy);
  return geometry_.PointFromHost(wx + x, wy + y);
}

POINTL SdlDisplay::PointerScreenPoint() const {
  int x = 0, y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  return geometry_.PointFromHost(x, y);
}

bool SdlDisplay::OnButton(const SDL_MouseButtonEvent& e, InputEvent& out) {
  if (e.which == SDL_TOUCH_MOUSEID && e.windowID == 0) return false;
  if (e.button != SDL_BUTTON_LEFT && e.button != SDL_BUTTON_RIGHT) return false;
  const bool down = e.type == SDL_MOUSEBUTTONDOWN;
  out = InputEvent{};
  out.type = down ? InputEvent::Type::ButtonDown : InputEvent::Type::ButtonUp;
  out.button = e.button == SDL_BUTTON_LEFT ? 1 : 2;
  out.clicks = e.clicks >= 2 && e.clicks % 2 == 0 ? 2 : 1;
  out.pt = ScreenPoint(e.windowID, e.x, e.y);
  out.modifiers = ModifiersOf(SDL_GetModState());
  const HWND hwnd = hosts_.HwndOf(e.windowID);
  if (down && out.button == 1 && !windowManager_ && hwnd != 0) {
    SWP swp{};
    WinQueryWindowPos(hwnd, &swp);
    const int scale = geometry_.Scale();
    if (FramePartAt(hwnd, POINTL{e.x / scale, swp.cy - 1 - e.y / scale}) == FramePart::kTitleBar) {
      // Without a window manager the title bar is ours to drag; the press activates only.
      drag_ = std::make_unique<Drag>(Drag{hwnd, e.x, e.y});
      out = InputEvent{};
      out.type = InputEvent::Type::FocusGained;
      out.hwnd = hwnd;
      return true;
    }
  }
  // The pointer stays with our window while a button is held, even outside it.
  SDL_CaptureMouse(down || (SDL_GetMouseState(nullptr, nullptr) != 0) ? SDL_TRUE : SDL_FALSE);
  return true;
}

bool SdlDisplay::OnMotion(const SDL_MouseMotionEvent& e, InputEvent& out) {
  if (hosts_.HwndOf(e.windowID) == 0) return false;
  out = InputEvent{};
  out.type = InputEvent::Type::MouseMove;
  out.pt = ScreenPoint(e.windowID, e.x, e.y);
  out.modifiers = ModifiersOf(SDL_GetModState());
  return true;
}

bool SdlDisplay::OnWheel(const SDL_MouseWheelEvent& e, InputEvent& out) {
  const LONG notches = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.y : e.y;
  if (notches == 0) return false;
  out = InputEvent{};
  out.type = InputEvent::Type::Wheel;
  out.wheel = notches;
  out.pt = PointerScreenPoint();
  return true;
}

bool SdlDisplay::OnWindow(const SDL_WindowEvent& e, InputEvent& out) {
  const HWND hwnd = hosts_.HwndOf(e.windowID);
  if (hwnd == 0) return false;
  out = InputEvent{};
  out.hwnd = hwnd;
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
      out.type = InputEvent::Type::CloseRequest;
      return true;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      std::optional<RECTL> moved = hosts_.MovedByHost(e.windowID);
      if (!moved) return false;
      hosts_.Settle(hwnd);
      out.type = InputEvent::Type::HostMoved;
      out.rcl = *moved;
      return true;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
      hostMinimized_.insert(hwnd);
      out.type = InputEvent::Type::Minimized;
      return true;
    case SDL_WINDOWEVENT_MAXIMIZED:
      hostMinimized_.insert(hwnd);
      out.type = InputEvent::Type::Maximized;
      return true;
    case SDL_WINDOWEVENT_RESTORED:
      // SDL also reports a restore when a window is merely mapped: only a restore after the
      // host minimised or maximised the window is passed on.
      if (hostMinimized_.erase(hwnd) == 0) return false;
      out.type = InputEvent::Type::Restored;
      return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focusGainedAt_ = e.timestamp != 0 ? e.timestamp : 1;
      out.type = InputEvent::Type::FocusGained;
      return true;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      out.type = InputEvent::Type::FocusLost;
      return true;
    case SDL_WINDOWEVENT_EXPOSED:
      hosts_.Redraw(e.windowID);
      out.type = InputEvent::Type::Exposed;
      return true;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      RefreshGeometry();
      return false;
    default:
      return false;
  }
}

bool SdlDisplay::OnDrop(SDL_DropEvent& e, InputEvent& out) {
  if (e.file == nullptr) return false;
  out = InputEvent{};
  out.type = InputEvent::Type::FileDrop;
  out.path = e.file;
  out.hwnd = hosts_.HwndOf(e.windowID);
  out.pt = PointerScreenPoint();
  SDL_free(e.file);
  e.file = nullptr;
  return true;
}

InputStatus SdlDisplay::ContinueDrag(InputEvent& out) {
  SDL_Event e;
  // Takes what arrived meanwhile: lost pixels are shown again, the rest of the pointer's
  // traffic belongs to the drag.
  while (SDL_WaitEventTimeout(&e, 10) != 0) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) hosts_.Redraw(e.window.windowID);
    if (e.type == SDL_MOUSEBUTTONUP || (e.type != SDL_MOUSEMOTION && e.type != SDL_WINDOWEVENT)) break;
  }
  SDL_Window* window = hosts_.WindowOf(drag_->hwnd);
  int x = 0, y = 0;
  const Uint32 buttons = SDL_GetGlobalMouseState(&x, &y);
  if (window == nullptr) {
    drag_.reset();
    return InputStatus::kNone;
  }
  if ((buttons & SDL_BUTTON_LMASK) != 0) {
    SDL_SetWindowPosition(window, x - drag_->grabX, y - drag_->grabY);
    return InputStatus::kNone;
  }
  SDL_SetWindowPosition(window, x - drag_->grabX, y - drag_->grabY);
  HostRect now;
  SDL_GetWindowPosition(window, &now.x, &now.y);
  SDL_GetWindowSize(window, &now.w, &now.h);
  out = InputEvent{};
  out.type = InputEvent::Type::HostMoved;
  out.hwnd = drag_->hwnd;
  out.rcl = geometry_.FromHost(now);
  hosts_.Settle(drag_->hwnd);
  drag_.reset();
  return InputStatus::kEvent;
}

void SdlDisplay::RefreshGeometry() {
  ScreenGeometry next = ReadGeometry();
  if (next == geometry_) return;
  const bool resized = next.Width() != geometry_.Width() || next.Height() != geometry_.Height();
  geometry_ = next;
  if (resized && CurrentDisplay() == this) ScreenSizeChanged();
}

void WakeScreen() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  SDL_PushEvent(&e);
}

}  // namespace pm::sdl
