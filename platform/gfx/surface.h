// A 32-bit pixel buffer: what every window is drawn into and what a display shows.
// Rows run top to bottom (the host's orientation); callers with an upward y flip it.
#pragma once

#include <cstdint>
#include <vector>

namespace gfx {

// 0xAARRGGBB. Window pixels are opaque (alpha 0xFF); icons carry their mask in alpha.
using Argb = std::uint32_t;

inline constexpr Argb Opaque(std::uint32_t rgb) { return 0xFF000000u | (rgb & 0x00FFFFFFu); }

// A rectangle in pixel coordinates, top-left origin, right and bottom edges excluded.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// The common part of two rectangles; empty (not necessarily zero) when they do not meet.
inline Rect Intersect(const Rect& a, const Rect& b) {
  return Rect{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
              a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
}

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, Argb fill = 0xFF000000u)
      : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0),
        pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  Argb* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_); }
  const Argb* Row(int y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
  }
  Argb At(int x, int y) const { return Row(y)[x]; }
  Rect Bounds() const { return Rect{0, 0, width_, height_}; }
  const std::vector<Argb>& Pixels() const { return pixels_; }
  std::vector<Argb>& Pixels() { return pixels_; }

 private:
  int width_ = 0;   // Pixels per row.
  int height_ = 0;  // Rows.
  std::vector<Argb> pixels_;  // width_ * height_ pixels, row after row from the top.
};

}  // namespace gfx
