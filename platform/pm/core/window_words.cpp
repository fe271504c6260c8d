// Window words (QWL_USER, QWS_ID, QWL_STYLE, class words), window text and presentation
// parameters with their inheritance from the parent chain.
#include <algorithm>
#include <cstring>
#include <type_traits>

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

// One window word of type T (USHORT, ULONG or PVOID) at an index, resolved once for both
// the Query and the Set call. The reserved words are fields of the window: QWS_ID as a USHORT
// (readable, not settable, as a ULONG), QWL_STYLE as a ULONG, QWL_USER as a ULONG (its low
// 32 bits) or a PVOID. Integer words from offset 4 on are class words; a pointer is only
// ever QWL_USER. Every other index names no word.
template <class T>
class Word {
 public:
  Word(Window& w, LONG index) : w_(w) {
    constexpr bool fPtr = std::is_same_v<T, PVOID>;
    if (index == QWL_USER && (fPtr || std::is_same_v<T, ULONG>)) {
      kind_ = Kind::kUser;
    } else if constexpr (!fPtr) {
      if (index == QWL_STYLE && std::is_same_v<T, ULONG>) {
        kind_ = Kind::kStyle;
      } else if (index == QWS_ID) {
        kind_ = std::is_same_v<T, USHORT> ? Kind::kId : Kind::kIdReadOnly;
      } else if (ExtraWordSpan(w, index, sizeof(T), bytes_)) {
        kind_ = Kind::kBytes;
      }
    }
  }

  // The word's value; T{} (0 or null) when the index names none.
  T Read() const {
    if constexpr (std::is_same_v<T, PVOID>) {
      return kind_ == Kind::kUser ? reinterpret_cast<PVOID>(w_.user) : nullptr;
    } else {
      switch (kind_) {
        case Kind::kUser: return static_cast<T>(w_.user);
        case Kind::kStyle: return static_cast<T>(w_.style);
        case Kind::kId:
        case Kind::kIdReadOnly: return static_cast<T>(w_.id);
        case Kind::kBytes: {
          T value;
          std::memcpy(&value, bytes_, sizeof value);
          return value;
        }
        case Kind::kNone: break;
      }
      return T{};
    }
  }

  // Stores the value; false when the index names no word that can be set as a T.
  bool Write(T value) {
    if constexpr (std::is_same_v<T, PVOID>) {
      if (kind_ != Kind::kUser) return false;
      w_.user = reinterpret_cast<uintptr_t>(value);
    } else {
      switch (kind_) {
        case Kind::kUser: w_.user = value; break;
        case Kind::kStyle: w_.style = static_cast<ULONG>(value); break;
        case Kind::kId: w_.id = static_cast<USHORT>(value); break;
        case Kind::kBytes: std::memcpy(bytes_, &value, sizeof value); break;
        case Kind::kIdReadOnly:
        case Kind::kNone: return false;
      }
    }
    return true;
  }

 private:
  enum class Kind { kNone, kUser, kStyle, kId, kIdReadOnly, kBytes };
  Window& w_;              // The window whose word this is.
  Kind kind_ = Kind::kNone;  // Where the word lives.
  BYTE* bytes_ = nullptr;  // The class word's first byte (kBytes only).
};

// The window's word of type T at index; 0 or null for a window that does not exist.
template <class T>
T QueryWord(HWND hwnd, LONG index) {
  Window* w = Find(hwnd);
  return w != nullptr ? Word<T>(*w, index).Read() : T{};
}

// Sets the window's word of type T at index; FALSE for a window that does not exist or an
// index that names no settable word of that type.
template <class T>
BOOL SetWord(HWND hwnd, LONG index, T value) {
  Window* w = Find(hwnd);
  return w != nullptr && Word<T>(*w, index).Write(value) ? TRUE : FALSE;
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

USHORT WinQueryWindowUShort(HWND hwnd, LONG index) { return QueryWord<USHORT>(hwnd, index); }
BOOL WinSetWindowUShort(HWND hwnd, LONG index, USHORT us) { return SetWord(hwnd, index, us); }
ULONG WinQueryWindowULong(HWND hwnd, LONG index) { return QueryWord<ULONG>(hwnd, index); }
BOOL WinSetWindowULong(HWND hwnd, LONG index, ULONG ul) { return SetWord(hwnd, index, ul); }
PVOID WinQueryWindowPtr(HWND hwnd, LONG index) { return QueryWord<PVOID>(hwnd, index); }
BOOL WinSetWindowPtr(HWND hwnd, LONG index, PVOID p) { return SetWord(hwnd, index, p); }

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
