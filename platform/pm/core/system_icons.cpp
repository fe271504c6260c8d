// System icons drawn in code: a blue disc with "i" (information) or "?" (question), a
// yellow triangle with "!" (warning) and a red disc with a white cross (error).
#include "platform/pm/core/system_icons.h"

#include <array>
#include <cmath>

#include "platform/pm/core/core_api.h"

namespace pm {
namespace {

constexpr int kSize = 32;
constexpr uint32_t kClear = 0x00000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kBlue = 0xFF1F5FBFu;
constexpr uint32_t kDarkBlue = 0xFF0F2F6Fu;
constexpr uint32_t kYellow = 0xFFFFD020u;
constexpr uint32_t kDarkYellow = 0xFF806000u;
constexpr uint32_t kRed = 0xFFD02020u;
constexpr uint32_t kDarkRed = 0xFF600000u;

// Glyphs of 10 x 16 cells: '#' is set. They are centred on the icon's shape.
using Glyph = std::array<const char*, 16>;
constexpr Glyph kInfoGlyph = {
    "....##....", "...####...", "....##....", "..........", "..........", "..######..",
    "....###...", "....###...", "....###...", "....###...", "....###...", "....###...",
    "....###...", "....###...", "..#######.", "..........",
};
constexpr Glyph kQuestionGlyph = {
    "..######..", ".###..###.", ".##....###", "......###.", ".....###..", "....###...",
    "....###...", "....###...", "....###...", "..........", "..........", "....###...",
    "...#####..", "....###...", "..........", "..........",
};
constexpr Glyph kExclamationGlyph = {
    "..........", "....##....", "...####...", "...####...", "...####...", "...####...",
    "....##....", "....##....", "....##....", "....##....", "..........", "....##....",
    "...####...", "....##....", "..........", "..........",
};

class Picture {
 public:
  Picture() : pixels_(kSize * kSize, kClear) {}

  void Set(int x, int y, uint32_t argb) {
    if (x >= 0 && x < kSize && y >= 0 && y < kSize) pixels_[static_cast<size_t>(y * kSize + x)] = argb;
  }

  // A disc of the given colour with a one-pixel rim, filling the picture less a margin.
  void Disc(uint32_t fill, uint32_t rim) {
    const double c = (kSize - 1) / 2.0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const double d = std::hypot(x - c, y - c);
        if (d <= 13.5) Set(x, y, fill);
        else if (d <= 14.7) Set(x, y, rim);
      }
    }
  }

  // A triangle standing on its base, point up, with a rim.
  void Triangle(uint32_t fill, uint32_t rim) {
    constexpr int top = 2;
    constexpr int bottom = 29;
    for (int y = top; y <= bottom; ++y) {
      const double half = (y - top) * 14.5 / (bottom - top);
      const int left = static_cast<int>(std::lround(15.5 - half));
      const int right = static_cast<int>(std::lround(15.5 + half));
      for (int x = left; x <= right; ++x) Set(x, y, (x == left || x == right || y == bottom) ? rim : fill);
    }
  }

  void Stamp(const Glyph& glyph, int left, int top, uint32_t ink) {
    for (int row = 0; row < 16; ++row) {
      for (int col = 0; glyph[static_cast<size_t>(row)][col] != '\0'; ++col) {
        if (glyph[static_cast<size_t>(row)][col] == '#') Set(left + col, top + row, ink);
      }
    }
  }

  // Two strokes, three pixels thick, corner to corner of a square of `side` at (left, top).
  void Cross(int left, int top, int side, uint32_t ink) {
    for (int k = 0; k < side; ++k) {
      for (int t = -1; t <= 1; ++t) {
        Set(left + k + t, top + k, ink);
        Set(left + side - 1 - k + t, top + k, ink);
      }
    }
  }

  std::vector<uint32_t> Take() { return std::move(pixels_); }

 private:
  std::vector<uint32_t> pixels_;  // kSize * kSize, top row first.
};

}  // namespace

std::vector<uint32_t> SystemIconImage(LONG iptr) {
  Picture p;
  switch (iptr) {
    case SPTR_ICONINFORMATION:
      p.Disc(kBlue, kDarkBlue);
      p.Stamp(kInfoGlyph, 11, 8, kWhite);
      break;
    case SPTR_ICONQUESTION:
      p.Disc(kBlue, kDarkBlue);
      p.Stamp(kQuestionGlyph, 11, 9, kWhite);
      break;
    case SPTR_ICONWARNING:
      p.Triangle(kYellow, kDarkYellow);
      p.Stamp(kExclamationGlyph, 11, 12, kBlack);
      break;
    case SPTR_ICONERROR:
      p.Disc(kRed, kDarkRed);
      p.Cross(9, 9, 14, kWhite);
      break;
    default:
      return {};
  }
  return p.Take();
}

}  // namespace pm
