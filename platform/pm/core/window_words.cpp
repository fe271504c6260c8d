// Window words (QWL_USER, QWS_ID, QWL_STYLE, class words), window text and presentation
// parameters with their inheritance from the parent chain.
#include <algorithm>
#include <cstring>

#include "platform/pm/core/window_internal.h"
#include "platform/pm/core/window_table.h"
#include "platform/pm/core/paint_notices.h"

namespace pm {

namespace {

// Class words follow QWL_USER: byte offsets from 4 on (0 is the user word itself).
bool ExtraWordSpan(Window& w, LONG index, size_t size, BYTE*& where) {
  if (index < 4) return false;
  size_t offset = static_cast<size_t>(index) - 4;
  if (offset + size > w.extraWords.size()) return false;
  where = w.extraWords.data() + offset;
  return true;
}

const PresParam* OwnPresParam(const Window& w, ULONG id) {
  for (const PresParam& p : w.presParams) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

// Tells the window and every descendant that inherits the parameter that it changed.
void NotifyPresParam(HWND hwnd, ULONG id, bool inheritedOnly) {
  Window* w = Find(hwnd);
  if (w == nullptr) return;
  if (inheritedOnly && OwnPresParam(*w, id) != nullptr) return;
  WinSendMsg(hwnd, WM_PRESPARAMCHANGED, MPFROMLONG(id), MPVOID);
  w = Find(hwnd);
  if (w == nullptr) return;
  std::vector<HWND> kids = w->children;
  for (HWND child : kids) NotifyPresParam(child, id, true);
}

}  // namespace

}  // namespace pm

using namespace pm;

USHORT WinQueryWindowUShort(HWND hwnd, LONG index) {
  Window* w = Find(hwnd);
  if (w == nullptr) return 0;
  if (index == QWS_ID) return w->id;
  BYTE* where = nullptr;
  if (!ExtraWordSpan(*w, index, sizeof(USHORT), where)) return 0;
  USHORT us;
  std::memcpy(&us, where, sizeof us);
  return us;
}

BOOL WinSetWindowUShort(HWND hwnd, LONG index, USHORT us) {
  Window* w = Find(hwnd);
  if (w == nullptr) return FALSE;
  if (index == QWS_ID) {
    w->id = us;
    return TRUE;
  }
  BYTE* where = nullptr;
  if (!ExtraWordSpan(*w, index, sizeof(USHORT), where)) return FALSE;
  std::memcpy(where, &us, sizeof us);
  return TRUE;
}

ULONG WinQueryWindowULong(HWND hwnd, LONG index) {
  Window* w = Find(hwnd);
  if (w == nullptr) return 0;
  if (index == QWL_USER) return static_cast<ULONG>(w->user);  // The low 32 bits.
  if (index == QWL_STYLE) return w->style;
  if (index == QWS_ID) return w->id;
  BYTE* where = nullptr;
  if (!ExtraWordSpan(*w, index, sizeof(ULONG), where)) return 0;
  ULONG ul;
  std::memcpy(&ul, where, sizeof ul);
  return ul;
}

BOOL WinSetWindowULong(HWND hwnd, LONG index, ULONG ul) {
  Window* w = Find(hwnd);
  if (w == nullptr) return FALSE;
  if (index == QWL_USER) {
    w->user = ul;
    return TRUE;
  }
  if (index == QWL_STYLE) {
    w->style = ul;
    return TRUE;
  }
  BYTE* where = nullptr;
  if (!ExtraWordSpan(*w, index, sizeof(ULONG), where)) return FALSE;
  std::memcpy(where, &ul, sizeof ul);
  return TRUE;
}

PVOID WinQueryWindowPtr(HWND hwnd, LONG index) {
  Window* w = Find(hwnd);
  if (w == nullptr || index != QWL_USER) return nullptr;
  return reinterpret_cast<PVOID>(w->user);
}

BOOL WinSetWindowPtr(HWND hwnd, LONG index, PVOID p) {
  Window* w = Find(hwnd);
  if (w == nullptr || index != QWL_USER) return FALSE;
  w->user = reinterpret_cast<uintptr_t>(p);
  return TRUE;
}

BOOL WinSetWindowText(HWND hwnd, PCSZ pszText) {
  Window* w = Find(hwnd);
  if (w == nullptr) return FALSE;
  w->text = pszText != nullptr ? pszText : "";
  // The class learns of the new text after it is stored (mp1: the text).
  WinSendMsg(hwnd, WM_SETWINDOWPARAMS, MPFROMP(Find(hwnd) ? Find(hwnd)->text.c_str() : ""), MPVOID);
  WinInvalidateRect(hwnd, nullptr, FALSE);
  if (IsTopLevel(hwnd)) TopLevelChangedNotice(hwnd);
  return TRUE;
}

LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PCH pchBuffer) {
  Window* w = Find(hwnd);
  if (pchBuffer != nullptr && cchBufferMax > 0) pchBuffer[0] = '\0';
  if (w == nullptr || pchBuffer == nullptr || cchBufferMax <= 0) return 0;
  // The text is cut to the buffer, always terminated; the result is the length copied.
  size_t n = std::min(w->text.size(), static_cast<size_t>(cchBufferMax - 1));
  std::memcpy(pchBuffer, w->text.data(), n);
  pchBuffer[n] = '\0';
  return static_cast<LONG>(n);
}

LONG WinQueryWindowTextLength(HWND hwnd) {
  Window* w = Find(hwnd);
  return w == nullptr ? 0 : static_cast<LONG>(w->text.size());
}

BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, PVOID pbParam) {
  Window* w = Find(hwnd);
  if (w == nullptr || (cbParam != 0 && pbParam == nullptr)) return FALSE;
  auto* bytes = static_cast<const BYTE*>(pbParam);
  std::vector<BYTE> value(bytes, bytes + cbParam);
  auto it = std::find_if(w->presParams.begin(), w->presParams.end(), [id](const PresParam& p) { return p.id == id; });
  if (it != w->presParams.end()) {
    it->value = std::move(value);
  } else {
    w->presParams.push_back(PresParam{id, std::move(value)});
  }
  NotifyPresParam(hwnd, id, false);
  return TRUE;
}

ULONG WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, PULONG pulId, ULONG cbBuf, PVOID pbBuf, ULONG fs) {
  if (pulId != nullptr) *pulId = 0;
  // The window's own parameters first (id1 before id2), then, unless QPF_NOINHERIT, those of
  // its parent chain up to the desktop.
  for (Window* w = Find(hwnd); w != nullptr; w = Find(w->parent)) {
    for (ULONG id : {id1, id2}) {
      if (id == 0) continue;
      const PresParam* p = OwnPresParam(*w, id);
      if (p == nullptr) continue;
      ULONG n = std::min<ULONG>(cbBuf, static_cast<ULONG>(p->value.size()));
      if (pbBuf != nullptr && n > 0) std::memcpy(pbBuf, p->value.data(), n);
      if (pulId != nullptr) *pulId = id;
      return pbBuf != nullptr ? n : 0;
    }
    if ((fs & QPF_NOINHERIT) != 0) break;
  }
  return 0;
}
