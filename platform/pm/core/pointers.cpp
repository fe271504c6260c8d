// Pointer handles and WinLoadPointer / WinQuerySysPointer / WinDestroyPointer. A handle
// carries everything paint needs: size, colour depth and the image.
#include "platform/pm/core/pointers.h"

#include "platform/pm/core/system_pointer_art.h"
#include "platform/pm/core/window_table.h"

namespace pm {

// The table is built on the first call and shared by every later one.
PointerTable& PointerTable::Instance() {
  static PointerTable table;
  return table;
}

// Load, Create and System all end here. Handles come from the window table's own sequence, and the
// info is moved in, so the caller's copy is spent.
HPOINTER PointerTable::Add(PointerInfo info) {
  const HPOINTER hptr = Table().NextHandle();
  pointers_.emplace(hptr, std::move(info));
  return hptr;
}

HPOINTER PointerTable::Load(const PointerTemplate& tmpl) {
  PointerInfo info{};
  info.cx = tmpl.cx;
  info.cy = tmpl.cy;
  info.cColors = tmpl.cColors;
  // Only the address is kept, so the template must outlive the handle; argb stays empty here.
  info.pTemplate = &tmpl;
  info.xHotspot = tmpl.cx / 2;
  info.yHotspot = tmpl.cy / 2;
  return Add(std::move(info));
}

HPOINTER PointerTable::Create(LONG cx, LONG cy, ULONG cColors, std::vector<uint32_t> argb,
                              std::optional<POINTL> hotspot) {
  if (cx <= 0 || cy <= 0) return NULLHANDLE;
  // An empty image is accepted; any other must have exactly one value per pixel, so 32 x 32 needs
  // 1024.
  if (!argb.empty() && argb.size() != static_cast<size_t>(cx) * static_cast<size_t>(cy)) return NULLHANDLE;
  PointerInfo info{};
  info.cx = cx;
  info.cy = cy;
  info.cColors = cColors;
  info.pTemplate = nullptr;
  info.argb = std::move(argb);
  // The hotspot is taken whole or not at all: in a 32 x 32 image, (32, 5) lies outside and gives
  // the centre (16, 16), not (16, 5).
  const bool inside = hotspot && hotspot->x >= 0 && hotspot->x < cx && hotspot->y >= 0 && hotspot->y < cy;
  info.xHotspot = inside ? hotspot->x : cx / 2;
  info.yHotspot = inside ? hotspot->y : cy / 2;
  return Add(std::move(info));
}

HPOINTER PointerTable::System(LONG iptr) {
  if (iptr < SPTR_ARROW || iptr > SPTR_LAST) return NULLHANDLE;
  auto it = system_.find(iptr);
  // Later requests for the same iptr get the same handle.
  if (it != system_.end()) return it->second;
  const SystemPointerImage* image = FindSystemPointerImage(iptr);
  if (image == nullptr) return NULLHANDLE;
  PointerInfo info{};
  info.cx = image->cx;
  info.cy = image->cy;
  info.cColors = image->cColors;
  info.pTemplate = nullptr;
  info.argb.assign(image->pArgb, image->pArgb + static_cast<size_t>(image->cx) * static_cast<size_t>(image->cy));
  // Destroy refuses entries with this flag, which keeps the handles remembered in system_ valid.
  info.system = true;
  info.xHotspot = image->xHotspot;
  info.yHotspot = image->yHotspot;
  const HPOINTER hptr = Add(std::move(info));
  system_.emplace(iptr, hptr);
  return hptr;
}

bool PointerTable::Destroy(HPOINTER hptr) {
  auto it = pointers_.find(hptr);
  if (it == pointers_.end() || it->second.system) return false;
  pointers_.erase(it);
  return true;
}

// The result points into the table and must not be used after Destroy removes that entry; an
// unknown handle gives null.
const PointerInfo* PointerTable::Find(HPOINTER hptr) const {
  auto it = pointers_.find(hptr);
  return it == pointers_.end() ? nullptr : &it->second;
}

}  // namespace pm

using pm::PointerTable;

HPOINTER WinLoadPointer(HWND /*hwndDesktop*/, HMODULE hmod, ULONG idres) {
  const PointerTemplate* tmpl = PmFindPointer(hmod, idres);
  return tmpl == nullptr ? NULLHANDLE : PointerTable::Instance().Load(*tmpl);
}

HPOINTER WinQuerySysPointer(HWND /*hwndDesktop*/, LONG iptr, BOOL fCopy) {
  PointerTable& table = PointerTable::Instance();
  const HPOINTER shared = table.System(iptr);
  if (shared == NULLHANDLE || !fCopy) return shared;
  // A copy is the caller's own and may be destroyed.
  const pm::PointerInfo* info = table.Find(shared);
  // info cannot be null, since System has just returned this handle and Destroy never removes it.
  // The pixels are copied into Create's by-value parameter.
  return table.Create(info->cx, info->cy, info->cColors, info->argb, POINTL{info->xHotspot, info->yHotspot});
}

BOOL WinDestroyPointer(HPOINTER hptr) { return PointerTable::Instance().Destroy(hptr) ? TRUE : FALSE; }

BOOL WinSetPointer(HWND /*hwndDesktop*/, HPOINTER hptr) {
  pm::AnchorBlock* ab = pm::Anchor();
  if (ab == nullptr) return FALSE;
  // NULLHANDLE is accepted and makes WinQueryPointer answer with the arrow again. An unknown
  // handle leaves the current pointer as it was.
  if (hptr != NULLHANDLE && pm::PointerTable::Instance().Find(hptr) == nullptr) return FALSE;
  ab->pointer = hptr;
  if (ab->display) ab->display->SetPointerShape(hptr);
  return TRUE;
}

HPOINTER WinQueryPointer(HWND /*hwndDesktop*/) {
  pm::AnchorBlock* ab = pm::Anchor();
  if (ab == nullptr) return NULLHANDLE;
  // The arrow is asked for without a copy, so repeated queries add no handles for the caller to
  // destroy.
  return ab->pointer != NULLHANDLE ? ab->pointer : WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE);
}
