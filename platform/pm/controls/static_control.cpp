// Static controls: what they show is kept for paint; they answer SM_SETHANDLE and
// SM_QUERYHANDLE and release an icon they loaded themselves.
#include "platform/pm/controls/static_control.h"

#include <cstdlib>

#include "platform/pm/controls/control_common.h"

namespace pm {
namespace {

void ReleaseOwnedIcon(StaticState& s) {
  if (s.ownsIcon && s.hptr != NULLHANDLE) WinDestroyPointer(s.hptr);
  s.ownsIcon = false;
  s.hptr = NULLHANDLE;
}

// An icon control loads the icon its text names from the program's own resources.
void LoadIconFromText(StaticState& s, const char* text) {
  ReleaseOwnedIcon(s);
  const ULONG id = IconIdFromText(text);
  if (id == 0) return;
  s.hptr = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, id);
  s.ownsIcon = s.hptr != NULLHANDLE;
}

MRESULT OnCreate(HWND hwnd, MPARAM mp2) {
  const ControlStart<StaticState> start = StartControl<StaticState>(hwnd, mp2);
  if (start.state == nullptr) return MRFROMLONG(TRUE);
  StaticState& s = *start.state;
  s.kind = start.style & SS_KINDMASK;
  s.textFlags = start.style & SS_TEXTALIGNMASK;
  if (s.kind == SS_ICON) LoadIconFromText(s, start.cs != nullptr ? start.cs->pszText : nullptr);
  return MRFROMLONG(FALSE);
}

MRESULT OnSetHandle(HWND hwnd, StaticState& s, MPARAM mp1) {
  const HPOINTER hptr = LONGFROMMP(mp1);
  if (hptr != s.hptr) {
    // The new handle stays the caller's; only an icon loaded from the text is ours.
    ReleaseOwnedIcon(s);
    s.hptr = hptr;
  }
  WinInvalidateRect(hwnd, nullptr, FALSE);
  return MRFROMLONG(TRUE);
}

}  // namespace

ULONG IconIdFromText(const char* text) {
  if (text == nullptr || text[0] != '#' || text[1] < '0' || text[1] > '9') return 0;
  char* end = nullptr;
  const unsigned long id = std::strtoul(text + 1, &end, 10);
  return (*end == '\0' && id <= 0xFFFF) ? static_cast<ULONG>(id) : 0;
}

MRESULT StaticProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CREATE) return OnCreate(hwnd, mp2);
  StaticState* s = StateOf<StaticState>(hwnd);
  if (s == nullptr) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case SM_SETHANDLE:
      return OnSetHandle(hwnd, *s, mp1);
    case SM_QUERYHANDLE:
      return MRFROMLONG(s->hptr);
    case WM_MATCHMNEMONIC: {
      // A text label answers for its mnemonic; the dialog then moves to the control after it.
      if (s->kind != SS_TEXT) return MRFROMLONG(FALSE);
      char text[256];
      WinQueryWindowText(hwnd, sizeof text, text);
      return MRFROMLONG(MatchesMnemonic(text, SHORT1FROMMP(mp1)) ? TRUE : FALSE);
    }
    case WM_HITTEST:
      // Static controls take no mouse input: a click goes to what lies below, such as
      // a button inside a group box.
      return MRFROMLONG(static_cast<ULONG>(HT_TRANSPARENT));
    case WM_SETWINDOWPARAMS:
      // A new text of an icon control names a new icon.
      if (s->kind == SS_ICON) LoadIconFromText(*s, static_cast<const char*>(PVOIDFROMMP(mp1)));
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_DESTROY:
      ReleaseOwnedIcon(*s);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm
