// Keyboard translation from the host's keys and typed text to the window system's
// virtual keys and code page 437 characters. Pure functions: no window, no SDL state.
#pragma once

#include <SDL_keycode.h>

#include <string_view>
#include <vector>

#include "platform/pm/pm_api.h"

namespace pm::sdl {

// What one host key press becomes.
struct KeyStroke {
  USHORT vk = 0;         // VK_*, 0 for a key known only by its character.
  USHORT ch = 0;         // Code page 437 character the press carries by itself, 0 for none.
  USHORT modifiers = 0;  // KC_SHIFT, KC_CTRL, KC_ALT.
  bool forward = false;  // The press is delivered as a key event (else typed text brings it).
};

// KC_* modifier bits of the host's modifier state.
USHORT ModifiersOf(Uint16 sdlMod);

// The key event for a host key. Keys with a virtual key (arrows, function keys, Enter,
// Esc, Tab, Backspace, Space, modifiers, ...) are forwarded with it; Space, Enter, Tab,
// Backspace and Esc carry their character too. A printable key is forwarded only with Ctrl
// or Alt held, carrying its unshifted character (so accelerators and mnemonics see it);
// without them the host's text input brings the character instead.
KeyStroke TranslateKey(SDL_Keycode key, Uint16 sdlMod);

// The code page 437 characters of typed UTF-8 text; characters the code page lacks and
// malformed sequences are left out.
std::vector<unsigned char> TextToCp437(std::string_view utf8);

}  // namespace pm::sdl
