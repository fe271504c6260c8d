// One font at one pixel size: FreeType rendering into a per-byte glyph cache, code page 437
// mapping, the fixed-pitch cell rule and fallback faces, and text measuring and drawing.
#include "platform/gfx/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <climits>

#include "platform/text/cp437.h"
#include "platform/gfx/draw.h"

namespace gfx {

// Turns code page 437 bytes into grey glyph bitmaps and blends them onto a Surface. Create opens
// the primary face and fixes the metrics, which every later step relies on. GlyphFor renders a
// byte on first use and keeps the result in cache_, where drawing, caret placement and
// proportional measuring read it. Render chooses the face, rasterises the glyph and, in a
// fixed-pitch font, forces it into the cell. The cache and the fallback faces are filled from
// const methods without a lock, so one font serves one thread at a time.
struct Font::Face {
  FT_Face face = nullptr;  // Owned; sized to the font's nominal size.
  bool embolden = false;   // Outlines are emboldened before rendering.
  bool fallback = false;   // Lends glyphs to a font named after another face.
  ~Face() {
    if (face != nullptr) FT_Done_Face(face);
  }
};

namespace {

// Grey anti-aliasing over the font's own hinting: the hinter snaps stems and x-heights to
// whole pixels, so 8-10 point text keeps one-pixel stems, and grey edges smooth the curves
// without the colour fringes of sub-pixel rendering or the ragged shapes of 1-bit output.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP;

// FreeType's 26.6 values hold 64 units per pixel, so adding 32 rounds to nearest with halves going
// up: 96 (1.5 pixels) gives 2.
int RoundPixels(FT_Pos pos26_6) { return static_cast<int>((pos26_6 + 32) >> 6); }

// FreeType wants sizes in 1/64 point. The scale multiplies the points while the resolution stays
// at 96 dpi, so 10 points at scale 2 is 1280.
FT_F26Dot6 CharSize(int points, int scale) { return static_cast<FT_F26Dot6>(points) * scale * 64; }

std::unique_ptr<Font::Face> OpenFace(FT_Library library, const FaceFile& file, int points,
                                     int scale) {
  auto face = std::make_unique<Font::Face>();
  if (FT_New_Face(library, file.path.c_str(), file.index, &face->face) != 0) {
    // Nulled so that ~Face, which runs on this return, has nothing to release.
    face->face = nullptr;
    return nullptr;
  }
  // Bitmap-only faces are refused because kLoadFlags asks for outlines alone. A width of 0 means
  // the same as the height. On failure the unique_ptr closes the face that was just opened.
  if (!FT_IS_SCALABLE(face->face) || FT_Set_Char_Size(face->face, 0, CharSize(points, scale), 96, 96) != 0) {
    return nullptr;
  }
  face->embolden = file.embolden;
  return face;
}

// Renders glyph index `index` of the face as grey coverage; an empty glyph on failure.
Glyph RenderIndex(const Font::Face& face, FT_UInt index) {
  Glyph glyph;
  if (FT_Load_Glyph(face.face, index, kLoadFlags) != 0) return glyph;
  FT_GlyphSlot slot = face.face->glyph;
  if (face.embolden) FT_GlyphSlot_Embolden(slot);
  // Read after emboldening, which can widen the advance, and before rendering, so that a glyph
  // whose rendering fails still moves the pen.
  glyph.advance = RoundPixels(slot->advance.x);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
    return glyph;
  }
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.rows = static_cast<int>(bitmap.rows);
  glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.rows));
  for (int y = 0; y < glyph.rows; ++y) {
    // Rows are pitch bytes apart, which need not equal the width: rows may be padded, and 1-bit
    // rows pack eight pixels to a byte.
    const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    std::uint8_t* dst = glyph.coverage.data() + static_cast<std::size_t>(y) * glyph.width;
    for (int x = 0; x < glyph.width; ++x) {
      // In a 1-bit bitmap the leftmost pixel is the highest bit: x = 10 reads byte 1, bit 5. Set
      // bits become full coverage, so callers see one format.
      dst[x] = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY
                   ? src[x]
                   : ((src[x >> 3] >> (7 - (x & 7))) & 1) != 0 ? 255 : 0;
    }
  }
  return glyph;
}

// Keeps only the bitmap columns [x0, x0 + w) and rows [y0, y0 + h), adjusting the placement.
void Crop(Glyph& glyph, int x0, int y0, int w, int h) {
  // The origin is clamped before the size, so the limits for w and h cannot go negative; a request
  // outside the bitmap leaves an empty glyph.
  x0 = std::clamp(x0, 0, glyph.width);
  y0 = std::clamp(y0, 0, glyph.rows);
  w = std::clamp(w, 0, glyph.width - x0);
  h = std::clamp(h, 0, glyph.rows - y0);
  std::vector<std::uint8_t> kept(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* src = glyph.coverage.data() + static_cast<std::size_t>(y0 + y) * glyph.width + x0;
    std::copy(src, src + w, kept.data() + static_cast<std::size_t>(y) * w);
  }
  glyph.coverage = std::move(kept);
  // Dropping columns on the left moves the bitmap right and dropping rows at the top lowers it, so
  // the kept pixels stay where they were relative to the pen.
  glyph.left += x0;
  glyph.top -= y0;
  glyph.width = w;
  glyph.rows = h;
}

// Bounds the upper end only; a value below INT_MIN has to be excluded by the caller, as DrawText
// does for its pen.
int Saturate(std::int64_t value) { return static_cast<int>(std::min<std::int64_t>(value, INT_MAX)); }

}  // namespace



void FitGlyphToCell(Glyph& glyph, int cell, int ascender, int descender, bool centre) {
  cell = std::max(cell, 0);
  // An 11-column glyph in an 8-pixel cell starts at column (11 - 8) / 2 = 1 and keeps columns 1 to
  // 8.
  if (glyph.width > cell) Crop(glyph, (glyph.width - cell) / 2, 0, cell, glyph.rows);
  // Cropping came first, so cell - glyph.width is at least 0 here and the clamp's limits are in
  // order.
  glyph.left = centre ? (cell - glyph.width) / 2 : std::clamp(glyph.left, 0, cell - glyph.width);
  // Row i lies top - i rows above the baseline. With top 14 and ascender 12, the first 2 rows are
  // above the cell; with descender 3, rows from 14 + 3 = 17 on are below it.
  const int firstRow = std::max(0, glyph.top - ascender);
  const int endRow = std::min(glyph.rows, glyph.top + descender);
  // A glyph wholly above or below the cell has endRow before firstRow; the max turns that into an
  // empty bitmap.
  Crop(glyph, 0, firstRow, glyph.width, std::max(0, endRow - firstRow));
  glyph.advance = cell;
}

unsigned CellReach(unsigned char byte) {
  constexpr unsigned T = kEdgeTop, B = kEdgeBottom, L = kEdgeLeft, R = kEdgeRight;
  // 0xB0 to 0xDF, in order: shades, then lines and corners, then blocks.
  static constexpr unsigned kReach[48] = {
      T | B | L | R, T | B | L | R, T | B | L | R, T | B,         T | B | L,     T | B | L,
      T | B | L,     B | L,         B | L,         T | B | L,     T | B,         B | L,
      T | L,         T | L,         T | L,         B | L,         T | R,         T | L | R,
      B | L | R,     T | B | R,     L | R,         T | B | L | R, T | B | R,     T | B | R,
      T | R,         B | R,         T | L | R,     B | L | R,     T | B | R,     L | R,
      T | B | L | R, T | L | R,     T | L | R,     B | L | R,     B | L | R,     T | R,
      T | R,         B | R,         B | R,         T | B | L | R, T | B | L | R, T | L,
      B | R,         T | B | L | R, B | L | R,     T | B | L,     T | B | R,     T | L | R,
  };
  // The range test guards the index. Byte 0xC4, for example, is entry 20, which is L | R: a
  // horizontal line that must meet its left and right neighbours.
  return byte >= 0xB0 && byte <= 0xDF ? kReach[byte - 0xB0] : 0;
}

std::optional<Glyph> SolidBlockGlyph(unsigned char byte, int cell, int ascender, int descender) {
  if (byte < 0xDB || byte > 0xDF || cell <= 0 || ascender + descender <= 0) return std::nullopt;
  const int height = ascender + descender;
  // Starts as the full block, its top row at the ascender; each case below only narrows or shifts
  // it.
  Glyph glyph{0, ascender, cell, height, cell, {}};
  switch (byte) {
    // An odd height gives the spare row to the lower half: of 15 rows the lower half takes 8 and
    // the upper half 7, so together they fill the cell without overlap.
    case 0xDC: glyph.rows = height - height / 2; glyph.top = ascender - height / 2; break;  // Lower half.
    case 0xDD: glyph.width = cell / 2; break;                                            // Left half.
    // Starts exactly where the left half ends: in a 9-pixel cell the left half is 4 columns and
    // the right half begins at 4 and is 5 wide.
    case 0xDE: glyph.left = cell / 2; glyph.width = cell - cell / 2; break;              // Right half.
    case 0xDF: glyph.rows = height / 2; break;                                           // Upper half.
    default: break;                                                                      // Full block.
  }
  glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.rows), 255);
  return glyph;
}

void ExtendToCellEdges(Glyph& glyph, int cell, int ascender, int descender, int maxGap,
                       unsigned edges) {
  // An empty bitmap has no edge row or column to repeat, and the clamps below would get an upper
  // limit of -1.
  if (glyph.width <= 0 || glyph.rows <= 0) return;
  auto gapToFill = [&](unsigned edge, int gap) {
    return (edges & edge) != 0 && gap > 0 && gap <= maxGap ? gap : 0;
  };
  const int up = gapToFill(kEdgeTop, ascender - glyph.top);
  // rows - top is how far the bitmap reaches below the baseline, so this is the distance left to
  // the cell's bottom.
  const int down = gapToFill(kEdgeBottom, descender - (glyph.rows - glyph.top));
  const int left = gapToFill(kEdgeLeft, glyph.left);
  const int right = gapToFill(kEdgeRight, cell - glyph.left - glyph.width);
  if (up + down + left + right == 0) return;

  const int width = glyph.width + left + right;
  const int rows = glyph.rows + up + down;
  std::vector<std::uint8_t> grown(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows));
  for (int y = 0; y < rows; ++y) {
    // Rows added outside the old bitmap map to its nearest edge row: with up = 2, new rows 0, 1
    // and 2 all read old row 0. Columns work the same way.
    const int sy = std::clamp(y - up, 0, glyph.rows - 1);
    for (int x = 0; x < width; ++x) {
      const int sx = std::clamp(x - left, 0, glyph.width - 1);
      grown[static_cast<std::size_t>(y) * width + x] =
          glyph.coverage[static_cast<std::size_t>(sy) * glyph.width + sx];
    }
  }
  glyph.coverage = std::move(grown);
  // The origin moves out by what was added on the left and top, so the original pixels do not
  // shift.
  glyph.left -= left;
  glyph.top += up;
  glyph.width = width;
  glyph.rows = rows;
}

std::unique_ptr<Font> Font::Create(FT_LibraryRec_* library, const FaceFile& primary,
                                   std::vector<FaceFile> fallbacks, int points, int scale,
                                   bool bold) {
  if (library == nullptr || points <= 0 || scale <= 0) return nullptr;
  // The constructor is private, which rules out std::make_unique.
  std::unique_ptr<Font> font(new Font());
  font->library_ = library;
  font->primary_ = OpenFace(library, primary, points, scale);
  if (!font->primary_) return nullptr;
  font->fallbackFiles_ = std::move(fallbacks);
  // fallbacks_ and fallbackTried_ run parallel to fallbackFiles_, index for index; Render opens a
  // file only when a character needs it.
  font->fallbacks_.resize(font->fallbackFiles_.size());
  font->fallbackTried_.resize(font->fallbackFiles_.size(), false);

  FT_Face face = font->primary_->face;
  const FT_Size_Metrics& sm = face->size->metrics;
  FontMetrics& m = font->metrics_;
  // Both extents round up, away from the baseline, so a fraction of a pixel still gets a row: 11.2
  // becomes 12. FreeType's descender is negative below the baseline, hence the sign change.
  m.ascender = static_cast<int>((sm.ascender + 63) >> 6);
  m.descender = static_cast<int>((-sm.descender + 63) >> 6);
  m.lineHeight = std::max(RoundPixels(sm.height), m.ascender + m.descender);
  m.fixedPitch = FT_IS_FIXED_WIDTH(face);
  // The 36 is half of the divisor, for rounding: 10 points at scale 1 gives (960 + 36) / 72 = 13.
  m.emHeight = (points * scale * 96 + 36) / 72;
  m.points = points;
  m.scale = scale;
  m.bold = bold;
  m.family = primary.family.empty() && face->family_name != nullptr ? face->family_name : primary.family;
  const std::string style = face->style_name != nullptr ? face->style_name : "";
  m.faceName = m.family;
  if (primary.embolden) {
    m.faceName += " Bold";
  } else if (!style.empty() && style != "Regular" && style != "Book") {
    m.faceName += " " + style;
  }
  m.file = primary.path;

  const int spaceAdvance = RenderIndex(*font->primary_, FT_Get_Char_Index(face, ' ')).advance;
  // Measured on the rendered glyph, so it includes what hinting did to the height; it is 0 if that
  // glyph cannot be rendered.
  m.xHeight = RenderIndex(*font->primary_, FT_Get_Char_Index(face, 'x')).top;
  if (m.fixedPitch) {
    // This is the cell width that Render fits every glyph to, so it is kept at 1 or more even if
    // the space has no advance.
    m.averageCharWidth = std::max(1, spaceAdvance);
    m.maxAdvance = m.averageCharWidth;
  } else {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // The OS/2 average is in font units; x_scale turns it into 26.6 pixels. Without a usable
    // value, twice the space's advance takes its place.
    m.averageCharWidth = os2 != nullptr && os2->xAvgCharWidth > 0
                             ? RoundPixels(FT_MulFix(os2->xAvgCharWidth, sm.x_scale))
                             : spaceAdvance * 2;
    m.maxAdvance = RoundPixels(sm.max_advance);
  }

  font->underlineThickness_ =
      std::max(scale, RoundPixels(FT_MulFix(face->underline_thickness, sm.y_scale)));
  // FreeType gives the underline position as negative below the baseline, so it is negated into a
  // downward offset.
  font->underlineOffset_ = std::max(1, RoundPixels(-FT_MulFix(face->underline_position, sm.y_scale)));
  // An underline reaching below the descender is lifted: with descender 3, offset 2 and thickness
  // 2, the offset becomes 1. It never rises to the baseline itself.
  if (font->underlineOffset_ + font->underlineThickness_ > m.descender) {
    font->underlineOffset_ = std::max(1, m.descender - font->underlineThickness_);
  }
  return font;
}

// Defined here because destroying the unique_ptr members needs the complete Face type, which the
// header only declares.
Font::~Font() = default;

Glyph Font::Render(unsigned char byte) const {
  if (metrics_.fixedPitch) {
    // Solid blocks are built from the cell size before any face is consulted, so a font's own
    // shapes for them are not used in fixed pitch.
    std::optional<Glyph> block =
        SolidBlockGlyph(byte, metrics_.averageCharWidth, metrics_.ascender, metrics_.descender);
    if (block) return std::move(*block);
  }
  const char32_t ch = zoriva::cp437::GlyphToUnicode(byte);
  const Face* face = primary_.get();
  FT_UInt index = ch == 0 ? FT_Get_Char_Index(face->face, ' ') : FT_Get_Char_Index(face->face, ch);
  // Runs only while no face has the character; index 0 is FreeType's missing glyph. The first
  // fallback with the character ends the search.
  for (std::size_t i = 0; index == 0 && i < fallbackFiles_.size(); ++i) {
    if (!fallbackTried_[i]) {
      // Marked before opening, so a file that fails is not tried again for every missing
      // character.
      fallbackTried_[i] = true;
      fallbacks_[i] = OpenFace(library_, fallbackFiles_[i], metrics_.points, metrics_.scale);
      if (fallbacks_[i]) {
        fallbacks_[i]->fallback = true;
        // The catalogue looks fallbacks up in regular weight, so a bold font emboldens what it
        // borrows.
        fallbacks_[i]->embolden = fallbacks_[i]->embolden || metrics_.bold;
      }
    }
    if (!fallbacks_[i]) continue;
    const FT_UInt found = FT_Get_Char_Index(fallbacks_[i]->face, ch);
    if (found != 0) {
      face = fallbacks_[i].get();
      index = found;
    }
  }
  // A character no face has shows the primary face's missing-glyph box.
  Glyph glyph = RenderIndex(*face, index);
  // NUL takes the space's advance but no pixels.
  if (ch == 0) glyph = Glyph{0, 0, 0, 0, glyph.advance, {}};
  if (!metrics_.fixedPitch) return glyph;

  // Fixed pitch: the glyph must stay inside its cell. A borrowed glyph too wide for the cell
  // is rendered again at a size that fits; what still overhangs is cut off.
  const int cell = metrics_.averageCharWidth;
  if (face->fallback && glyph.width > cell) {
    const FT_F26Dot6 nominal = CharSize(metrics_.points, metrics_.scale);
    // Scales the size by cell over width: 640 (10 points) with a 10-pixel glyph in an 8-pixel cell
    // gives 512, or 8 points. The floor of 64 is one point.
    const FT_F26Dot6 fitted = std::max<FT_F26Dot6>(64, nominal * cell / glyph.width);
    if (FT_Set_Char_Size(face->face, 0, fitted, 96, 96) == 0) glyph = RenderIndex(*face, index);
    // The face is shared by all glyphs borrowed from it, so the nominal size must be restored or
    // later ones would come out small.
    FT_Set_Char_Size(face->face, 0, nominal, 96, 96);
  }
  FitGlyphToCell(glyph, cell, metrics_.ascender, metrics_.descender, face->fallback);
  // Comes after fitting, so gaps are measured against the final placement. Gaps of up to 2 pixels
  // at scale 1, or 4 at scale 2, are closed.
  ExtendToCellEdges(glyph, cell, metrics_.ascender, metrics_.descender, 2 * metrics_.scale,
                    CellReach(byte));
  return glyph;
}

const Glyph& Font::GlyphFor(unsigned char byte) const {
  std::optional<Glyph>& slot = cache_[byte];
  // A filled slot is not replaced and the array does not move, so the returned reference stays
  // valid as long as the font.
  if (!slot) slot = Render(byte);
  return *slot;
}

int Font::MeasureText(std::string_view cp437) const {
  if (metrics_.fixedPitch) {
    // Every byte has the same advance, so no glyph needs rendering.
    return Saturate(static_cast<std::int64_t>(cp437.size()) * metrics_.averageCharWidth);
  }
  std::int64_t width = 0;
  for (const char c : cp437) width += GlyphFor(static_cast<unsigned char>(c)).advance;
  return Saturate(width);
}

std::vector<int> Font::CharOffsets(std::string_view cp437) const {
  std::vector<int> offsets;
  offsets.reserve(cp437.size() + 1);
  std::int64_t x = 0;
  offsets.push_back(0);
  for (const char c : cp437) {
    x += GlyphFor(static_cast<unsigned char>(c)).advance;
    // The sum stays in 64 bits and only the stored entry is capped, so very long text yields
    // repeated INT_MAX entries, not wrapped ones.
    offsets.push_back(Saturate(x));
  }
  return offsets;
}

std::size_t Font::CaretIndexAt(std::string_view cp437, int x) const {
  std::int64_t left = 0;
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    const int advance = GlyphFor(static_cast<unsigned char>(cp437[i])).advance;
    // Doubling the distance avoids halving an odd advance: with advance 7, x = 3 gives 6 < 7 and
    // stays before the character, while x = 4 gives 8 and moves on.
    if (2 * (static_cast<std::int64_t>(x) - left) < advance) return i;
    left += advance;
  }
  return cp437.size();
}

int Font::DrawText(Surface& surface, const Rect& clip, int x, int baseline, std::string_view cp437,
                   Argb colour, int mnemonic, bool halftone) const {
  // Limited to the surface as well as the clip, so every row and column reached through box is a
  // valid index.
  const Rect box = Intersect(clip, surface.Bounds());
  std::int64_t pen = x;
  // Glyphs never reach further left of their pen than one widest advance, so drawing may stop
  // once the pen is that far past the box.
  const std::int64_t stop = static_cast<std::int64_t>(box.right) + metrics_.maxAdvance + 1;
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    const Glyph& glyph = GlyphFor(static_cast<unsigned char>(cp437[i]));
    // Only the drawing is skipped; the loop runs on because the returned pen must count every
    // character.
    if (!box.Empty() && pen < stop) {
      const std::int64_t gx = pen + glyph.left;
      const std::int64_t gy = static_cast<std::int64_t>(baseline) - glyph.top;
      // The glyph's rows and columns that fall inside the box.
      const int rowFirst = static_cast<int>(std::clamp<std::int64_t>(box.top - gy, 0, glyph.rows));
      // With box.bottom 20, glyph top row at 15 and 10 rows, rows up to 5 are drawn. A glyph
      // outside the box gets equal first and end values, so its loops do nothing.
      const int rowEnd = static_cast<int>(std::clamp<std::int64_t>(box.bottom - gy, 0, glyph.rows));
      const int colFirst = static_cast<int>(std::clamp<std::int64_t>(box.left - gx, 0, glyph.width));
      const int colEnd = static_cast<int>(std::clamp<std::int64_t>(box.right - gx, 0, glyph.width));
      for (int row = rowFirst; row < rowEnd; ++row) {
        Argb* out = surface.Row(static_cast<int>(gy + row)) + (gx + colFirst);
        const std::uint8_t* cov = glyph.coverage.data() + static_cast<std::size_t>(row) * glyph.width;
        // Parity of the first pixel's x + y; the surface coordinates lie inside the box.
        int odd = static_cast<int>((gx + colFirst + gy + row) & 1);
        if (!halftone) {
          for (int col = colFirst; col < colEnd; ++col, ++out) {
            // Zero coverage is skipped because BlendCoverage returns an opaque pixel, which would
            // change the alpha of untouched background.
            if (cov[col] != 0) *out = BlendCoverage(*out, colour, cov[col]);
          }
          continue;
        }
        for (int col = colFirst; col < colEnd; ++col, ++out, odd ^= 1) {
          if (cov[col] != 0 && odd == 0) *out = BlendCoverage(*out, colour, cov[col]);
        }
      }
      const std::int64_t underTop = static_cast<std::int64_t>(baseline) + underlineOffset_;
      // The pen and underline rows are 64-bit, so they are checked to fit an int before the Rect
      // is built. kNoMnemonic, being negative, matches no index.
      if (static_cast<int>(i) == mnemonic && pen >= INT_MIN && underTop + underlineThickness_ <= INT_MAX) {
        const int top = static_cast<int>(underTop);
        const Rect line{static_cast<int>(pen), top, Saturate(pen + glyph.advance), top + underlineThickness_};
        const Rect shown = Intersect(box, line);
        for (int y = shown.top; y < shown.bottom; ++y) {
          for (int px = shown.left; px < shown.right; ++px) {
            // The underline is solid, so it is written without blending, with alpha forced to
            // opaque and the same checkerboard as halftoned glyphs.
            if (!halftone || ((px + y) & 1) == 0) surface.Row(y)[px] = colour | 0xFF000000u;
          }
        }
      }
    }
    pen += glyph.advance;
  }
  return static_cast<int>(std::clamp<std::int64_t>(pen, INT_MIN, INT_MAX));
}

}  // namespace gfx
