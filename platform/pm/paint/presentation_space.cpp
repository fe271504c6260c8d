// WinBeginPaint / WinEndPaint / WinGetPS / WinReleasePS and the colour state of a space.
// A space's clip is the window's visible part: inside every ancestor, without the children
// of a WS_CLIPCHILDREN window or the siblings above a WS_CLIPSIBLINGS window (at each level).
#include <algorithm>
#include <cstring>

#include "platform/pm/core/window_internal.h"
#include "platform/pm/core/window_table.h"
#include "platform/pm/paint/paint_internal.h"
#include "platform/pm/paint/sys_colors.h"

namespace pm {

namespace {

RECTL RectInParent(const Window& w) { return RECTL{w.x, w.y, w.x + w.cx, w.y + w.cy}; }

// Subtracts from `area` (top-level coordinates) the shown siblings above `w`; `parentOrigin`
// is where w's parent stands in top-level coordinates.
void SubtractSiblingsAbove(Region& area, const Window& w, const Window& parent, POINTL parentOrigin) {
  for (HWND sibling : parent.children) {
    if (sibling == w.hwnd) break;
    Window* s = Find(sibling);
    if (s == nullptr || (s->style & WS_VISIBLE) == 0) continue;
    area.Subtract(OffsetRect(RectInParent(*s), parentOrigin.x, parentOrigin.y));
  }
}

// Where a window may draw, in the coordinates of its top-level window `top`.
Region VisibleArea(HWND hwnd, HWND top, POINTL origin) {
  Window* w = Find(hwnd);
  if (w == nullptr || top == 0 || WinIsWindowVisible(hwnd) == FALSE) return Region{};
  Region area(RECTL{origin.x, origin.y, origin.x + w->cx, origin.y + w->cy});
  if ((w->style & WS_CLIPCHILDREN) != 0) {
    for (HWND child : w->children) {
      Window* c = Find(child);
      if (c == nullptr || (c->style & WS_VISIBLE) == 0) continue;
      area.Subtract(OffsetRect(RectInParent(*c), origin.x, origin.y));
    }
  }
  // Climb to the top-level window: every ancestor cuts the area to itself.
  POINTL o = origin;
  for (Window* a = w; a != nullptr && a->hwnd != top; a = Find(a->parent)) {
    Window* parent = Find(a->parent);
    if (parent == nullptr) break;
    POINTL parentOrigin{o.x - a->x, o.y - a->y};
    area.Intersect(RECTL{parentOrigin.x, parentOrigin.y, parentOrigin.x + parent->cx, parentOrigin.y + parent->cy});
    if ((a->style & WS_CLIPSIBLINGS) != 0) SubtractSiblingsAbove(area, *a, *parent, parentOrigin);
    o = parentOrigin;
  }
  return area;
}

// The window's colour from a presentation parameter (RGB), when it has one of its own.
std::optional<LONG> OwnColor(HWND hwnd, ULONG id) {
  LONG rgb = 0;
  ULONG found = 0;
  if (WinQueryPresParam(hwnd, id, 0, &found, sizeof rgb, &rgb, QPF_NOINHERIT) != sizeof rgb) return std::nullopt;
  return rgb & 0xFFFFFF;
}

// The font the window inherits: its own PP_FONTNAMESIZE, else its ancestors', else the default.
std::shared_ptr<const Font> FontOf(HWND hwnd) {
  char name[64] = {};
  ULONG found = 0;
  ULONG n = WinQueryPresParam(hwnd, PP_FONTNAMESIZE, 0, &found, sizeof name - 1, name, 0);
  if (n == 0 || name[0] == '\0') return DefaultFont();
  return FontFromNameSize(std::string_view(name, strnlen(name, n)));
}

// A fresh space over the visible part of a window.
PresentationSpace MakeSpace(HWND hwnd) {
  PresentationSpace ps;
  ps.hwnd = hwnd;
  ps.top = TopLevelOf(hwnd);
  POINTL o = ScreenOrigin(hwnd);
  POINTL t = ScreenOrigin(ps.top);
  ps.origin = POINTL{o.x - t.x, o.y - t.y};
  ps.clip = VisibleArea(hwnd, ps.top, ps.origin);
  ps.color = OwnColor(hwnd, PP_FOREGROUNDCOLOR).value_or(*SystemColor(SYSCLR_WINDOWTEXT));
  ps.backColor = OwnColor(hwnd, PP_BACKGROUNDCOLOR).value_or(*SystemColor(SYSCLR_WINDOW));
  ps.font = FontOf(hwnd);
  return ps;
}

PresentationSpace* SpaceOf(HPS hps) {
  PaintModel* model = Model();
  return model == nullptr ? nullptr : model->spaces.Find(hps);
}

}  // namespace

PresentationSpace* PresentationSpaces::Add(PresentationSpace ps) {
  if (spaces_.size() >= kMaxSpaces) return nullptr;
  ps.hps = Table().NextHandle();
  auto [it, inserted] = spaces_.emplace(ps.hps, std::move(ps));
  return inserted ? &it->second : nullptr;
}

PresentationSpace* PresentationSpaces::Find(HPS hps) {
  auto it = spaces_.find(hps);
  return it == spaces_.end() ? nullptr : &it->second;
}

void PresentationSpaces::Remove(HPS hps) { spaces_.erase(hps); }

void PresentationSpaces::ForgetWindow(HWND hwnd) {
  for (auto& [hps, ps] : spaces_) {
    if (ps.hwnd == hwnd || ps.top == hwnd) {
      ps.top = 0;
      ps.clip.Clear();
    }
  }
}

PresentationSpace* FindSpace(HPS hps) { return SpaceOf(hps); }

}  // namespace pm

using namespace pm;

HPS WinBeginPaint(HWND hwnd, HPS hps, PRECTL prclPaint) {
  PaintModel* model = Model();
  Window* w = Find(hwnd);
  if (model == nullptr || w == nullptr) return 0;
  // The area to paint: what the coming WM_PAINT was for and whatever was invalidated since.
  Region area;
  if (auto it = model->updates.find(hwnd); it != model->updates.end()) {
    area = std::move(it->second.handedOut);
    area.Add(it->second.invalid);
    model->updates.erase(it);
  }
  area.Intersect(RECTL{0, 0, w->cx, w->cy});
  if (prclPaint != nullptr) *prclPaint = area.Bounds();
  PresentationSpace fresh = MakeSpace(hwnd);
  area.Offset(fresh.origin.x, fresh.origin.y);
  fresh.clip.Intersect(area);
  // A space the caller already holds for this window is reused with the paint clip.
  if (PresentationSpace* held = SpaceOf(hps); held != nullptr && held->hwnd == hwnd) {
    held->top = fresh.top;
    held->origin = fresh.origin;
    held->clip = std::move(fresh.clip);
    return hps;
  }
  fresh.fromBeginPaint = true;
  PresentationSpace* ps = model->spaces.Add(std::move(fresh));
  return ps != nullptr ? ps->hps : 0;
}

BOOL WinEndPaint(HPS hps) {
  PaintModel* model = Model();
  PresentationSpace* ps = SpaceOf(hps);
  if (ps == nullptr) return FALSE;
  // A space the caller holds (WinGetPS) stays; one WinBeginPaint made goes.
  if (ps->fromBeginPaint) {
    model->spaces.Remove(hps);
  } else {
    ps->clip = VisibleArea(ps->hwnd, ps->top, ps->origin);
  }
  return TRUE;
}

HPS WinGetPS(HWND hwnd) {
  PaintModel* model = Model();
  if (model == nullptr || Find(hwnd) == nullptr) return 0;
  PresentationSpace* ps = model->spaces.Add(MakeSpace(hwnd));
  return ps != nullptr ? ps->hps : 0;
}

BOOL WinReleasePS(HPS hps) {
  PaintModel* model = Model();
  if (SpaceOf(hps) == nullptr) return FALSE;
  model->spaces.Remove(hps);
  return TRUE;
}

BOOL GpiSetColor(HPS hps, LONG lColor) {
  PresentationSpace* ps = SpaceOf(hps);
  if (ps == nullptr) return FALSE;
  ps->color = ResolveColor(*ps, lColor, *SystemColor(SYSCLR_WINDOWTEXT));
  return TRUE;
}

LONG GpiQueryColor(HPS hps) {
  PresentationSpace* ps = SpaceOf(hps);
  return ps == nullptr ? CLR_ERROR : ps->color;
}

BOOL GpiSetBackColor(HPS hps, LONG lColor) {
  PresentationSpace* ps = SpaceOf(hps);
  if (ps == nullptr) return FALSE;
  ps->backColor = ResolveColor(*ps, lColor, *SystemColor(SYSCLR_WINDOW));
  return TRUE;
}

BOOL GpiCreateLogColorTable(HPS hps, ULONG flOptions, LONG lFormat, LONG /*lStart*/, LONG /*lCount*/,
                            const LONG* /*alTable*/) {
  PresentationSpace* ps = SpaceOf(hps);
  if (ps == nullptr) return FALSE;
  if (lFormat == LCOLF_RGB) {
    ps->rgbMode = true;
  } else if ((flOptions & LCOL_RESET) != 0) {
    ps->rgbMode = false;
  }
  return TRUE;
}
