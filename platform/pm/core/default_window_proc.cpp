// WinDefWindowProc: what a window does with a message its own procedure leaves alone.
// Keystrokes and help requests climb to the parent; closing ends the message loop.
#include "platform/pm/core/paint_notices.h"
#include "platform/pm/core/window_internal.h"
#include "platform/pm/core/window_table.h"

namespace pm {

namespace {

// Where help requests go, per anchor block.
struct HelpPart final : AnchorPart {
  HelpHook hook;                      // Takes help requests; null: recorded only.
  std::vector<HelpRequest> requests;  // Requests made while no hook is set.
};

// The window a message climbs to: the parent, unless that is the desktop.
HWND ClimbTarget(HWND hwnd) {
  Window* w = Find(hwnd);
  if (w == nullptr || w->parent == HWND_DESKTOP || w->parent == 0) return 0;
  return w->parent;
}

// A size change (from the two SWP records of WM_WINDOWPOSCHANGED) becomes WM_SIZE with the
// old size in mp1 and the new size in mp2.
MRESULT OnWindowPosChanged(HWND hwnd, MPARAM mp1) {
  auto* swp = static_cast<const SWP*>(PVOIDFROMMP(mp1));
  if (swp == nullptr) return nullptr;
  const SWP& now = swp[0];
  const SWP& before = swp[1];
  if (now.cx != before.cx || now.cy != before.cy) {
    WinSendMsg(hwnd, WM_SIZE, MPFROM2SHORT(static_cast<USHORT>(before.cx), static_cast<USHORT>(before.cy)),
               MPFROM2SHORT(static_cast<USHORT>(now.cx), static_cast<USHORT>(now.cy)));
  }
  return nullptr;
}

// A help request climbs to the top-level window, which hands it to the help hook.
MRESULT OnHelp(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  if (HWND up = ClimbTarget(hwnd)) return WinSendMsg(up, WM_HELP, mp1, mp2);
  AnchorBlock* ab = Anchor();
  HelpRequest request{};
  request.hwndWindow = hwnd;
  request.hwndFocus = ab != nullptr ? ab->focus : 0;
  request.idFocus = WinQueryWindowUShort(request.hwndFocus, QWS_ID);
  request.usSource = SHORT1FROMMP(mp2);
  request.idSource = request.usSource == CMDSRC_PUSHBUTTON ? SHORT1FROMMP(mp1) : 0;
  return MRFROMLONG(RequestHelp(request));
}

}  // namespace

void SetHelpHook(HelpHook hook) {
  if (AnchorBlock* ab = Anchor()) PartOf<HelpPart>(*ab).hook = std::move(hook);
}

const std::vector<HelpRequest>& RecordedHelpRequests() {
  static const std::vector<HelpRequest> kNone;
  AnchorBlock* ab = Anchor();
  return ab != nullptr ? PartOf<HelpPart>(*ab).requests : kNone;
}

BOOL RequestHelp(const HelpRequest& request) {
  AnchorBlock* ab = Anchor();
  if (ab == nullptr) return FALSE;
  HelpPart& help = PartOf<HelpPart>(*ab);
  if (help.hook) return help.hook(request);
  help.requests.push_back(request);
  return FALSE;
}

}  // namespace pm

using namespace pm;

MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_WINDOWPOSCHANGED:
      return OnWindowPosChanged(hwnd, mp1);
    case WM_CLOSE:
      WinPostMsg(hwnd, WM_QUIT, MPVOID, MPVOID);
      return nullptr;
    case WM_CHAR:
    case WM_TRANSLATEACCEL:
      // Keys a window does not use go to its parent: a control's to its dialog, a client's
      // to its frame.
      if (HWND up = ClimbTarget(hwnd)) return WinSendMsg(up, msg, mp1, mp2);
      return nullptr;
    case WM_HELP:
      return OnHelp(hwnd, mp1, mp2);
    case WM_CALCFRAMERECT:
      return nullptr;  // Only frames put anything around a client.
    case WM_MOUSEMOVE:
      // Every window shows the arrow unless it sets a pointer of its own.
      if (WinQueryPointer(HWND_DESKTOP) != WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE)) {
        WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
      }
      return nullptr;
    case WM_PAINT: {
      // A window that draws nothing still takes its area as painted.
      ValidateWholeWindow(hwnd);
      return nullptr;
    }
    default:
      return nullptr;
  }
}
