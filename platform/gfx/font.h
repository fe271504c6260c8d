// One font at one pixel size: metrics, measuring and drawing code page 437 text, with a glyph
// cache and fallback faces for characters the font lacks. Fonts come from a FontCatalogue.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/surface.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace gfx {

// Sizes are in device pixels at 96 dpi times the font's scale factor.
struct FontMetrics {
  int ascender = 0;          // Pixels from the baseline up to the top of the tallest letters.
  int descender = 0;         // Pixels from the baseline down to the lowest descent (positive).
  int lineHeight = 0;        // Baseline to baseline; at least ascender + descender.
  int averageCharWidth = 0;  // The cell width in a fixed-pitch font, else the font's average.
  int maxAdvance = 0;        // The widest advance of any character.
  int emHeight = 0;          // The nominal size in pixels (points * scale * 96 / 72, rounded).
  int xHeight = 0;           // Pixels from the baseline to the top of a lower-case x.
  bool fixedPitch = false;   // Every code page 437 byte advances by exactly averageCharWidth.
  int points = 0;            // The nominal size asked for, before scaling.
  int scale = 1;             // The integer factor the font is rasterised at (1 or 2).
  bool bold = false;         // Bold was asked for (a bold face, or the regular one emboldened).
  std::string family;        // The family that was loaded, e.g. "Liberation Mono".
  std::string faceName;      // Family and style, e.g. "Liberation Sans Bold".
  std::string file;          // The font file the glyphs come from.
};

// Where a face lives on disk, as the catalogue resolved it.
struct FaceFile {
  std::string path;    // Font file.
  int index = 0;       // Face index inside the file (collections).
  std::string family;  // Family name Fontconfig reported for it.
  std::string style;   // Style name, e.g. "Bold" or "Regular".
  bool embolden = false;  // The bold request found only a regular face: embolden its outlines.
};

// A rendered glyph: coverage bytes (0 = background, 255 = full colour), placed relative to
// the pen position on the baseline.
struct Glyph {
  int left = 0;     // Bitmap's left edge minus pen x.
  int top = 0;      // Rows of the bitmap above the baseline.
  int width = 0;    // Bitmap columns.
  int rows = 0;     // Bitmap rows.
  int advance = 0;  // Pen movement after the character.
  std::vector<std::uint8_t> coverage;  // width * rows bytes, row after row from the top.
};

// Places a glyph inside a fixed-pitch cell: columns [0, cell) from the pen, rows from
// `ascender` above to `descender` below the baseline. A glyph narrow enough keeps its bearing,
// moved inward where it overhangs, or is centred when `centre` (glyphs borrowed from another
// face); a wider one keeps its middle columns; rows outside the cell are cut off. The advance
// becomes the cell width.
void FitGlyphToCell(Glyph& glyph, int cell, int ascender, int descender, bool centre);

// The cell edges a line-drawing or block character runs into, so that it joins its neighbours.
enum CellEdge : unsigned {
  kEdgeTop = 1,
  kEdgeBottom = 2,
  kEdgeLeft = 4,
  kEdgeRight = 8,
};

// The edges code page 437 byte `byte` reaches: lines, corners, tees and crosses (0xB3..0xDA),
// the shades (0xB0..0xB2) and the blocks (0xDB..0xDF); 0 for every other byte.
unsigned CellReach(unsigned char byte);

// The solid blocks 0xDB..0xDF (full, lower half, left half, right half, upper half) drawn as
// exact parts of a fixed-pitch cell with full coverage, so blocks side by side or stacked
// leave no seam; nothing for other bytes. Fonts draw these shapes with soft edges at most sizes.
std::optional<Glyph> SolidBlockGlyph(unsigned char byte, int cell, int ascender, int descender);

// Lets a glyph that stops short of a cell edge in `edges` by 1..maxGap pixels reach it, by
// repeating its own edge row or column; wider gaps stay (a design, not a rounding loss).
void ExtendToCellEdges(Glyph& glyph, int cell, int ascender, int descender, int maxGap,
                       unsigned edges);

// Marks no character for DrawText's underline.
inline constexpr int kNoMnemonic = -1;

class Font {
 public:
  // Opens `primary` at `points` * `scale` at 96 dpi, with `fallbacks` searched in order for
  // characters the primary face lacks. Returns null when the primary file cannot be loaded;
  // fallbacks that fail to load are skipped. The library must outlive the font.
  static std::unique_ptr<Font> Create(FT_LibraryRec_* library, const FaceFile& primary,
                                      std::vector<FaceFile> fallbacks, int points, int scale,
                                      bool bold);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const FontMetrics& Metrics() const { return metrics_; }

  // One loaded FreeType face; defined and used only inside the font's own source.
  struct Face;

  // The glyph that code page 437 byte `byte` draws as. Control bytes 0x01..0x1F and 0x7F are
  // their pictures (a TAB is a picture, never a jump) and NUL is a blank. In a fixed-pitch
  // font the glyph lies wholly inside its cell: columns [0, advance) and rows from ascender
  // above to descender below the baseline.
  const Glyph& GlyphFor(unsigned char byte) const;

  // Width of the text in pixels: the sum of advances, kerning off (a fixed-pitch font:
  // bytes times the cell width). Saturates at INT_MAX.
  int MeasureText(std::string_view cp437) const;

  // The x offset of each character's left edge from the start, plus the total width at the
  // end (size + 1 entries), for carets and selections.
  std::vector<int> CharOffsets(std::string_view cp437) const;

  // The character boundary (0..size) nearest to x pixels from the text's start, for placing
  // a caret where the mouse points; a point exactly halfway goes to the later boundary.
  std::size_t CaretIndexAt(std::string_view cp437, int x) const;

  // Draws the text with its pen starting at x on the given baseline, blending the glyphs'
  // coverage in `colour` over the surface, inside clip only. When mnemonic is a valid
  // character index, that character is underlined. Halftoned (greyed) text sets only the
  // pixels whose x + y is even, as BlitImage does. Returns the pen x after the text.
  int DrawText(Surface& surface, const Rect& clip, int x, int baseline, std::string_view cp437,
               Argb colour, int mnemonic = kNoMnemonic, bool halftone = false) const;

 private:
  Font() = default;
  Glyph Render(unsigned char byte) const;

  FontMetrics metrics_;               // Computed once when the font is opened.
  int underlineOffset_ = 1;           // Pixels from the baseline down to the underline's top row.
  int underlineThickness_ = 1;        // Rows of the underline.
  std::unique_ptr<Face> primary_;     // The face the font is named after.
  std::vector<FaceFile> fallbackFiles_;               // Searched in order for missing characters.
  mutable std::vector<std::unique_ptr<Face>> fallbacks_;  // Loaded on first need, null if failed.
  mutable std::vector<bool> fallbackTried_;               // Loading fallbacks_[i] was attempted.
  mutable std::array<std::optional<Glyph>, 256> cache_;    // Rendered glyphs by byte value.
  FT_LibraryRec_* library_ = nullptr;  // Owned by the catalogue.
};

}  // namespace gfx
