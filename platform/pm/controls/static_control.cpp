// Static controls: what they show is kept for paint; they answer SM_SETHANDLE and
// SM_QUERYHANDLE and release an icon they loaded themselves.
#include "platform/pm/controls/static_control.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/pm/controls/control_common.h"
#include "platform/pm/controls/control_paint.h"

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

MRESULT StaticOnCreate(HWND hwnd, MPARAM mp2) {
  const ControlStart<StaticState> start = StartControl<StaticState>(hwnd, mp2);
  if (start.state == nullptr) return MRFROMLONG(TRUE);
  StaticState& s = *start.state;
  s.kind = start.style & SS_KINDMASK;
  s.textFlags = start.style & (SS_TEXTALIGNMASK | DT_WORDBREAK | DT_MNEMONIC | DT_HALFTONE);
  if (s.kind == SS_ICON) LoadIconFromText(s, start.cs != nullptr ? start.cs->pszText : nullptr);
  return MRFROMLONG(FALSE);
}

MRESULT StaticOnSetHandle(HWND hwnd, StaticState& s, MPARAM mp1) {
  const HPOINTER hptr = LONGFROMMP(mp1);
  if (hptr != s.hptr) {
    // The new handle stays the caller's; only an icon loaded from the text is ours.
    ReleaseOwnedIcon(s);
    s.hptr = hptr;
  }
  WinInvalidateRect(hwnd, nullptr, FALSE);
  return MRFROMLONG(TRUE);
}

// ---------------------------------------------------------------------------
// Paint
// ---------------------------------------------------------------------------
std::string TextOf(HWND hwnd) {
  char text[512];
  const LONG n = WinQueryWindowText(hwnd, sizeof text, text);
  return std::string(text, static_cast<size_t>(std::max<LONG>(0, n)));
}

// Text: on the dialog's grey, placed by the DT_* flags of the style; with DT_WORDBREAK it
// runs on over as many lines as the window holds. With DT_MNEMONIC a "~" marks a mnemonic;
// without, it is shown as it is (file names may hold one).
void PaintText(HWND hwnd, HPS hps, const StaticState& s) {
  RECTL r = WindowRect(hwnd);
  WinFillRect(hps, &r, SYSCLR_DIALOGBACKGROUND);
  const std::string text = TextOf(hwnd);
  const bool enabled = WinIsWindowEnabled(hwnd) != FALSE;
  const ULONG flags = s.textFlags | (enabled ? 0 : DT_HALFTONE);
  // A text colour of the control's own (PP_FOREGROUNDCOLOR) is the space's colour, which
  // CLR_DEFAULT draws in; without one, static text takes the system's colour.
  LONG rgb = 0;
  ULONG found = 0;
  const bool ownColor =
      WinQueryPresParam(hwnd, PP_FOREGROUNDCOLOR, 0, &found, sizeof rgb, &rgb, QPF_NOINHERIT) == sizeof rgb;
  const LONG color = !enabled ? SYSCLR_MENUDISABLEDTEXT : ownColor ? CLR_DEFAULT : SYSCLR_WINDOWSTATICTEXT;
  if ((flags & DT_WORDBREAK) == 0) {
    WinDrawText(hps, static_cast<LONG>(text.size()), text.data(), &r, color, SYSCLR_DIALOGBACKGROUND, flags);
    return;
  }
  const LONG lineHeight = QueryTextMetrics(hps).Height();
  size_t done = 0;
  while (done < text.size() && r.yTop - r.yBottom >= lineHeight) {
    const LONG n = WinDrawText(hps, static_cast<LONG>(text.size() - done), text.data() + done, &r, color,
                               SYSCLR_DIALOGBACKGROUND, flags & ~(DT_VCENTER | DT_BOTTOM));
    if (n <= 0) break;
    done += static_cast<size_t>(n);
    while (done < text.size() && text[done] == ' ') ++done;  // A line never starts with the blank it broke at.
    r.yTop -= lineHeight;
  }
}

// Group box: an etched frame (a dark line with a light one inside it) with the title
// over its top edge.
void PaintGroupBox(HWND hwnd, HPS hps) {
  const RECTL r = WindowRect(hwnd);
  const std::string title = TextOf(hwnd);
  const LONG half = QueryTextMetrics(hps).Height() / 2;
  const RECTL dark{r.xLeft, r.yBottom + 1, r.xRight - 1, r.yTop - half};
  const RECTL light{r.xLeft + 1, r.yBottom, r.xRight, r.yTop - half - 1};
  DrawOutline(hps, light, SYSCLR_BUTTONLIGHT);
  DrawOutline(hps, dark, SYSCLR_BUTTONDARK);
  if (title.empty()) return;
  RECTL text{r.xLeft + 6, r.yBottom, r.xRight - 6, r.yTop};
  RECTL extent = text;
  WinDrawText(hps, static_cast<LONG>(title.size()), title.data(), &extent, 0, 0, DT_LEFT | DT_TOP | DT_MNEMONIC | DT_QUERYEXTENT);
  extent.xLeft -= 2;
  extent.xRight = std::min(extent.xRight + 2, text.xRight);
  WinFillRect(hps, &extent, SYSCLR_DIALOGBACKGROUND);
  WinDrawText(hps, static_cast<LONG>(title.size()), title.data(), &text, SYSCLR_WINDOWSTATICTEXT,
              SYSCLR_DIALOGBACKGROUND, DT_LEFT | DT_TOP | DT_MNEMONIC);
}

// Icon: the pointer image centred in the window.
void PaintIcon(HWND hwnd, HPS hps, const StaticState& s) {
  const RECTL r = WindowRect(hwnd);
  WinFillRect(hps, &r, SYSCLR_DIALOGBACKGROUND);
  if (s.hptr == NULLHANDLE) return;
  const LONG size = metrics::kIconSize;
  const LONG x = r.xLeft + (r.xRight - r.xLeft - size) / 2;
  const LONG y = r.yBottom + (r.yTop - r.yBottom - size) / 2;
  WinDrawPointer(hps, x, y, s.hptr, WinIsWindowEnabled(hwnd) ? DP_NORMAL : DP_HALFTONED);
}

MRESULT StaticOnPaint(HWND hwnd, const StaticState& s) {
  PaintScope paint(hwnd);
  if (paint.hps == NULLHANDLE) return MRFROMLONG(0);
  switch (s.kind) {
    case SS_GROUPBOX:
      PaintGroupBox(hwnd, paint.hps);
      break;
    case SS_ICON:
      PaintIcon(hwnd, paint.hps, s);
      break;
    default:
      PaintText(hwnd, paint.hps, s);
      break;
  }
  return MRFROMLONG(0);
}

}  // namespace

ULONG IconIdFromText(const char* text) {
  if (text == nullptr || text[0] != '#' || text[1] < '0' || text[1] > '9') return 0;
  char* end = nullptr;
  const unsigned long id = std::strtoul(text + 1, &end, 10);
  return (*end == '\0' && id <= 0xFFFF) ? static_cast<ULONG>(id) : 0;
}

MRESULT StaticProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CREATE) return StaticOnCreate(hwnd, mp2);
  StaticState* s = StateOf<StaticState>(hwnd);
  if (s == nullptr) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case SM_SETHANDLE:
      return StaticOnSetHandle(hwnd, *s, mp1);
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
    case WM_PAINT:
      return StaticOnPaint(hwnd, *s);
    case WM_DESTROY:
      ReleaseOwnedIcon(*s);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm
