// Presentation spaces: where a window draws (its top-level window's pixels), the area it
// may touch, and the drawing state (colours, current position, font).
#pragma once

#include <map>
#include <memory>

#include "platform/pm/paint/font.h"
#include "platform/pm/paint/paint_api.h"
#include "platform/pm/paint/region.h"

namespace pm {

struct BackingStore;

struct PresentationSpace {
  HPS hps = 0;                      // Its handle.
  HWND hwnd = 0;                    // The window it draws in.
  HWND top = 0;                     // The top-level window whose pixels it draws into; 0: none.
  POINTL origin{};                  // The window's lower-left corner in top-level coordinates.
  Region clip;                      // Where it may draw, top-level coordinates.
  bool fromBeginPaint = false;      // Made by WinBeginPaint: only WinEndPaint ends it.
  bool rgbMode = false;             // Positive colours are RGB values rather than indexes.
  LONG color = 0;                   // Foreground as RGB (0x00RRGGBB).
  LONG backColor = 0xFFFFFF;        // Background as RGB.
  POINTL current{};                 // Current position (GpiMove, GpiLine), window coordinates.
  std::shared_ptr<const Font> font; // Never null.
};

class PresentationSpaces {
 public:
  // Enters a space under a fresh handle and returns it; null when too many are open, which
  // only a program that never releases its spaces reaches.
  PresentationSpace* Add(PresentationSpace ps);
  PresentationSpace* Find(HPS hps);
  void Remove(HPS hps);
  // A destroyed window's spaces stay valid handles but draw nothing more.
  void ForgetWindow(HWND hwnd);
  void Clear() { spaces_.clear(); }

 private:
  static constexpr size_t kMaxSpaces = 4096;
  std::map<HPS, PresentationSpace> spaces_;
};

}  // namespace pm
