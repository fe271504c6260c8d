// Push buttons, check boxes and radio buttons: press handling and the notices to the owner.
// Commands and help requests are posted, so the owner may destroy the button in reply.
#include "platform/pm/controls/button.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/pm/controls/control_common.h"
#include "platform/pm/controls/control_paint.h"

namespace pm {
namespace {

ButtonState* State(HWND hwnd) { return StateOf<ButtonState>(hwnd); }

bool IsRadio(const ButtonState& s) { return s.kind == BS_RADIOBUTTON || s.kind == BS_AUTORADIOBUTTON; }
// Check boxes and radio buttons: a mark beside a text, with a check state.
bool IsCheckBox(const ButtonState& s) { return s.kind == BS_CHECKBOX || s.kind == BS_AUTOCHECKBOX || IsRadio(s); }

// An automatic radio button that is pressed checks itself and clears the other radio
// buttons of its group: the siblings from the last WS_GROUP window before it (or the
// first sibling) up to the next WS_GROUP window.
void CheckInGroup(HWND hwnd) {
  const HWND parent = WinQueryWindow(hwnd, QW_PARENT);
  std::vector<HWND> group;
  bool mine = false;
  for (HWND h = WinQueryWindow(parent, QW_TOP); h != NULLHANDLE; h = WinQueryWindow(h, QW_NEXT)) {
    if ((WinQueryWindowULong(h, QWL_STYLE) & WS_GROUP) != 0 && h != WinQueryWindow(parent, QW_TOP)) {
      if (mine) break;
      group.clear();
    }
    group.push_back(h);
    mine = mine || h == hwnd;
  }
  for (HWND h : group) {
    ButtonState* other = StateOf<ButtonState>(h);
    if (other == nullptr || !IsRadio(*other) || other->check == (h == hwnd ? 1 : 0)) continue;
    other->check = h == hwnd ? 1 : 0;
    WinInvalidateRect(h, nullptr, FALSE);
  }
}

// The style is read when it is needed, not kept: the owner may switch it at any time.
bool HasLiteralText(HWND hwnd) { return (WinQueryWindowULong(hwnd, QWL_STYLE) & BS_LITERALTEXT) != 0; }

// DT_MNEMONIC unless the text is drawn as it stands.
ULONG MnemonicFlag(HWND hwnd) { return HasLiteralText(hwnd) ? 0 : DT_MNEMONIC; }

// What a completed press does: a push button posts WM_COMMAND (or, as a help button,
// WM_HELP) to its owner; a check box toggles itself if automatic and notifies.
void CompletePress(HWND hwnd, ButtonState& s, bool byMouse) {
  if (!WinIsWindowEnabled(hwnd)) return;
  const USHORT id = WinQueryWindowUShort(hwnd, QWS_ID);
  const HWND owner = WinQueryWindow(hwnd, QW_OWNER);
  if (IsCheckBox(s)) {
    if (s.kind == BS_AUTOCHECKBOX) {
      s.check = s.check ? 0 : 1;
      WinInvalidateRect(hwnd, nullptr, FALSE);
    } else if (s.kind == BS_AUTORADIOBUTTON) {
      CheckInGroup(hwnd);
    }
    NotifyOwner(hwnd, BN_CLICKED);
    return;
  }
  // A button without an owner has nobody to tell; a message for no window would
  // reach the queue's reader as a stray command.
  if (owner == NULLHANDLE) return;
  const ULONG msg = s.isHelp ? WM_HELP : WM_COMMAND;
  WinPostMsg(owner, msg, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, byMouse ? TRUE : FALSE));
}

void ShowPressed(HWND hwnd, ButtonState& s, bool on) {
  if (s.hilite == on) return;
  s.hilite = on;
  WinInvalidateRect(hwnd, nullptr, FALSE);
}

MRESULT ButtonOnCreate(HWND hwnd, MPARAM mp2) {
  const ControlStart<ButtonState> start = StartControl<ButtonState>(hwnd, mp2);
  if (start.state == nullptr) return MRFROMLONG(TRUE);
  start.state->kind = start.style & BS_PRIMARYSTYLES;
  start.state->isDefault = (start.style & BS_DEFAULT) != 0;
  start.state->isHelp = (start.style & BS_HELP) != 0;
  return MRFROMLONG(FALSE);
}

MRESULT ButtonOnButtonDown(HWND hwnd, ButtonState& s) {
  WinSetFocus(HWND_DESKTOP, hwnd);
  s.mouseDown = true;
  ShowPressed(hwnd, s, true);
  return MRFROMLONG(TRUE);
}

MRESULT ButtonOnMouseMove(HWND hwnd, ButtonState& s, MPARAM mp1) {
  if (s.mouseDown) ShowPressed(hwnd, s, Inside(WindowRect(hwnd), MousePoint(mp1)));
  return MRFROMLONG(TRUE);
}

MRESULT ButtonOnButtonUp(HWND hwnd, ButtonState& s, MPARAM mp1) {
  if (!s.mouseDown) return MRFROMLONG(FALSE);
  s.mouseDown = false;
  ShowPressed(hwnd, s, false);
  // Released outside the button: the press is abandoned.
  if (Inside(WindowRect(hwnd), MousePoint(mp1))) CompletePress(hwnd, s, true);
  return MRFROMLONG(TRUE);
}

// Space presses the button: down draws it pressed, the release completes the press.
MRESULT ButtonOnChar(HWND hwnd, ButtonState& s, ULONG msg, MPARAM mp1, MPARAM mp2) {
  const KeyStroke k = DecodeKey(mp1, mp2);
  if (k.isSpace() && !k.ctrl() && !k.alt()) {
    if (!k.up()) {
      s.spaceDown = true;
      ShowPressed(hwnd, s, true);
    } else if (s.spaceDown) {
      s.spaceDown = false;
      ShowPressed(hwnd, s, false);
      CompletePress(hwnd, s, false);
    }
    return MRFROMLONG(TRUE);
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT ButtonOnSetCheck(HWND hwnd, ButtonState& s, MPARAM mp1) {
  const USHORT old = s.check;
  s.check = SHORT1FROMMP(mp1) != 0 ? 1 : 0;
  if (old != s.check) WinInvalidateRect(hwnd, nullptr, FALSE);
  return MRFROMSHORT(old);
}

MRESULT ButtonOnSetDefault(HWND hwnd, ButtonState& s, MPARAM mp1) {
  s.isDefault = SHORT1FROMMP(mp1) != 0;
  const ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
  WinSetWindowULong(hwnd, QWL_STYLE, s.isDefault ? (style | BS_DEFAULT) : (style & ~BS_DEFAULT));
  WinInvalidateRect(hwnd, nullptr, FALSE);
  return MRFROMLONG(TRUE);
}

// ---------------------------------------------------------------------------
// Paint
// ---------------------------------------------------------------------------
// Side of a check box's box, in pixels.
constexpr LONG kCheckBoxSize = 14;

std::string TextOf(HWND hwnd) {
  char text[256];
  const LONG n = WinQueryWindowText(hwnd, sizeof text, text);
  return std::string(text, static_cast<size_t>(std::max<LONG>(0, n)));
}

// A push button: grey face with a raised edge, sunk while pressed; the default button has
// a dark line round it; the focus shows as a dotted rectangle inside the edge.
void PaintPushButton(HWND hwnd, HPS hps, const ButtonState& s, bool focused, bool enabled) {
  RECTL r = WindowRect(hwnd);
  WinFillRect(hps, &r, SYSCLR_BUTTONMIDDLE);
  if (s.isDefault) {
    DrawOutline(hps, r, SYSCLR_BUTTONDEFAULT);
    r = Inset(r, 1, 1);
  }
  DrawBevel(hps, r, 2, !s.hilite);
  RECTL text = Inset(r, 3, 3);
  if (s.hilite) {
    // The face moves one pixel down and right while it is pressed in.
    text.xLeft += 1;
    text.xRight += 1;
    text.yBottom -= 1;
    text.yTop -= 1;
  }
  const std::string label = TextOf(hwnd);
  const ULONG flags = DT_CENTER | DT_VCENTER | MnemonicFlag(hwnd) | (enabled ? 0 : DT_HALFTONE);
  WinDrawText(hps, static_cast<LONG>(label.size()), label.data(), &text,
              enabled ? SYSCLR_WINDOWTEXT : SYSCLR_MENUDISABLEDTEXT, SYSCLR_BUTTONMIDDLE, flags);
  if (focused) DrawFocusRect(hps, Inset(r, 3, 3));
}

// A check box: a white box with a sunk edge and, when checked, a check mark; the text
// beside it, with the focus rectangle round the text.
void PaintCheckBox(HWND hwnd, HPS hps, const ButtonState& s, bool focused, bool enabled) {
  const RECTL r = WindowRect(hwnd);
  WinFillRect(hps, &r, SYSCLR_DIALOGBACKGROUND);
  const LONG side = std::min<LONG>(kCheckBoxSize, r.yTop - r.yBottom);
  const LONG y = r.yBottom + (r.yTop - r.yBottom - side) / 2;
  const RECTL box{r.xLeft, y, r.xLeft + side, y + side};
  WinFillRect(hps, &box, s.hilite ? SYSCLR_BUTTONMIDDLE : SYSCLR_ENTRYFIELD);
  DrawBevel(hps, box, 1, false);
  if (s.check != 0 && IsRadio(s)) {
    // A radio button's mark is a dot in the middle of its box.
    const RECTL dot = Inset(box, side / 3, side / 3);
    WinFillRect(hps, &dot, enabled ? SYSCLR_WINDOWTEXT : SYSCLR_MENUDISABLEDTEXT);
  } else if (s.check != 0) {
    DrawCheckMark(hps, Inset(box, 2, 2), enabled ? SYSCLR_WINDOWTEXT : SYSCLR_MENUDISABLEDTEXT);
  }
  const std::string label = TextOf(hwnd);
  RECTL text{box.xRight + 4, r.yBottom, r.xRight, r.yTop};
  RECTL extent = text;
  WinDrawText(hps, static_cast<LONG>(label.size()), label.data(), &extent, 0, 0,
              DT_LEFT | DT_VCENTER | MnemonicFlag(hwnd) | DT_QUERYEXTENT);
  WinDrawText(hps, static_cast<LONG>(label.size()), label.data(), &text,
              enabled ? SYSCLR_WINDOWTEXT : SYSCLR_MENUDISABLEDTEXT, SYSCLR_DIALOGBACKGROUND,
              DT_LEFT | DT_VCENTER | MnemonicFlag(hwnd) | (enabled ? 0 : DT_HALFTONE));
  if (focused) {
    const RECTL around{extent.xLeft - 1, std::max(r.yBottom, extent.yBottom - 1),
                       std::min(r.xRight, extent.xRight + 2), std::min(r.yTop, extent.yTop + 1)};
    DrawFocusRect(hps, around);
  }
}

MRESULT ButtonOnPaint(HWND hwnd, const ButtonState& s) {
  PaintScope paint(hwnd);
  if (paint.hps == NULLHANDLE) return MRFROMLONG(0);
  const bool focused = WinQueryFocus(HWND_DESKTOP) == hwnd;
  const bool enabled = WinIsWindowEnabled(hwnd) != FALSE;
  if (IsCheckBox(s)) {
    PaintCheckBox(hwnd, paint.hps, s, focused, enabled);
  } else {
    PaintPushButton(hwnd, paint.hps, s, focused, enabled);
  }
  return MRFROMLONG(0);
}

}  // namespace

MRESULT ButtonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CREATE) return ButtonOnCreate(hwnd, mp2);
  ButtonState* s = State(hwnd);
  if (s == nullptr) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_BUTTON1DBLCLK:  // The second press of a quick pair is a click of its own.
    case WM_BUTTON1DOWN:
      return ButtonOnButtonDown(hwnd, *s);
    case WM_MOUSEMOVE:
      return ButtonOnMouseMove(hwnd, *s, mp1);
    case WM_BUTTON1UP:
      return ButtonOnButtonUp(hwnd, *s, mp1);
    case WM_CHAR:
      return ButtonOnChar(hwnd, *s, msg, mp1, mp2);
    case WM_MATCHMNEMONIC: {
      if (HasLiteralText(hwnd)) return MRFROMLONG(FALSE);
      char text[256];
      WinQueryWindowText(hwnd, sizeof text, text);
      return MRFROMLONG(MatchesMnemonic(text, SHORT1FROMMP(mp1)) ? TRUE : FALSE);
    }
    case BM_CLICK:
      CompletePress(hwnd, *s, false);
      return MRFROMLONG(TRUE);
    case BM_QUERYCHECK:
      return MRFROMSHORT(s->check);
    case BM_SETCHECK:
      return ButtonOnSetCheck(hwnd, *s, mp1);
    case BM_QUERYHILITE:
      return MRFROMLONG(s->hilite ? TRUE : FALSE);
    case BM_SETHILITE: {
      const bool old = s->hilite;
      ShowPressed(hwnd, *s, SHORT1FROMMP(mp1) != 0);
      return MRFROMLONG(old ? TRUE : FALSE);
    }
    case BM_SETDEFAULT:
      return ButtonOnSetDefault(hwnd, *s, mp1);
    case WM_PAINT:
      return ButtonOnPaint(hwnd, *s);
    case WM_SETFOCUS:
      // The focus rectangle comes and goes.
      WinInvalidateRect(hwnd, nullptr, FALSE);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_ENABLE:
      // A button disabled while pressed forgets the press; it is drawn greyed.
      WinInvalidateRect(hwnd, nullptr, FALSE);
      s->mouseDown = s->spaceDown = false;
      ShowPressed(hwnd, *s, false);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm
