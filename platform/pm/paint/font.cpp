// Font lookup by presentation-parameter name and the cell font used while no outline font
// is at hand: every character advances a fixed cell, so layout arithmetic stays exact.
#include "platform/pm/paint/font.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <mutex>

#include "platform/pm/core/metrics.h"

namespace pm {

namespace {

// A font whose characters all take one cell of the system metrics; glyphs are drawn as
// outlined boxes, enough to see where text goes.
class CellFont final : public Font {
 public:
  explicit CellFont(FontInfo info) : info_(std::move(info)) {}
  const FontInfo& Info() const override { return info_; }
  LONG Advance(unsigned char /*ch*/) const override { return info_.aveCharWidth; }
  void Draw(gfx::Surface& surface, int scale, int x, int baseline, std::string_view text, gfx::Argb color,
            const std::vector<gfx::Rect>& clip, bool halftone) const override;

 private:
  FontInfo info_;
};

void PutPixel(gfx::Surface& s, int x, int y, gfx::Argb color, const std::vector<gfx::Rect>& clip, bool halftone) {
  if (halftone && ((x + y) & 1) != 0) return;
  for (const gfx::Rect& r : clip) {
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
      s.Row(y)[x] = color;
      return;
    }
  }
}

void CellFont::Draw(gfx::Surface& surface, int scale, int x, int baseline, std::string_view text, gfx::Argb color,
                    const std::vector<gfx::Rect>& clip, bool halftone) const {
  const int cell = info_.aveCharWidth * scale;
  const int top = baseline - info_.xHeight * scale;
  for (unsigned char ch : text) {
    if (ch > ' ' && ch != 0xFF) {
      for (int px = x + scale; px < x + cell - scale; ++px) {
        PutPixel(surface, px, top, color, clip, halftone);
        PutPixel(surface, px, baseline - 1, color, clip, halftone);
      }
      for (int py = top; py < baseline; ++py) {
        PutPixel(surface, x + scale, py, color, clip, halftone);
        PutPixel(surface, x + cell - scale - 1, py, color, clip, halftone);
      }
    }
    x += cell;
  }
}

// Splits "10.System Proportional" into its point size and face name.
void ParseNameSize(std::string_view nameSize, LONG& points, std::string& face) {
  points = 10;
  face = "System Proportional";
  auto dot = nameSize.find('.');
  if (dot == std::string_view::npos || dot == 0) return;
  LONG p = 0;
  auto [end, ec] = std::from_chars(nameSize.data(), nameSize.data() + dot, p);
  if (ec != std::errc{} || end != nameSize.data() + dot || p <= 0 || p > 144) return;
  std::string_view rest = nameSize.substr(dot + 1);
  if (rest.empty()) return;
  points = p;
  face.assign(rest.begin(), rest.end());
}

std::shared_ptr<const Font> MakeCellFont(LONG points, const std::string& face) {
  FontInfo info;
  info.face = face;
  info.family = face;
  info.pointSize = points;
  // The cell scales with the point size; at the default size it is the system cell.
  info.aveCharWidth = std::max<LONG>(1, metrics::kCharWidth * points / 10);
  info.maxCharInc = info.aveCharWidth;
  LONG height = std::max<LONG>(2, metrics::kCharHeight * points / 10);
  info.descent = std::max<LONG>(1, height / 4);
  info.ascent = height - info.descent;
  info.emHeight = info.ascent;
  info.xHeight = std::max<LONG>(1, info.ascent * 2 / 3);
  info.fixedPitch = true;
  return std::make_shared<CellFont>(std::move(info));
}

}  // namespace

LONG TextWidth(const Font& font, std::string_view text) {
  LONG w = 0;
  for (unsigned char ch : text) w += font.Advance(ch);
  return w;
}

std::shared_ptr<const Font> FontFromNameSize(std::string_view nameSize) {
  static std::mutex lock;
  static std::map<std::string, std::shared_ptr<const Font>, std::less<>> cache;
  std::lock_guard<std::mutex> guard(lock);
  auto it = cache.find(nameSize);
  if (it != cache.end()) return it->second;
  LONG points = 10;
  std::string face;
  ParseNameSize(nameSize, points, face);
  auto font = MakeCellFont(points, face);
  cache.emplace(std::string(nameSize), font);
  return font;
}

std::shared_ptr<const Font> DefaultFont() { return FontFromNameSize(kDefaultFontNameSize); }

}  // namespace pm
