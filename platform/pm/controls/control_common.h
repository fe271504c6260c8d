// Small helpers shared by the control classes: start-up in WM_CREATE, mouse points,
// owner notices, mnemonics and key decoding. Over the public API and typed state only.
#pragma once

#include <memory>
#include <string_view>

#include "platform/pm/core/key_stroke.h"
#include "platform/pm/core/metrics.h"
#include "platform/pm/core/window_internal.h"
#include "platform/pm/core/window_state.h"
#include "platform/pm/controls/controls_api.h"

namespace pm {

// Pixel sizes of the default font until fonts are measured: a character's width
// and a line's height (a list box item), from the window system's metrics.
inline constexpr LONG kCharWidth = metrics::kCharWidth;
inline constexpr LONG kLineHeight = metrics::kCharHeight;

// What a control's WM_CREATE starts from: its new typed state, already attached to
// the window, and the style it is created with.
template <class T>
struct ControlStart {
  T* state = nullptr;                   // The window's state; null if it could not be attached.
  ULONG style = 0;                      // CREATESTRUCT's style, else the window's style word.
  const CREATESTRUCT* cs = nullptr;     // The creation record; null when WM_CREATE came without one.
};

// The common first step of every control's WM_CREATE: reads the creation style and
// attaches a fresh state of type T. The state lives as long as the window, so the
// reference stays valid for the rest of the handler.
template <class T>
ControlStart<T> StartControl(HWND hwnd, MPARAM mp2) {
  ControlStart<T> start;
  start.cs = static_cast<const CREATESTRUCT*>(PVOIDFROMMP(mp2));
  start.style = start.cs != nullptr ? start.cs->flStyle : WinQueryWindowULong(hwnd, QWL_STYLE);
  auto state = std::make_unique<T>();
  T* raw = state.get();
  if (SetWindowState(hwnd, std::move(state))) start.state = raw;
  return start;
}

// The window-relative point of a mouse message (x low, y high, both signed).
inline POINTL MousePoint(MPARAM mp1) {
  return POINTL{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
}

// The size of a window as a rectangle at the origin.
inline RECTL WindowRect(HWND hwnd) {
  RECTL r{0, 0, 0, 0};
  WinQueryWindowRect(hwnd, &r);
  return r;
}

inline bool Inside(const RECTL& r, POINTL p) {
  return p.x >= r.xLeft && p.x < r.xRight && p.y >= r.yBottom && p.y < r.yTop;
}

// WM_CONTROL to the owner: mp1 = (id, notification code), mp2 = the control's handle.
inline MRESULT NotifyOwner(HWND hwnd, USHORT code) { return SendControlNotice(hwnd, code); }

// Code page 437 letters compare without case for the ASCII range only.
inline unsigned char FoldCase(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c; }

// The mnemonic of a text: the character after the first single '~', or 0.
// "~~" stands for a literal tilde.
inline unsigned char MnemonicOf(std::string_view text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '~') continue;
    if (text[i + 1] == '~') {
      ++i;
      continue;
    }
    return static_cast<unsigned char>(text[i + 1]);
  }
  return 0;
}

inline bool MatchesMnemonic(std::string_view text, USHORT ch) {
  const unsigned char m = MnemonicOf(text);
  return m != 0 && ch != 0 && ch < 256 && FoldCase(m) == FoldCase(static_cast<unsigned char>(ch));
}

// The number of characters a text shows: every "~" that marks a mnemonic is hidden.
inline size_t VisibleLength(std::string_view text) {
  size_t n = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '~' && i + 1 < text.size()) {
      if (text[i + 1] != '~') continue;  // The marker itself is not shown.
      ++i;                               // "~~" shows one tilde.
    }
    ++n;
  }
  return n;
}

}  // namespace pm
