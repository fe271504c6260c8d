// Rectangle lists with union, difference and intersection. Kept disjoint so that filling
// every rectangle touches each pixel once and areas add up.
#include "platform/pm/paint/region.h"

#include <algorithm>

namespace pm {

namespace {

// Appends to `out` the parts of `r` outside `cut` (at most four bands).
void SubtractInto(const RECTL& r, const RECTL& cut, std::vector<RECTL>& out) {
  RECTL c = IntersectRects(r, cut);
  if (IsEmptyRect(c)) {
    out.push_back(r);
    return;
  }
  if (r.yTop > c.yTop) out.push_back(RECTL{r.xLeft, c.yTop, r.xRight, r.yTop});
  if (c.yBottom > r.yBottom) out.push_back(RECTL{r.xLeft, r.yBottom, r.xRight, c.yBottom});
  if (c.xLeft > r.xLeft) out.push_back(RECTL{r.xLeft, c.yBottom, c.xLeft, c.yTop});
  if (r.xRight > c.xRight) out.push_back(RECTL{c.xRight, c.yBottom, r.xRight, c.yTop});
}

}  // namespace

RECTL IntersectRects(const RECTL& a, const RECTL& b) {
  RECTL r{std::max(a.xLeft, b.xLeft), std::max(a.yBottom, b.yBottom), std::min(a.xRight, b.xRight),
          std::min(a.yTop, b.yTop)};
  if (IsEmptyRect(r)) return RECTL{0, 0, 0, 0};
  return r;
}

RECTL UnionBounds(const RECTL& a, const RECTL& b) {
  if (IsEmptyRect(a)) return b;
  if (IsEmptyRect(b)) return a;
  return RECTL{std::min(a.xLeft, b.xLeft), std::min(a.yBottom, b.yBottom), std::max(a.xRight, b.xRight),
               std::max(a.yTop, b.yTop)};
}

RECTL Region::Bounds() const {
  RECTL b{0, 0, 0, 0};
  for (const RECTL& r : rects_) b = UnionBounds(b, r);
  return b;
}

long long Region::Area() const {
  long long sum = 0;
  for (const RECTL& r : rects_) {
    sum += static_cast<long long>(r.xRight - r.xLeft) * static_cast<long long>(r.yTop - r.yBottom);
  }
  return sum;
}

bool Region::Contains(LONG x, LONG y) const {
  return std::any_of(rects_.begin(), rects_.end(),
                     [&](const RECTL& r) { return x >= r.xLeft && x < r.xRight && y >= r.yBottom && y < r.yTop; });
}

void Region::Add(const RECTL& r) {
  if (IsEmptyRect(r)) return;
  // Only the parts of `r` not yet covered are appended, so the list stays disjoint.
  std::vector<RECTL> pieces{r};
  for (const RECTL& have : rects_) {
    std::vector<RECTL> next;
    for (const RECTL& p : pieces) SubtractInto(p, have, next);
    pieces.swap(next);
    if (pieces.empty()) return;
  }
  rects_.insert(rects_.end(), pieces.begin(), pieces.end());
  Simplify();
}

void Region::Add(const Region& other) {
  for (const RECTL& r : other.rects_) Add(r);
}

void Region::Subtract(const RECTL& r) {
  if (IsEmptyRect(r)) return;
  std::vector<RECTL> next;
  for (const RECTL& have : rects_) SubtractInto(have, r, next);
  rects_.swap(next);
  Simplify();
}

void Region::Intersect(const RECTL& r) {
  std::vector<RECTL> next;
  for (const RECTL& have : rects_) {
    RECTL c = IntersectRects(have, r);
    if (!IsEmptyRect(c)) next.push_back(c);
  }
  rects_.swap(next);
}

void Region::Intersect(const Region& other) {
  std::vector<RECTL> next;
  for (const RECTL& a : rects_) {
    for (const RECTL& b : other.rects_) {
      RECTL c = IntersectRects(a, b);
      if (!IsEmptyRect(c)) next.push_back(c);
    }
  }
  // Pieces of disjoint lists intersected pairwise are disjoint too.
  rects_.swap(next);
  Simplify();
}

void Region::Offset(LONG dx, LONG dy) {
  for (RECTL& r : rects_) r = OffsetRect(r, dx, dy);
}

void Region::Simplify() {
  if (rects_.size() <= kMaxRects) return;
  RECTL b = Bounds();
  rects_.assign(1, b);
}

}  // namespace pm
