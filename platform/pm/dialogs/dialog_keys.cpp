// WinDefDlgProc: keyboard navigation between a dialog's controls, mnemonics, Enter and Esc,
// dismissal on commands; everything else is the frame's default processing.
#include "platform/pm/dialogs/dialog_keys.h"

#include <vector>

#include "platform/pm/frame/frame.h"
#include "platform/pm/core/window_internal.h"
#include "platform/pm/core/window_table.h"

namespace pm {

namespace {

ULONG StyleOf(HWND h) { return WinQueryWindowULong(h, QWL_STYLE); }

// The dialog's controls in template (z-) order.
std::vector<HWND> Controls(HWND hwndDlg) {
  std::vector<HWND> out;
  for (HWND h = WinQueryWindow(hwndDlg, QW_TOP); h != 0; h = WinQueryWindow(h, QW_NEXT)) out.push_back(h);
  return out;
}

// The dialog's control that holds the focus (the focus window or its ancestor), or 0.
HWND FocusControl(HWND hwndDlg) {
  HWND focus = WinQueryFocus(HWND_DESKTOP);
  while (focus != 0 && WinQueryWindow(focus, QW_PARENT) != hwndDlg) focus = WinQueryWindow(focus, QW_PARENT);
  return focus;
}

void FocusAndClick(HWND button) {
  WinSetFocus(HWND_DESKTOP, button);
  WinSendMsg(button, BM_CLICK, MPFROMLONG(FALSE), MPVOID);
}

// Tab and Shift+Tab: the next (previous) control with a tab stop that can take the focus,
// wrapping around the dialog.
bool MoveTab(HWND hwndDlg, bool forward) {
  std::vector<HWND> all = Controls(hwndDlg);
  std::vector<HWND> stops;
  for (HWND h : all) {
    if ((StyleOf(h) & WS_TABSTOP) != 0 && CanTakeFocus(h)) stops.push_back(h);
  }
  if (stops.empty()) return false;
  HWND current = FocusControl(hwndDlg);
  // Position of the current control among all controls, to find the neighbour stop.
  auto index = [&](HWND h) { return std::find(all.begin(), all.end(), h) - all.begin(); };
  long cur = current != 0 ? index(current) : -1;
  HWND target = 0;
  if (forward) {
    for (HWND h : stops) {
      if (index(h) > cur) {
        target = h;
        break;
      }
    }
    if (target == 0) target = stops.front();
  } else {
    for (auto it = stops.rbegin(); it != stops.rend(); ++it) {
      if (cur < 0 || index(*it) < cur) {
        target = *it;
        break;
      }
    }
    if (target == 0) target = stops.back();
  }
  WinSetFocus(HWND_DESKTOP, target);
  return true;
}

// Arrow keys: the next (previous) control of the focus control's group that can take the
// focus, wrapping within the group. A group starts at a control with WS_GROUP.
bool MoveInGroup(HWND hwndDlg, bool forward) {
  std::vector<HWND> all = Controls(hwndDlg);
  HWND current = FocusControl(hwndDlg);
  auto it = std::find(all.begin(), all.end(), current);
  if (it == all.end()) return false;
  size_t pos = static_cast<size_t>(it - all.begin());
  size_t first = pos;
  while (first > 0 && (StyleOf(all[first]) & WS_GROUP) == 0) --first;
  size_t last = pos + 1;
  while (last < all.size() && (StyleOf(all[last]) & WS_GROUP) == 0) ++last;
  size_t n = last - first;
  for (size_t step = 1; step < n; ++step) {
    size_t i = forward ? first + (pos - first + step) % n : first + (pos - first + n - step) % n;
    if (CanTakeFocus(all[i])) {
      WinSetFocus(HWND_DESKTOP, all[i]);
      return true;
    }
  }
  return false;
}

bool PressEnter(HWND hwndDlg) {
  HWND focus = FocusControl(hwndDlg);
  if (focus != 0 && IsPushButton(focus) && CanTakeFocus(focus)) {
    FocusAndClick(focus);
    return true;
  }
  for (HWND h : Controls(hwndDlg)) {
    if (IsPushButton(h) && (StyleOf(h) & BS_DEFAULT) != 0 && CanTakeFocus(h)) {
      FocusAndClick(h);
      return true;
    }
  }
  WinSendMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_OTHER, TRUE));
  return true;
}

// A mnemonic chooses the control that answers WM_MATCHMNEMONIC for the letter (each class
// knows whether its text marks one): a button is pressed (a check box toggles), a static text
// passes the focus to the next control with a tab stop, any other control takes the focus.
bool MatchMnemonic(HWND hwndDlg, unsigned char letter) {
  std::vector<HWND> all = Controls(hwndDlg);
  for (size_t i = 0; i < all.size(); ++i) {
    HWND h = all[i];
    if (!CanTakeFocus(h) || WinSendMsg(h, WM_MATCHMNEMONIC, MPFROMSHORT(letter), MPVOID) == nullptr) continue;
    if (IsClass(h, WC_BUTTON)) {
      FocusAndClick(h);
    } else if (IsClass(h, WC_STATIC)) {
      for (size_t j = i + 1; j < all.size(); ++j) {
        if ((StyleOf(all[j]) & WS_TABSTOP) != 0 && CanTakeFocus(all[j])) {
          WinSetFocus(HWND_DESKTOP, all[j]);
          break;
        }
      }
    } else {
      WinSetFocus(HWND_DESKTOP, h);
    }
    return true;
  }
  return false;
}

bool DialogKeysOnChar(HWND hwndDlg, MPARAM mp1, MPARAM mp2) {
  USHORT fs = SHORT1FROMMP(mp1);
  if ((fs & KC_KEYUP) != 0) return false;
  USHORT ch = (fs & KC_CHAR) != 0 ? SHORT1FROMMP(mp2) : 0;
  USHORT vk = (fs & KC_VIRTUALKEY) != 0 ? SHORT2FROMMP(mp2) : 0;
  USHORT mods = fs & (KC_SHIFT | KC_CTRL | KC_ALT);
  switch (vk) {
    case VK_TAB:
      return (mods & (KC_CTRL | KC_ALT)) == 0 && MoveTab(hwndDlg, (mods & KC_SHIFT) == 0);
    case VK_BACKTAB:
      return MoveTab(hwndDlg, false);
    case VK_LEFT:
    case VK_UP:
      return mods == 0 && MoveInGroup(hwndDlg, false);
    case VK_RIGHT:
    case VK_DOWN:
      return mods == 0 && MoveInGroup(hwndDlg, true);
    case VK_NEWLINE:
    case VK_ENTER:
      return mods == 0 && PressEnter(hwndDlg);
    case VK_ESC:
      if (mods != 0) return false;
      WinSendMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, TRUE));
      return true;
    default:
      break;
  }
  // Letters are mnemonics with Alt anywhere, and without Alt while a button has the focus
  // (a button takes no typing of its own).
  if (ch > ' ' && (mods & KC_CTRL) == 0) {
    HWND focus = FocusControl(hwndDlg);
    bool plainOk = (mods & KC_ALT) == 0 && focus != 0 && IsClass(focus, WC_BUTTON);
    if ((mods & KC_ALT) != 0 || plainOk) return MatchMnemonic(hwndDlg, static_cast<unsigned char>(ch));
  }
  return false;
}

}  // namespace

bool CanTakeFocus(HWND hwnd) {
  ULONG style = StyleOf(hwnd);
  return WinIsWindow(0, hwnd) && (style & WS_VISIBLE) != 0 && (style & WS_DISABLED) == 0;
}

bool IsPushButton(HWND hwnd) { return IsClass(hwnd, WC_BUTTON) && (StyleOf(hwnd) & BS_PRIMARYSTYLES) == BS_PUSHBUTTON; }

}  // namespace pm

using namespace pm;

MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CHAR:
      if (DialogKeysOnChar(hwndDlg, mp1, mp2)) return MRFROMLONG(TRUE);
      break;
    case WM_COMMAND:
      // A command that reaches the default processing ends the dialog with its id.
      WinDismissDlg(hwndDlg, SHORT1FROMMP(mp1));
      return nullptr;
    case WM_CLOSE:
      WinSendMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
      return nullptr;
    case WM_INITDLG:
      return nullptr;
    case WM_SETFOCUS:
      // A dialog that gains the focus itself hands it on to the control that takes it first.
      if (LONGFROMMP(mp2) != 0 && WinQueryFocus(HWND_DESKTOP) == hwndDlg) {
        if (HWND control = InitialFocus(hwndDlg)) WinSetFocus(HWND_DESKTOP, control);
        return nullptr;
      }
      break;
    default:
      break;
  }
  if (IsClass(hwndDlg, WC_FRAME)) return FrameWndProc(hwndDlg, msg, mp1, mp2);
  return WinDefWindowProc(hwndDlg, msg, mp1, mp2);
}
