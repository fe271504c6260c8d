// Window classes and the life of a window: registration, creation with WM_CREATE,
// subclassing, typed state, and destruction (WM_DESTROY to the window, then its children).
#include <algorithm>
#include <cstring>

#include "platform/pm/core/paint_notices.h"
#include "platform/pm/core/window_internal.h"
#include "platform/pm/core/window_table.h"

namespace pm {

namespace {

// Popups (menus, drop-down lists) stay above every other top-level window, in their own order.
void KeepPopupsOnTop(std::vector<HWND>& kids) {
  std::stable_partition(kids.begin(), kids.end(), [](HWND h) {
    Window* w = Find(h);
    return w != nullptr && w->popup;
  });
}

// Places `hwnd` among its parent's children: HWND_TOP first, HWND_BOTTOM last, a sibling
// handle directly behind (below) that sibling; anything else counts as HWND_TOP.
void InsertChild(Window& parent, HWND hwnd, HWND hwndInsertBehind) {
  auto& kids = parent.children;
  kids.erase(std::remove(kids.begin(), kids.end(), hwnd), kids.end());
  if (hwndInsertBehind == HWND_BOTTOM) {
    kids.push_back(hwnd);
  } else {
    auto it = std::find(kids.begin(), kids.end(), hwndInsertBehind);
    if (hwndInsertBehind != HWND_TOP && it != kids.end()) {
      kids.insert(it + 1, hwnd);
    } else {
      kids.insert(kids.begin(), hwnd);
    }
  }
  if (parent.hwnd == HWND_DESKTOP) KeepPopupsOnTop(kids);
}

// Takes the parameters of a PRESPARAMS block into the window, before it learns of its creation.
void ReadPresParams(Window& w, const PRESPARAMS* pp) {
  if (pp == nullptr) return;
  const auto* p = reinterpret_cast<const BYTE*>(pp->aparam);
  const BYTE* end = p + pp->cb;
  while (p + 2 * sizeof(ULONG) <= end) {
    ULONG id;
    ULONG cb;
    std::memcpy(&id, p, sizeof id);
    std::memcpy(&cb, p + sizeof id, sizeof cb);
    p += 2 * sizeof(ULONG);
    if (cb > static_cast<size_t>(end - p)) break;  // A truncated record ends the block.
    w.presParams.push_back(PresParam{id, std::vector<BYTE>(p, p + cb)});
    p += cb;
  }
}

// Sends WM_DESTROY to the window, then to each of its children in z-order, depth first.
void SendDestroy(HWND hwnd) {
  Window* w = Find(hwnd);
  if (w == nullptr) return;
  w->destroying = true;
  WinSendMsg(hwnd, WM_DESTROY, MPVOID, MPVOID);
  w = Find(hwnd);
  if (w == nullptr) return;
  std::vector<HWND> kids = w->children;
  for (HWND child : kids) SendDestroy(child);
}

// Removes the window and its whole tree from the table; the state objects go with them.
void RemoveTree(HWND hwnd) {
  Window* w = Find(hwnd);
  if (w == nullptr) return;
  std::vector<HWND> kids = w->children;
  for (HWND child : kids) RemoveTree(child);
  if (AnchorBlock* ab = Anchor()) {
    for (auto& [type, part] : ab->parts) part->WindowRemoved(hwnd);
    ab->timers.StopAllOf(hwnd);
    if (ab->buttonDownWindow == hwnd) ab->buttonDownWindow = 0;
  }
  Table().Remove(hwnd);
}

}  // namespace

void MoveInZOrder(HWND hwnd, HWND hwndInsertBehind) {
  Window* w = Find(hwnd);
  if (w == nullptr) return;
  if (Window* parent = Find(w->parent)) InsertChild(*parent, hwnd, hwndInsertBehind);
}

BOOL SetWindowState(HWND hwnd, std::unique_ptr<WindowState> state) {
  Window* w = Find(hwnd);
  if (w == nullptr) return FALSE;
  w->stateType = state != nullptr ? &typeid(*state) : nullptr;
  w->state = std::move(state);
  return TRUE;
}

WindowState* GetWindowState(HWND hwnd) {
  Window* w = Find(hwnd);
  return w == nullptr ? nullptr : w->state.get();
}

WindowState* GetWindowStateOfType(HWND hwnd, const std::type_info& type) {
  const Window* w = Find(hwnd);
  if (w == nullptr || w->stateType == nullptr) return nullptr;
  // The same type has one identity within a program; the names decide across libraries.
  if (w->stateType == &type || *w->stateType == type) return w->state.get();
  return nullptr;
}

}  // namespace pm

using namespace pm;

BOOL WinRegisterClass(HAB /*hab*/, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle, ULONG cbWindowData) {
  AnchorBlock* ab = Anchor();
  if (ab == nullptr || pszClassName == nullptr || pfnWndProc == nullptr) return FALSE;
  // Registering a name again replaces its procedure; existing windows keep theirs.
  ClassInfo& info = ab->classes[pszClassName];
  info = ClassInfo{pszClassName, pfnWndProc, flStyle, cbWindowData};
  return TRUE;
}

HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x, LONG y, LONG cx,
                     LONG cy, HWND hwndOwner, HWND hwndInsertBehind, ULONG id, PVOID pCtlData,
                     PVOID pPresParams) {
  AnchorBlock* ab = Anchor();
  if (ab == nullptr || pszClass == nullptr) return 0;
  if (hwndParent == HWND_OBJECT) hwndParent = HWND_DESKTOP;
  Window* parent = Find(hwndParent);
  if (parent == nullptr || parent->destroying) return 0;
  if (hwndOwner != 0 && Find(hwndOwner) == nullptr) return 0;
  auto cls = ab->classes.find(pszClass);
  if (cls == ab->classes.end()) return 0;

  Window& w = Table().Add();
  HWND hwnd = w.hwnd;
  w.cls = &cls->second;
  w.proc = cls->second.proc;
  w.style = flStyle;
  w.id = static_cast<USHORT>(id);
  w.parent = hwndParent;
  w.owner = hwndOwner;
  w.text = pszName != nullptr ? pszName : "";
  w.extraWords.assign(cls->second.cbData, 0);
  w.x = x;
  w.y = y;
  w.cx = cx;
  w.cy = cy;
  ReadPresParams(w, static_cast<const PRESPARAMS*>(pPresParams));
  InsertChild(*parent, hwnd, hwndInsertBehind);

  CREATESTRUCT cs{pPresParams, pCtlData, id, hwndInsertBehind, hwndOwner, cy, cx, y, x, flStyle, pszName,
                  pszClass, hwndParent};
  if (WinSendMsg(hwnd, WM_CREATE, pCtlData, &cs) != nullptr) {
    WinDestroyWindow(hwnd);
    return 0;
  }
  if (Find(hwnd) == nullptr) return 0;
  // A window created with a size learns it the way every later size change arrives.
  if (cx != 0 || cy != 0) NotifyPosChanged(hwnd, SWP{0, 0, 0, y, x, 0, hwnd, 0, 0}, SWP_SIZE | SWP_MOVE);
  if (Window* made = Find(hwnd)) {
    // A window created visible is painted whole, with what it created inside it.
    InvalidateWindowRect(hwnd, RECTL{0, 0, made->cx, made->cy}, true);
    if (IsTopLevel(hwnd)) TopLevelChangedNotice(hwnd);
  }
  return Find(hwnd) != nullptr ? hwnd : 0;
}

BOOL WinDestroyWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  if (w == nullptr || hwnd == HWND_DESKTOP || w->destroying) return FALSE;
  AnchorBlock* ab = Anchor();
  // Focus and activation leave the tree before it goes: to the parent, or, for a top-level
  // window, to its owner.
  if (ab != nullptr && ab->focus != 0 && IsSelfOrAncestor(hwnd, ab->focus)) {
    HWND next = w->parent != HWND_DESKTOP ? w->parent : w->owner;
    if (next != 0 && IsSelfOrAncestor(hwnd, next)) next = 0;
    WinSetFocus(HWND_DESKTOP, next);
  }
  if (ab != nullptr && ab->active != 0 && IsSelfOrAncestor(hwnd, ab->active)) ab->active = 0;

  const bool shown = WinIsWindowVisible(hwnd) != FALSE;
  const bool top = IsTopLevel(hwnd);
  SendDestroy(hwnd);
  w = Find(hwnd);
  if (w == nullptr) return TRUE;
  // What the window covered is repainted by the windows beneath it.
  if (shown) InvalidateUncovered(hwnd, RECTL{w->x, w->y, w->x + w->cx, w->y + w->cy}, RECTL{0, 0, 0, 0});
  if (top) TopLevelDestroyedNotice(hwnd);
  if (Window* parent = Find(w->parent)) {
    auto& kids = parent->children;
    kids.erase(std::remove(kids.begin(), kids.end(), hwnd), kids.end());
  }
  RemoveTree(hwnd);
  return TRUE;
}

BOOL WinIsWindow(HAB /*hab*/, HWND hwnd) { return Find(hwnd) != nullptr ? TRUE : FALSE; }

PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp) {
  Window* w = Find(hwnd);
  if (w == nullptr || pfnwp == nullptr) return nullptr;
  PFNWP old = w->proc;
  w->proc = pfnwp;
  return old;
}
