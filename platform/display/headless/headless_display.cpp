// The headless display: a virtual screen and a script of input events that tests fill
// and the window system drains through the same interface a real screen will use.
#include "platform/display/headless/headless_display.h"

#include "platform/gfx/png_codec.h"

namespace pm::headless {

namespace {

// The character a virtual key produces by itself, 0 for none.
USHORT CharOfKey(USHORT vk) {
  switch (vk) {
    case VK_SPACE:
      return ' ';
    case VK_NEWLINE:
    case VK_ENTER:
      return '\r';
    case VK_TAB:
    case VK_BACKTAB:
      return '\t';
    case VK_BACKSPACE:
      return 0x08;
    case VK_ESC:
      return 0x1B;
    default:
      return 0;
  }
}

}  // namespace

HeadlessDisplay::HeadlessDisplay(LONG cx, LONG cy) : cx_(cx), cy_(cy) {}

// A waitMs of 0 is a poll: it never runs the idle hook and reports kNone on an empty queue. With a
// wait of 500 and an empty queue, the result is kEvent if the hook queued something, kNone if it
// only changed now_, and kExhausted if it did neither. An endless wait that gets no event is
// kExhausted even when now_ changed.
InputStatus HeadlessDisplay::NextEvent(InputEvent& event, ULONG waitMs) {
  const bool wait = waitMs != 0;
  const std::uint64_t before = now_;
  // Polls leave the recorded wait alone, so it keeps the last nonzero one.
  if (wait) lastWaitMs_ = waitMs;
  if (events_.empty() && wait && idleHook_) idleHook_();
  // Tested again because the hook may have queued events.
  if (events_.empty()) {
    // Time the hook let pass may have made a timer due: a timed wait ends without input.
    if (wait && waitMs != kWaitForever && now_ != before) return InputStatus::kNone;
    return wait ? InputStatus::kExhausted : InputStatus::kNone;
  }
  event = events_.front();
  events_.pop_front();
  return InputStatus::kEvent;
}

void HeadlessDisplay::Invalidated(HWND /*hwnd*/, const RECTL& /*rclScreen*/) { ++invalidations_; }

void HeadlessDisplay::Present(HWND hwnd, const gfx::Surface& pixels, const gfx::Rect& dirty) {
  // Replaces the window's earlier picture; dirty is only recorded and does not limit what is
  // stored.
  shown_[hwnd] = pixels;
  ++presents_;
  lastDirty_ = dirty;
}

const TopLevelInfo* HeadlessDisplay::TopLevel(HWND hwnd) const {
  auto it = topLevels_.find(hwnd);
  return it == topLevels_.end() ? nullptr : &it->second;
}

const gfx::Surface& HeadlessDisplay::Shown(HWND hwnd) const {
  // Static, so that the reference returned for a window never presented stays valid after the
  // call.
  static const gfx::Surface kNothing;
  auto it = shown_.find(hwnd);
  return it == shown_.end() ? kNothing : it->second;
}

bool HeadlessDisplay::WriteWindowPng(HWND hwnd, const std::string& path, std::string* error) {
  gfx::Surface pixels = RenderWindow(hwnd);
  if (pixels.Width() == 0 || pixels.Height() == 0) {
    if (error != nullptr) *error = "the window shows nothing";
    return false;
  }
  return gfx::WritePng(pixels, path, gfx::PngChannels::kRgb, error);
}

void HeadlessDisplay::ModalLoopStarting(HWND hwndModal) {
  if (modalHook_) modalHook_(hwndModal);
}

void HeadlessDisplay::SetScreenSize(LONG cx, LONG cy) {
  cx_ = cx;
  cy_ = cy;
  // The new size is stored first, so that code run by the notification already reads it. A display
  // that is not the current one changes silently.
  if (CurrentDisplay() == this) ScreenSizeChanged();
}

void HeadlessDisplay::ButtonDown(POINTL pt, USHORT button) {
  InputEvent e;
  e.type = InputEvent::Type::ButtonDown;
  e.pt = pt;
  e.button = button;
  events_.push_back(e);
}

void HeadlessDisplay::ButtonUp(POINTL pt, USHORT button) {
  InputEvent e;
  e.type = InputEvent::Type::ButtonUp;
  e.pt = pt;
  e.button = button;
  events_.push_back(e);
}

void HeadlessDisplay::Click(LONG x, LONG y, USHORT button) {
  ButtonDown(POINTL{x, y}, button);
  ButtonUp(POINTL{x, y}, button);
}

void HeadlessDisplay::DoubleClick(LONG x, LONG y) {
  Click(x, y);
  ButtonDown(POINTL{x, y});
  // Marks the second press, which must still be the last event queued; the script becomes down,
  // up, down with clicks 2, up.
  events_.back().clicks = 2;
  ButtonUp(POINTL{x, y});
}

void HeadlessDisplay::MoveMouse(LONG x, LONG y) {
  InputEvent e;
  e.type = InputEvent::Type::MouseMove;
  e.pt = POINTL{x, y};
  events_.push_back(e);
}

void HeadlessDisplay::KeyDown(USHORT vk, USHORT ch, USHORT modifiers) {
  InputEvent e;
  e.type = InputEvent::Type::KeyDown;
  e.vk = vk;
  e.ch = ch;
  e.modifiers = modifiers;
  events_.push_back(e);
}

void HeadlessDisplay::KeyUp(USHORT vk, USHORT ch, USHORT modifiers) {
  InputEvent e;
  e.type = InputEvent::Type::KeyUp;
  e.vk = vk;
  e.ch = ch;
  e.modifiers = modifiers;
  events_.push_back(e);
}

void HeadlessDisplay::PressKey(USHORT vk, USHORT modifiers) {
  // The character depends on the key alone: modifiers travel in the event but do not alter it.
  USHORT ch = CharOfKey(vk);
  KeyDown(vk, ch, modifiers);
  KeyUp(vk, ch, modifiers);
}

void HeadlessDisplay::PressChar(char ch, USHORT modifiers) {
  // Going through unsigned char keeps bytes above 0x7F from sign-extending: 0xE9 becomes 0x00E9,
  // not 0xFFE9 where char is signed.
  auto c = static_cast<USHORT>(static_cast<unsigned char>(ch));
  USHORT vk = ch == ' ' ? VK_SPACE : 0;
  KeyDown(vk, c, modifiers);
  KeyUp(vk, c, modifiers);
}

void HeadlessDisplay::TypeText(std::string_view text) {
  // Works byte by byte, so a multi-byte character becomes several key pairs.
  for (char c : text) PressChar(c);
}

HeadlessDisplay& InstallHeadlessDisplay(LONG cx, LONG cy) {
  auto display = std::make_unique<HeadlessDisplay>(cx, cy);
  // Taken before the move empties the pointer; the object itself stays put, and the reference is
  // good only while the installed display lives.
  HeadlessDisplay& ref = *display;
  InstallDisplay(std::move(display));
  return ref;
}

void UseHeadlessDisplayByDefault() {
  SetDisplayFactory([] { return std::make_unique<HeadlessDisplay>(); });
}

}  // namespace pm::headless
