// Area and line drawing in a presentation space: WinFillRect, WinDrawBorder, GpiMove,
// GpiLine, GpiBox and WinDrawPointer. Coordinates are the window's, lower-left origin.
#include <algorithm>
#include <cstdlib>

#include "platform/gfx/draw.h"
#include "platform/pm/core/pointers.h"
#include "platform/pm/core/window_table.h"
#include "platform/pm/paint/paint_internal.h"
#include "platform/pm/paint/sys_colors.h"

namespace pm {

namespace {

PresentationSpace* SpaceOf(HPS hps) {
  PaintModel* model = Model();
  return model == nullptr ? nullptr : model->spaces.Find(hps);
}

// A rectangle with both corners inclusive, as GPI takes them, made half-open.
RECTL InclusiveRect(POINTL a, POINTL b) {
  return RECTL{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
}

// Draws the edges of `r` (cx wide at the sides, cy high at top and bottom): the top and left
// in `topLeft`, the bottom and right in `bottomRight`.
void Edges(const PresentationSpace& ps, const RECTL& r, LONG cx, LONG cy, LONG topLeft, LONG bottomRight) {
  cx = std::clamp<LONG>(cx, 0, (r.xRight - r.xLeft + 1) / 2);
  cy = std::clamp<LONG>(cy, 0, (r.yTop - r.yBottom + 1) / 2);
  FillWindowRect(ps, RECTL{r.xLeft, r.yTop - cy, r.xRight, r.yTop}, topLeft);
  FillWindowRect(ps, RECTL{r.xLeft, r.yBottom, r.xLeft + cx, r.yTop - cy}, topLeft);
  FillWindowRect(ps, RECTL{r.xLeft + cx, r.yBottom, r.xRight, r.yBottom + cy}, bottomRight);
  FillWindowRect(ps, RECTL{r.xRight - cx, r.yBottom + cy, r.xRight, r.yTop - cy}, bottomRight);
}

// A box whose corners are quarter ellipses lHRound wide and lVRound high (the full axes, as
// GpiBox takes them), filled and/or outlined one window pixel wide in the space's colour.
// The corners are worked out on the whole box, then drawn through each clip rectangle.
void RoundedBox(const PresentationSpace& ps, const RECTL& r, LONG hRound, LONG vRound, bool fill, bool outline) {
  BackingStore* store = StoreOf(ps);
  if (store == nullptr || (!fill && !outline)) return;
  const int s = store->scale;
  const SurfacePt topLeft = SurfacePoint(ps, *store, r.xLeft, r.yTop);
  const SurfacePt bottomRight = SurfacePoint(ps, *store, r.xRight, r.yBottom);
  const gfx::Rect box{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  // Radii beyond any window are as good as half the box, which the drawing holds them to.
  constexpr LONG kMaxRound = 1 << 20;
  const int rx = static_cast<int>(std::min(hRound, kMaxRound) / 2) * s;
  const int ry = static_cast<int>(std::min(vRound, kMaxRound) / 2) * s;
  const gfx::Argb colour = gfx::Opaque(static_cast<std::uint32_t>(ps.color));
  for (const gfx::Rect& clip : SurfaceClip(ps, *store)) {
    const gfx::Rect touched = gfx::Intersect(clip, box);
    if (touched.Empty()) continue;
    if (fill) gfx::FillRoundRect(store->surface, clip, box, rx, ry, colour);
    if (outline) gfx::DrawRoundRectOutline(store->surface, clip, box, rx, ry, colour, s);
    MarkDirty(*store, touched);
  }
}

// A line with both ends drawn; straight ones as one rectangle.
void Line(const PresentationSpace& ps, POINTL a, POINTL b, LONG rgb) {
  if (a.x == b.x || a.y == b.y) {
    FillWindowRect(ps, InclusiveRect(a, b), rgb);
    return;
  }
  long long dx = std::llabs(static_cast<long long>(b.x) - a.x);
  long long dy = -std::llabs(static_cast<long long>(b.y) - a.y);
  // Lines longer than any window are not worth walking pixel by pixel.
  if (dx > 65536 || -dy > 65536) return;
  const LONG sx = a.x < b.x ? 1 : -1;
  const LONG sy = a.y < b.y ? 1 : -1;
  long long err = dx + dy;
  POINTL p = a;
  for (;;) {
    FillWindowRect(ps, RECTL{p.x, p.y, p.x + 1, p.y + 1}, rgb);
    if (p.x == b.x && p.y == b.y) break;
    long long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      p.x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      p.y += sy;
    }
  }
}

gfx::Argb Blend(gfx::Argb under, gfx::Argb over) { return gfx::BlendCoverage(under, over, over >> 24); }

bool InClip(const std::vector<gfx::Rect>& clip, int x, int y) {
  return std::any_of(clip.begin(), clip.end(),
                     [&](const gfx::Rect& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
}

}  // namespace

}  // namespace pm

using namespace pm;

BOOL WinFillRect(HPS hps, const RECTL* prcl, LONG lColor) {
  PresentationSpace* ps = SpaceOf(hps);
  if (ps == nullptr || prcl == nullptr) return FALSE;
  FillWindowRect(*ps, *prcl, ResolveColor(*ps, lColor, ps->backColor));
  return TRUE;
}

BOOL WinDrawBorder(HPS hps, const RECTL* prcl, LONG cx, LONG cy, LONG clrFore, LONG clrBack, ULONG flCmd) {
  PresentationSpace* ps = SpaceOf(hps);
  if (ps == nullptr || prcl == nullptr || cx < 0 || cy < 0) return FALSE;
  const RECTL r = *prcl;
  const LONG fore = ResolveColor(*ps, clrFore, ps->color);
  const LONG back = ResolveColor(*ps, clrBack, ps->backColor);
  if ((flCmd & DB_INTERIOR) != 0) FillWindowRect(*ps, RECTL{r.xLeft + cx, r.yBottom + cy, r.xRight - cx, r.yTop - cy}, back);
  const LONG light = *SystemColor(SYSCLR_BUTTONLIGHT);
  const LONG dark = *SystemColor(SYSCLR_BUTTONDARK);
  if ((flCmd & DB_DLGBORDER) != 0) {
    // A dialog border: the border colour between a raised outer and a sunk inner edge.
    Edges(*ps, r, cx, cy, back, back);
    Edges(*ps, r, 1, 1, light, dark);
    Edges(*ps, RECTL{r.xLeft + cx - 1, r.yBottom + cy - 1, r.xRight - cx + 1, r.yTop - cy + 1}, 1, 1, dark, light);
  } else if ((flCmd & DB_RAISED) != 0) {
    Edges(*ps, r, cx, cy, light, dark);
  } else if ((flCmd & DB_DEPRESSED) != 0) {
    Edges(*ps, r, cx, cy, dark, light);
  } else {
    Edges(*ps, r, cx, cy, fore, fore);
  }
  return TRUE;
}

BOOL GpiMove(HPS hps, const POINTL* pptl) {
  PresentationSpace* ps = SpaceOf(hps);
  if (ps == nullptr || pptl == nullptr) return FALSE;
  ps->current = *pptl;
  return TRUE;
}

LONG GpiLine(HPS hps, const POINTL* pptl) {
  PresentationSpace* ps = SpaceOf(hps);
  if (ps == nullptr || pptl == nullptr) return GPI_ERROR;
  Line(*ps, ps->current, *pptl, ps->color);
  ps->current = *pptl;
  return GPI_OK;
}

LONG GpiBox(HPS hps, LONG lControl, const POINTL* pptl, LONG lHRound, LONG lVRound) {
  PresentationSpace* ps = SpaceOf(hps);
  if (ps == nullptr || pptl == nullptr) return GPI_ERROR;
  const RECTL r = InclusiveRect(ps->current, *pptl);
  if (lHRound > 0 && lVRound > 0) {
    RoundedBox(*ps, r, lHRound, lVRound, (lControl & DRO_FILL) != 0, (lControl & DRO_OUTLINE) != 0);
    return GPI_OK;
  }
  if ((lControl & DRO_FILL) != 0) FillWindowRect(*ps, r, ps->color);
  if ((lControl & DRO_OUTLINE) != 0) Edges(*ps, r, 1, 1, ps->color, ps->color);
  return GPI_OK;
}

BOOL WinDrawPointer(HPS hps, LONG x, LONG y, HPOINTER hptr, ULONG fs) {
  PresentationSpace* ps = SpaceOf(hps);
  const PointerInfo* info = PointerTable::Instance().Find(hptr);
  if (ps == nullptr || info == nullptr) return FALSE;
  BackingStore* store = StoreOf(*ps);
  // A handle loaded from a resource draws the resource's image; one made from an image, its own.
  const uint32_t* image = info->Pixels();
  const size_t expected = static_cast<size_t>(info->cx) * static_cast<size_t>(info->cy);
  if (store == nullptr || image == nullptr || expected == 0) return TRUE;  // Nothing to show.
  if (!info->argb.empty() && info->argb.size() != expected) return TRUE;
  const int s = store->scale;
  const std::vector<gfx::Rect> clip = SurfaceClip(*ps, *store);
  // The image's top row lands at the top of the box whose lower-left corner is (x, y).
  const SurfacePt corner = SurfacePoint(*ps, *store, x, y + info->cy);
  gfx::Rect changed{corner.x, corner.y, corner.x + info->cx * s, corner.y + info->cy * s};
  for (LONG j = 0; j < info->cy; ++j) {
    for (LONG i = 0; i < info->cx; ++i) {
      gfx::Argb px = image[static_cast<size_t>(j) * static_cast<size_t>(info->cx) + static_cast<size_t>(i)];
      if ((px >> 24) == 0) continue;
      if ((fs & DP_INVERTED) != 0) px ^= 0x00FFFFFFu;
      for (int dy = 0; dy < s; ++dy) {
        for (int dx = 0; dx < s; ++dx) {
          const int sx = corner.x + static_cast<int>(i) * s + dx;
          const int sy = corner.y + static_cast<int>(j) * s + dy;
          if ((fs & DP_HALFTONED) != 0 && ((sx / s + sy / s) & 1) != 0) continue;
          if (!InClip(clip, sx, sy)) continue;
          gfx::Argb& dst = store->surface.Row(sy)[sx];
          dst = Blend(dst, px);
        }
      }
    }
  }
  changed.left = std::max(changed.left, 0);
  changed.top = std::max(changed.top, 0);
  changed.right = std::min(changed.right, store->surface.Width());
  changed.bottom = std::min(changed.bottom, store->surface.Height());
  MarkDirty(*store, changed);
  return TRUE;
}
