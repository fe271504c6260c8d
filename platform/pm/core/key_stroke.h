// A WM_CHAR message decoded into its flags, character and virtual key, for the platform's
// window procedures that read keys: the controls and the help view.
#pragma once

#include "platform/pm/core/core_api.h"

namespace pm {

// One keystroke of WM_CHAR, decoded.
struct KeyStroke {
  USHORT flags;  // KC_* bits.
  USHORT ch;     // Character, valid with KC_CHAR.
  USHORT vk;     // Virtual key, valid with KC_VIRTUALKEY.
  bool up() const { return (flags & KC_KEYUP) != 0; }
  bool shift() const { return (flags & KC_SHIFT) != 0; }
  bool ctrl() const { return (flags & KC_CTRL) != 0; }
  bool alt() const { return (flags & KC_ALT) != 0; }
  // The virtual key, or 0 when the stroke has none.
  USHORT key() const { return (flags & KC_VIRTUALKEY) != 0 ? vk : 0; }
  // The character, or 0 when the stroke has none.
  USHORT chr() const { return (flags & KC_CHAR) != 0 ? ch : 0; }
  bool isSpace() const { return key() == VK_SPACE || chr() == ' '; }
};

inline KeyStroke DecodeKey(MPARAM mp1, MPARAM mp2) {
  return KeyStroke{SHORT1FROMMP(mp1), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2)};
}

}  // namespace pm
