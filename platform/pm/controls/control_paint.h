// The controls' shared classic look: 3D edges, focus rectangles, check marks, arrows and
// text measured in a window's own font, all drawn through the paint calls a program uses.
#pragma once

#include <string>
#include <string_view>

#include "platform/pm/controls/controls_api.h"

namespace pm {

// A presentation space answering WM_PAINT: begun in the constructor, ended (and the
// invalid area validated) in the destructor. `hps` is 0 when the window cannot paint.
class PaintScope {
 public:
  explicit PaintScope(HWND hwnd) : hps(WinBeginPaint(hwnd, NULLHANDLE, &update)) {}
  ~PaintScope() {
    if (hps != NULLHANDLE) WinEndPaint(hps);
  }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;

  RECTL update{};  // Bounding box of the area to paint, window coordinates.
  HPS hps;         // The space to draw in.
};

// A presentation space over a window for measuring text in its font (PP_FONTNAMESIZE,
// inherited, else the system default); released in the destructor.
class MeasureScope {
 public:
  explicit MeasureScope(HWND hwnd) : hps(WinGetPS(hwnd)) {}
  ~MeasureScope() {
    if (hps != NULLHANDLE) WinReleasePS(hps);
  }
  MeasureScope(const MeasureScope&) = delete;
  MeasureScope& operator=(const MeasureScope&) = delete;

  HPS hps;  // 0 when the window has no space (a dead handle): measures fall back to the default cell.
};

// What the controls need to know of a font, in pixels.
struct TextMetrics {
  LONG ascent = 12;     // Baseline to the top of the tallest glyph.
  LONG descent = 4;     // Baseline to the bottom of the lowest glyph.
  LONG aveWidth = 8;    // Average character advance.
  LONG maxWidth = 8;    // Widest character advance.
  bool fixedPitch = false;
  LONG Height() const { return ascent + descent; }
};

// The metrics of the space's font; the default 8 x 16 cell when `hps` is 0 or the query fails.
TextMetrics QueryTextMetrics(HPS hps);
// The advance of `text` in the space's font (bytes as shown; no mnemonic handling).
LONG MeasureText(HPS hps, std::string_view text);
// The text as shown: each mnemonic marker "~" removed, "~~" shown as one tilde.
std::string WithoutMnemonic(std::string_view text);

// Lines, boxes and 3D edges. Rectangles are window rectangles, right and top excluded.
void DrawLine(HPS hps, POINTL from, POINTL to, LONG color);
void DrawOutline(HPS hps, const RECTL& r, LONG color);
// A 3D edge `width` pixels thick, raised (light above and left) or sunk.
void DrawBevel(HPS hps, const RECTL& r, LONG width, bool raised);
// The keyboard focus: a dotted rectangle along the inside of `r`.
void DrawFocusRect(HPS hps, const RECTL& r);
// A check mark filling most of `r`.
void DrawCheckMark(HPS hps, const RECTL& r, LONG color);

enum class ArrowDirection { kUp, kDown, kLeft, kRight };
// A solid triangle centred in `r`, pointing the given way.
void DrawArrow(HPS hps, const RECTL& r, ArrowDirection direction, LONG color);

// A rectangle shrunk by `dx` and `dy` on each side (never inside out).
RECTL Inset(const RECTL& r, LONG dx, LONG dy);

}  // namespace pm
