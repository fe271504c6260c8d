// Drawing primitives on a Surface: fills, lines, outlines, bevels, image blits and XOR marks.
// All of them reduce to spans inside the clip, so none can write outside the surface.
#include "platform/gfx/draw.h"

#include <algorithm>
#include <cstring>
#include <array>
#include <cmath>
#include <cstdint>

namespace gfx {
namespace {

// The area a call may write: the clip rectangle within the surface.
Rect Writable(const Surface& surface, const Rect& clip) { return Intersect(clip, surface.Bounds()); }

void PutPixel(Surface& surface, const Rect& box, std::int64_t x, std::int64_t y, Argb colour) {
  if (x < box.left || x >= box.right || y < box.top || y >= box.bottom) return;
  surface.Row(static_cast<int>(y))[x] = colour;
}

void InvertPixel(Surface& surface, const Rect& box, int x, int y) {
  if (!box.Contains(x, y)) return;
  surface.Row(y)[x] ^= 0x00FFFFFFu;
}

// The source-over blend of one image pixel onto an opaque destination pixel.
Argb Blend(Argb dst, Argb src) { return BlendCoverage(dst, src, src >> 24); }

// The minor coordinate's offset after t steps along the major axis of a line that moves
// `major` and `minor` pixels in all: t * minor / major rounded, halves away from the start.
// Wide arithmetic, since both spans may reach 2^32.
std::int64_t MinorOffset(std::int64_t t, std::int64_t major, std::int64_t minor) {
  if (major == 0) return 0;
  const __int128 num = static_cast<__int128>(2) * t * minor + major;
  return static_cast<std::int64_t>(num / (static_cast<__int128>(2) * major));
}

// The corners of a rounded box in 64-bit arithmetic: the box may span most of the
// coordinate range.
struct RoundBox {
  std::int64_t left, top, right, bottom;  // Half-open, like Rect.
  std::int64_t rx, ry;                    // Corner radii, 0 for square corners.

  RoundBox(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, std::int64_t radiusX, std::int64_t radiusY)
      : left(l), top(t), right(r), bottom(b) {
    const bool round = radiusX > 0 && radiusY > 0;
    rx = round ? std::min(radiusX, (r - l) / 2) : 0;
    ry = round ? std::min(radiusY, (b - t) / 2) : 0;
    if (rx <= 0 || ry <= 0) rx = ry = 0;
  }

  // The pixels of row y inside the box, [x0, x1); false when the row misses it. In a corner
  // row the ellipse is taken at the row's centre line.
  bool Row(std::int64_t y, std::int64_t& x0, std::int64_t& x1) const {
    if (y < top || y >= bottom || left >= right) return false;
    std::int64_t inset = 0;
    const std::int64_t edge = std::min(y - top, bottom - 1 - y);  // Rows to the nearer edge.
    if (edge < ry) {
      const double dy = (static_cast<double>(ry - edge) - 0.5) / static_cast<double>(ry);
      const double half = static_cast<double>(rx) * std::sqrt(std::max(0.0, 1.0 - dy * dy));
      inset = static_cast<std::int64_t>(std::lround(static_cast<double>(rx) - half));
    }
    x0 = left + inset;
    x1 = right - inset;
    return x0 < x1;
  }
};

void FillSpan(Surface& surface, const Rect& box, std::int64_t y, std::int64_t x0, std::int64_t x1, Argb colour) {
  x0 = std::max<std::int64_t>(x0, box.left);
  x1 = std::min<std::int64_t>(x1, box.right);
  if (x0 >= x1) return;
  FillPixels(surface.Row(static_cast<int>(y)) + x0, static_cast<int>(x1 - x0), colour);
}

}  // namespace

Argb BlendCoverage(Argb dst, Argb colour, std::uint32_t coverage) {
  if (coverage == 255) return colour | 0xFF000000u;
  // Red and blue side by side in 16-bit lanes of one word, green alone; x / 255 rounded is
  // (x + 128 + ((x + 128) >> 8)) >> 8 for every x a lane can hold here.
  const std::uint64_t keep = 255 - coverage;
  const std::uint64_t rb = (colour & 0xFF00FFu) * coverage + (dst & 0xFF00FFu) * keep + 0x00800080u;
  const std::uint64_t g = ((colour >> 8) & 0xFFu) * coverage + ((dst >> 8) & 0xFFu) * keep + 0x80u;
  const std::uint64_t outRb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  const std::uint64_t outG = (g + (g >> 8)) >> 8;
  return 0xFF000000u | static_cast<Argb>(outRb) | static_cast<Argb>(outG << 8);
}

void FillPixels(Argb* out, int n, Argb colour) {
  const int first = std::min(n, 16);
  for (int i = 0; i < first; ++i) out[i] = colour;
  for (int done = first; done < n;) {
    const int count = std::min(done, n - done);
    std::memcpy(out + done, out, static_cast<std::size_t>(count) * sizeof(Argb));
    done += count;
  }
}

void FillRoundRect(Surface& surface, const Rect& clip, const Rect& r, int rx, int ry, Argb colour) {
  const Rect box = Intersect(Writable(surface, clip), r);
  if (box.Empty()) return;
  const RoundBox round(r.left, r.top, r.right, r.bottom, rx, ry);
  // Only the rows inside the writable box are walked: the cost is bounded by the clip.
  for (int y = box.top; y < box.bottom; ++y) {
    std::int64_t x0 = 0, x1 = 0;
    if (round.Row(y, x0, x1)) FillSpan(surface, box, y, x0, x1, colour);
  }
}

void DrawRoundRectOutline(Surface& surface, const Rect& clip, const Rect& r, int rx, int ry, Argb colour,
                          int thickness) {
  const Rect box = Intersect(Writable(surface, clip), r);
  if (box.Empty() || thickness <= 0) return;
  const RoundBox outer(r.left, r.top, r.right, r.bottom, rx, ry);
  // The ring is the box less the box `thickness` further in, whose corners are as much smaller.
  const std::int64_t t = thickness;
  const RoundBox inner(outer.left + t, outer.top + t, outer.right - t, outer.bottom - t, outer.rx - t, outer.ry - t);
  for (int y = box.top; y < box.bottom; ++y) {
    std::int64_t a = 0, b = 0, c = 0, d = 0;
    if (!outer.Row(y, a, b)) continue;
    if (!inner.Row(y, c, d)) {
      FillSpan(surface, box, y, a, b, colour);
      continue;
    }
    FillSpan(surface, box, y, a, std::max(a, c), colour);
    FillSpan(surface, box, y, std::min(b, d), b, colour);
  }
}

void FillRect(Surface& surface, const Rect& clip, const Rect& r, Argb colour) {
  const Rect area = Intersect(Writable(surface, clip), r);
  if (area.Empty()) return;
  for (int y = area.top; y < area.bottom; ++y) FillPixels(surface.Row(y) + area.left, area.right - area.left, colour);
}

void DrawLine(Surface& surface, const Rect& clip, int x0, int y0, int x1, int y1, Argb colour) {
  const Rect box = Writable(surface, clip);
  if (box.Empty()) return;
  const std::int64_t dx = std::abs(static_cast<std::int64_t>(x1) - x0);
  const std::int64_t dy = std::abs(static_cast<std::int64_t>(y1) - y0);
  const int sx = x1 >= x0 ? 1 : -1;
  const int sy = y1 >= y0 ? 1 : -1;
  // Walk only the steps whose major coordinate lies inside the box: at most its size.
  const bool xMajor = dx >= dy;
  const std::int64_t major = xMajor ? dx : dy;
  const std::int64_t minor = xMajor ? dy : dx;
  const std::int64_t start = xMajor ? x0 : y0;
  const int step = xMajor ? sx : sy;
  const std::int64_t lo = xMajor ? box.left : box.top;
  const std::int64_t hi = (xMajor ? box.right : box.bottom) - 1;
  std::int64_t tFirst = step > 0 ? lo - start : start - hi;
  std::int64_t tLast = step > 0 ? hi - start : start - lo;
  tFirst = std::max<std::int64_t>(tFirst, 0);
  tLast = std::min(tLast, major);
  for (std::int64_t t = tFirst; t <= tLast; ++t) {
    const std::int64_t along = start + step * t;
    const std::int64_t across = MinorOffset(t, major, minor);
    if (xMajor) {
      PutPixel(surface, box, along, y0 + sy * across, colour);
    } else {
      PutPixel(surface, box, x0 + sx * across, along, colour);
    }
  }
}

void DrawRectOutline(Surface& surface, const Rect& clip, const Rect& r, Argb colour, int thickness) {
  if (r.Empty() || thickness <= 0) return;
  // Sizes in 64 bits: a rectangle spanning most of the coordinate range has no int width.
  const std::int64_t halfWidth = (static_cast<std::int64_t>(r.right) - r.left + 1) / 2;
  const std::int64_t halfHeight = (static_cast<std::int64_t>(r.bottom) - r.top + 1) / 2;
  const int t = static_cast<int>(std::min({std::int64_t{thickness}, halfWidth, halfHeight}));
  FillRect(surface, clip, Rect{r.left, r.top, r.right, r.top + t}, colour);
  FillRect(surface, clip, Rect{r.left, r.bottom - t, r.right, r.bottom}, colour);
  FillRect(surface, clip, Rect{r.left, r.top + t, r.left + t, r.bottom - t}, colour);
  FillRect(surface, clip, Rect{r.right - t, r.top + t, r.right, r.bottom - t}, colour);
}

void DrawBevel(Surface& surface, const Rect& clip, const Rect& r, int width, Argb light, Argb dark,
               BevelStyle style) {
  const Rect box = Intersect(Writable(surface, clip), r);
  if (box.Empty() || width <= 0) return;
  const Argb topLeft = style == BevelStyle::kRaised ? light : dark;
  const Argb bottomRight = style == BevelStyle::kRaised ? dark : light;
  // Rings past the middle of r are empty. Of the rest, only those with an edge inside the box
  // can show, and each edge meets the box for at most its size: walk just those rings, so a
  // huge rectangle or width costs no more than the box.
  const std::int64_t w = static_cast<std::int64_t>(r.right) - r.left;
  const std::int64_t h = static_cast<std::int64_t>(r.bottom) - r.top;
  const std::int64_t rings = std::min<std::int64_t>(width, (std::min(w, h) + 1) / 2);
  struct Span {
    std::int64_t first, last;
  };
  std::array<Span, 4> spans = {{
      {std::int64_t{box.left} - r.left, std::int64_t{box.right} - 1 - r.left},      // Left edge.
      {std::int64_t{box.top} - r.top, std::int64_t{box.bottom} - 1 - r.top},        // Top edge.
      {std::int64_t{r.right} - box.right, std::int64_t{r.right} - 1 - box.left},    // Right edge.
      {std::int64_t{r.bottom} - box.bottom, std::int64_t{r.bottom} - 1 - box.top},  // Bottom edge.
  }};
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.first < b.first; });
  std::int64_t next = 0;  // The first ring not yet drawn.
  for (const Span& span : spans) {
    for (std::int64_t i = std::max(span.first, next); i <= span.last && i < rings; ++i) {
      const int k = static_cast<int>(i);  // Below half of r's size, so every edge below fits an int.
      const Rect ring{r.left + k, r.top + k, r.right - k, r.bottom - k};
      FillRect(surface, box, Rect{ring.left, ring.top, ring.right - 1, ring.top + 1}, topLeft);
      FillRect(surface, box, Rect{ring.left, ring.top, ring.left + 1, ring.bottom - 1}, topLeft);
      FillRect(surface, box, Rect{ring.left, ring.bottom - 1, ring.right, ring.bottom}, bottomRight);
      FillRect(surface, box, Rect{ring.right - 1, ring.top, ring.right, ring.bottom}, bottomRight);
      next = i + 1;
    }
  }
}

void BlitImage(Surface& surface, const Rect& clip, int x, int y, const Surface& image,
               BlitOptions options) {
  const int scale = options.scale >= 1 && options.scale <= 16 ? options.scale : 1;
  const Rect box = Writable(surface, clip);
  // The image's extent in 64 bits, clamped back to the box, so a far-off origin cannot wrap.
  const std::int64_t right = static_cast<std::int64_t>(x) + std::int64_t{image.Width()} * scale;
  const std::int64_t bottom = static_cast<std::int64_t>(y) + std::int64_t{image.Height()} * scale;
  const Rect area{std::max(box.left, x), std::max(box.top, y),
                  static_cast<int>(std::min<std::int64_t>(box.right, right)),
                  static_cast<int>(std::min<std::int64_t>(box.bottom, bottom))};
  if (area.Empty()) return;
  for (int dy = area.top; dy < area.bottom; ++dy) {
    const Argb* src = image.Row(static_cast<int>((static_cast<std::int64_t>(dy) - y) / scale));
    Argb* dst = surface.Row(dy);
    for (int dx = area.left; dx < area.right; ++dx) {
      if (options.halftone && ((dx + dy) & 1) != 0) continue;
      const Argb pixel = src[(static_cast<std::int64_t>(dx) - x) / scale];
      if ((pixel >> 24) == 0) continue;
      dst[dx] = Blend(dst[dx], pixel);
    }
  }
}

void InvertRect(Surface& surface, const Rect& clip, const Rect& r) {
  const Rect area = Intersect(Writable(surface, clip), r);
  if (area.Empty()) return;
  for (int y = area.top; y < area.bottom; ++y) {
    Argb* row = surface.Row(y);
    for (int x = area.left; x < area.right; ++x) row[x] ^= 0x00FFFFFFu;
  }
}

void DrawFocusRect(Surface& surface, const Rect& clip, const Rect& r) {
  const Rect box = Intersect(Writable(surface, clip), r);
  if (box.Empty()) return;
  // Each edge pixel is visited once (corners included), so a second call undoes the first.
  auto dot = [&](int x, int y) {
    if (((x + y) & 1) == 0) InvertPixel(surface, box, x, y);
  };
  for (int x = box.left; x < box.right; ++x) {
    if (r.top >= box.top) dot(x, r.top);
    if (r.bottom - 1 > r.top && r.bottom <= box.bottom) dot(x, r.bottom - 1);
  }
  for (int y = std::max(box.top, r.top + 1); y < std::min(box.bottom, r.bottom - 1); ++y) {
    dot(r.left, y);
    if (r.right - 1 > r.left) dot(r.right - 1, y);
  }
}

}  // namespace gfx
