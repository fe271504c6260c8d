// Relations between windows: parent, owner, z-order neighbours, lookup by id and by
// point, reparenting, and the snapshot enumeration of a window's children.
#include <algorithm>

#include "platform/pm/core/paint_notices.h"
#include "platform/pm/core/window_internal.h"
#include "platform/pm/core/window_table.h"

namespace pm {

namespace {

bool Contains(const Window& w, const POINTL& pt) {
  return pt.x >= 0 && pt.y >= 0 && pt.x < w.cx && pt.y < w.cy;
}

HWND Sibling(const Window& w, int step) {
  Window* parent = Find(w.parent);
  if (parent == nullptr) return 0;
  auto& kids = parent->children;
  auto it = std::find(kids.begin(), kids.end(), w.hwnd);
  if (it == kids.end()) return 0;
  auto index = (it - kids.begin()) + step;
  if (index < 0 || index >= static_cast<long>(kids.size())) return 0;
  return kids[static_cast<size_t>(index)];
}

// WM_CONTROL from a control to its owner; a window without one has nobody to tell.
inline MRESULT SendNotice(const Window* w, HWND hwnd, USHORT code) {
  if (w == nullptr || w->owner == 0) return nullptr;
  return WinSendMsg(w->owner, WM_CONTROL, MPFROM2SHORT(w->id, code), MPFROMHWND(hwnd));
}

// A notice from a control not among the windows found lately: the table is asked first.
[[gnu::noinline]] MRESULT SendNoticeAfterLookup(HWND hwnd, USHORT code) { return SendNotice(Find(hwnd), hwnd, code); }

}  // namespace

// Controls send notices by the million in a long fill (LN_SELECT of a listing's selected
// lines), right after a message to the same control: the cache answers with no call.
MRESULT SendControlNotice(HWND hwnd, USHORT code) {
  if (const Window* w = Table().FindRecent(hwnd)) return SendNotice(w, hwnd, code);
  return SendNoticeAfterLookup(hwnd, code);
}

}  // namespace pm

using namespace pm;

HWND WinQueryWindow(HWND hwnd, LONG cmd) {
  Window* w = Find(hwnd);
  if (w == nullptr) return 0;
  switch (cmd) {
    case QW_PARENT:
      return w->parent;
    case QW_OWNER:
      return Find(w->owner) != nullptr ? w->owner : 0;
    case QW_NEXT:
      return Sibling(*w, 1);
    case QW_PREV:
      return Sibling(*w, -1);
    case QW_TOP:
      if (hwnd == HWND_DESKTOP) {
        // The desktop keeps hidden pop-ups (closed menus) above every frame; the topmost
        // top-level window is the first one that can be seen.
        for (HWND child : w->children) {
          const Window* c = Find(child);
          if (c != nullptr && (c->style & WS_VISIBLE) != 0) return child;
        }
        return 0;
      }
      return w->children.empty() ? 0 : w->children.front();
    case QW_BOTTOM:
      return w->children.empty() ? 0 : w->children.back();
    case QW_FRAMEOWNER: {
      // The owner, or the owner's ancestor, that is a sibling of the window.
      for (Window* o = Find(w->owner); o != nullptr; o = Find(o->parent)) {
        if (o->parent == w->parent) return o->hwnd;
      }
      return 0;
    }
    default:
      return 0;
  }
}

HWND WinWindowFromID(HWND hwndParent, ULONG id) {
  Window* parent = Find(hwndParent);
  if (parent == nullptr) return 0;
  for (HWND child : parent->children) {
    Window* c = Find(child);
    if (c != nullptr && c->id == static_cast<USHORT>(id)) return child;
  }
  return 0;
}

HWND WinWindowFromPoint(HWND hwnd, PPOINTL pptl, BOOL fChildren) {
  Window* w = Find(hwnd);
  if (w == nullptr || pptl == nullptr || !Contains(*w, *pptl)) return 0;
  POINTL pt = *pptl;
  // The topmost visible child under the point that does not answer WM_HITTEST with
  // HT_TRANSPARENT, and, with fChildren, its descendants in turn. WM_HITTEST runs window
  // procedures, which may change the tree: the walk goes over a copy of the children and
  // keeps handles, not window objects.
  HWND current = hwnd;
  for (;;) {
    HWND hit = 0;
    const std::vector<HWND> kids = w->children;
    for (HWND child : kids) {
      Window* c = Find(child);
      if (c == nullptr || (c->style & WS_VISIBLE) == 0) continue;
      POINTL local{pt.x - c->x, pt.y - c->y};
      if (!Contains(*c, local)) continue;
      // A window may let the pointer through to the windows below it at this point.
      MRESULT ht = WinSendMsg(child, WM_HITTEST, MPFROM2SHORT(static_cast<USHORT>(local.x), static_cast<USHORT>(local.y)),
                              MPVOID);
      if (static_cast<LONG>(LONGFROMMR(ht)) == HT_TRANSPARENT || Find(child) == nullptr) continue;
      hit = child;
      pt = local;
      break;
    }
    if (hit == 0) return Find(current) != nullptr ? current : 0;
    if (!fChildren) return hit;
    current = hit;
    w = Find(hit);
  }
}

HENUM WinBeginEnumWindows(HWND hwnd) {
  AnchorBlock* ab = Anchor();
  Window* w = Find(hwnd);
  if (ab == nullptr || w == nullptr) return 0;
  HENUM h = Table().NextHandle();
  ab->enums[h] = w->children;  // A snapshot: windows made later are not enumerated.
  std::reverse(ab->enums[h].begin(), ab->enums[h].end());
  return h;
}

HWND WinGetNextWindow(HENUM henum) {
  AnchorBlock* ab = Anchor();
  if (ab == nullptr) return 0;
  auto it = ab->enums.find(henum);
  if (it == ab->enums.end()) return 0;
  // The snapshot is kept reversed so that the next window is taken from its end; windows
  // destroyed since the snapshot are skipped.
  auto& rest = it->second;
  while (!rest.empty()) {
    HWND h = rest.back();
    rest.pop_back();
    if (Find(h) != nullptr) return h;
  }
  return 0;
}

BOOL WinEndEnumWindows(HENUM henum) {
  AnchorBlock* ab = Anchor();
  return ab != nullptr && ab->enums.erase(henum) != 0 ? TRUE : FALSE;
}

BOOL WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL /*fRedraw*/) {
  if (hwndNewParent == HWND_OBJECT) hwndNewParent = HWND_DESKTOP;
  Window* w = Find(hwnd);
  Window* np = Find(hwndNewParent);
  if (w == nullptr || np == nullptr || hwnd == HWND_DESKTOP || IsSelfOrAncestor(hwnd, hwndNewParent)) return FALSE;
  if (w->parent == hwndNewParent) return TRUE;
  // The window leaves a hole where it showed and shows whole in its new place; becoming or
  // ceasing to be a top-level window gives or takes its host window and pixels.
  const bool wasTop = IsTopLevel(hwnd);
  if (WinIsWindowVisible(hwnd)) InvalidateUncovered(hwnd, RECTL{w->x, w->y, w->x + w->cx, w->y + w->cy}, RECTL{0, 0, 0, 0});
  if (wasTop) TopLevelDestroyedNotice(hwnd);
  if (Window* op = Find(w->parent)) {
    auto& kids = op->children;
    kids.erase(std::remove(kids.begin(), kids.end(), hwnd), kids.end());
  }
  w->parent = hwndNewParent;
  MoveInZOrder(hwnd, HWND_TOP);
  if (IsTopLevel(hwnd)) TopLevelChangedNotice(hwnd);
  InvalidateWindowRect(hwnd, RECTL{0, 0, w->cx, w->cy}, true);
  return TRUE;
}

BOOL WinSetOwner(HWND hwnd, HWND hwndNewOwner) {
  Window* w = Find(hwnd);
  if (w == nullptr || (hwndNewOwner != 0 && Find(hwndNewOwner) == nullptr)) return FALSE;
  w->owner = hwndNewOwner;
  return TRUE;
}
