// The fonts a presentation space draws text with: measures in window-system pixels and
// draws code page 437 bytes into a surface at the display's scale.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/surface.h"
#include "platform/os2_types.h"

namespace pm {

// What a font measures, in window-system pixels.
struct FontInfo {
  std::string family;     // Family name, e.g. "Liberation Sans".
  std::string face;       // The name it was asked for, e.g. "System Proportional".
  LONG pointSize = 10;    // Nominal size in points.
  LONG ascent = 12;       // Baseline to the top of the tallest glyph.
  LONG descent = 4;       // Baseline to the bottom of the lowest glyph (positive).
  LONG emHeight = 13;     // Pixels per em.
  LONG xHeight = 7;
  LONG aveCharWidth = 8;  // Average advance, which dialog units follow.
  LONG maxCharInc = 8;    // Widest advance.
  bool fixedPitch = false;
};

class Font {
 public:
  virtual ~Font() = default;
  virtual const FontInfo& Info() const = 0;
  // The advance of one code page 437 character in window-system pixels.
  virtual LONG Advance(unsigned char ch) const = 0;
  // Draws `text` with its baseline start at (x, baseline), surface pixels at `scale`, only
  // inside `clip` (surface rectangles); a halftoned text sets every other pixel only.
  virtual void Draw(gfx::Surface& surface, int scale, int x, int baseline, std::string_view text, gfx::Argb color,
                    const std::vector<gfx::Rect>& clip, bool halftone) const = 0;
};

// The width of a string in window-system pixels.
LONG TextWidth(const Font& font, std::string_view text);

// The font a presentation parameter names ("10.System Proportional", "8.Courier"); the
// system default for an empty or unreadable name. Fonts are shared and live for the process.
std::shared_ptr<const Font> FontFromNameSize(std::string_view nameSize);

// The system default font, "10.System Proportional".
inline constexpr const char kDefaultFontNameSize[] = "10.System Proportional";
std::shared_ptr<const Font> DefaultFont();

}  // namespace pm
