// Host keys to virtual keys and typed text to code page 437: the tables the SDL screen
// uses to feed the window system's keyboard path.
#include "platform/display/sdl/key_map.h"

#include "platform/text/cp437.h"

namespace pm::sdl {

namespace {

struct VkEntry {
  SDL_Keycode key;
  USHORT vk;
  USHORT ch;
};

// Keys with a virtual key of their own; the ones that also type a character carry it.
constexpr VkEntry kVirtualKeys[] = {
    {SDLK_BACKSPACE, VK_BACKSPACE, 0x08}, {SDLK_TAB, VK_TAB, '\t'},     {SDLK_RETURN, VK_NEWLINE, '\r'},
    {SDLK_KP_ENTER, VK_ENTER, '\r'},      {SDLK_ESCAPE, VK_ESC, 0x1B},  {SDLK_SPACE, VK_SPACE, ' '},
    {SDLK_PAGEUP, VK_PAGEUP, 0},          {SDLK_PAGEDOWN, VK_PAGEDOWN, 0}, {SDLK_END, VK_END, 0},
    {SDLK_HOME, VK_HOME, 0},              {SDLK_LEFT, VK_LEFT, 0},      {SDLK_UP, VK_UP, 0},
    {SDLK_RIGHT, VK_RIGHT, 0},            {SDLK_DOWN, VK_DOWN, 0},      {SDLK_INSERT, VK_INSERT, 0},
    {SDLK_DELETE, VK_DELETE, 0},          {SDLK_LSHIFT, VK_SHIFT, 0},   {SDLK_RSHIFT, VK_SHIFT, 0},
    {SDLK_LCTRL, VK_CTRL, 0},             {SDLK_RCTRL, VK_CTRL, 0},     {SDLK_LALT, VK_ALT, 0},
    {SDLK_RALT, VK_ALT, 0},               {SDLK_APPLICATION, VK_APPMENU, 0},
};

// F1..F12 are consecutive in both numberings.
constexpr USHORT kVkF1 = VK_F1;

}  // namespace

USHORT ModifiersOf(Uint16 sdlMod) {
  USHORT m = 0;
  if ((sdlMod & KMOD_SHIFT) != 0) m |= KC_SHIFT;
  if ((sdlMod & KMOD_CTRL) != 0) m |= KC_CTRL;
  if ((sdlMod & KMOD_ALT) != 0) m |= KC_ALT;
  return m;
}

KeyStroke TranslateKey(SDL_Keycode key, Uint16 sdlMod) {
  KeyStroke k;
  k.modifiers = ModifiersOf(sdlMod);
  for (const VkEntry& e : kVirtualKeys) {
    if (e.key == key) {
      k.vk = e.vk;
      k.ch = e.ch;
      // Shift+Tab moves backwards, as the classic keyboard driver reports it.
      if (key == SDLK_TAB && (k.modifiers & KC_SHIFT) != 0) k.vk = VK_BACKTAB;
      k.forward = true;
      return k;
    }
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) {
    k.vk = static_cast<USHORT>(kVkF1 + (key - SDLK_F1));
    k.forward = true;
    return k;
  }
  // Host keycodes of printable keys are their unshifted Unicode characters.
  if (key > 0x20 && key < 0x7F && (k.modifiers & (KC_CTRL | KC_ALT)) != 0) {
    k.ch = static_cast<USHORT>(key);
    k.forward = true;
  }
  return k;
}

std::vector<unsigned char> TextToCp437(std::string_view utf8) {
  std::vector<unsigned char> out;
  size_t i = 0;
  while (i < utf8.size()) {
    auto decoded = zoriva::cp437::DecodeUtf8(utf8.substr(i));
    if (!decoded) {
      ++i;  // Skips one byte of a broken sequence and tries again.
      continue;
    }
    i += decoded->length;
    if (auto byte = zoriva::cp437::FromUnicode(decoded->ch); byte && *byte >= 0x20) out.push_back(*byte);
  }
  return out;
}

}  // namespace pm::sdl
