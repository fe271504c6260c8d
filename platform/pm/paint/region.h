// An area made of rectangles: invalid areas of windows and the clip area of a presentation
// space. Rectangles are lower-left origin, right and top edges excluded.
#pragma once

#include <vector>

#include "platform/os2_types.h"

namespace pm {

// Whether a rectangle covers no pixel.
inline bool IsEmptyRect(const RECTL& r) { return r.xRight <= r.xLeft || r.yTop <= r.yBottom; }
// The common part of two rectangles (empty when they do not meet).
RECTL IntersectRects(const RECTL& a, const RECTL& b);
// The smallest rectangle holding both; an empty rectangle adds nothing.
RECTL UnionBounds(const RECTL& a, const RECTL& b);
inline RECTL OffsetRect(const RECTL& r, LONG dx, LONG dy) {
  return RECTL{r.xLeft + dx, r.yBottom + dy, r.xRight + dx, r.yTop + dy};
}

class Region {
 public:
  Region() = default;
  explicit Region(const RECTL& r) { Add(r); }

  bool Empty() const { return rects_.empty(); }
  // The smallest rectangle around the whole area (all zero when empty).
  RECTL Bounds() const;
  // Pixels covered, for tests and for deciding whether an area is worth keeping exact.
  long long Area() const;
  bool Contains(LONG x, LONG y) const;

  void Add(const RECTL& r);
  void Add(const Region& other);
  void Subtract(const RECTL& r);
  void Intersect(const RECTL& r);
  void Intersect(const Region& other);
  void Offset(LONG dx, LONG dy);
  void Clear() { rects_.clear(); }

  // Disjoint rectangles that make up the area, in no particular order.
  const std::vector<RECTL>& Rects() const { return rects_; }

 private:
  // Keeps the list short: past this many rectangles the area becomes its bounding box,
  // which covers more than asked (a harmless repaint) but never less.
  static constexpr size_t kMaxRects = 64;
  void Simplify();

  std::vector<RECTL> rects_;  // Disjoint, none empty.
};

}  // namespace pm
