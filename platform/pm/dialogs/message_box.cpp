// The message box: built from a frame, static texts and push buttons, run modally through
// the dialog loop; Esc answers Cancel where there is a Cancel button. Also WinAlarm.
#include "platform/pm/dialogs/message_box.h"

#include <algorithm>

#include "platform/pm/controls/control_paint.h"
#include "platform/pm/dialogs/dialog_records.h"
#include "platform/pm/frame/frame.h"
#include "platform/pm/core/metrics.h"
#include "platform/pm/core/window_table.h"

namespace pm {

namespace {

constexpr LONG kMargin = 12;
constexpr LONG kButtonWidth = 80;
constexpr LONG kButtonHeight = 24;
constexpr LONG kButtonGap = 8;

std::vector<ULONG> ButtonsFor(ULONG style) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {MBID_OK, MBID_CANCEL};
    case MB_YESNO:
      return {MBID_YES, MBID_NO};
    default:
      return {MBID_OK};
  }
}

const char* ButtonText(ULONG id) {
  switch (id) {
    case MBID_CANCEL:
      return "~Cancel";
    case MBID_YES:
      return "~Yes";
    case MBID_NO:
      return "~No";
    default:
      return "~OK";
  }
}

// Esc, the cancel command and closing answer Cancel where the box has a Cancel button, No
// in a Yes/No box, and OK in a box with OK alone.
ULONG CancelAnswer(const MessageBoxInfo& info) {
  const auto& b = info.buttons;
  if (std::find(b.begin(), b.end(), MBID_CANCEL) != b.end()) return MBID_CANCEL;
  if (std::find(b.begin(), b.end(), MBID_NO) != b.end()) return MBID_NO;
  return MBID_OK;
}

MRESULT MessageBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  auto* info = static_cast<MessageBoxInfo*>(WinQueryWindowPtr(hwnd, QWL_USER));
  switch (msg) {
    case WM_COMMAND: {
      ULONG id = SHORT1FROMMP(mp1);
      bool isButton = info != nullptr && std::find(info->buttons.begin(), info->buttons.end(), id) != info->buttons.end();
      if (info != nullptr && !isButton && id == DID_CANCEL) id = CancelAnswer(*info);
      WinDismissDlg(hwnd, id);
      return nullptr;
    }
    case WM_CLOSE:
      WinDismissDlg(hwnd, info != nullptr ? CancelAnswer(*info) : MBID_CANCEL);
      return nullptr;
    default:
      return WinDefDlgProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace

std::vector<std::string> SplitLines(const char* text) {
  std::vector<std::string> lines;
  std::string current;
  for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p) {
    if (*p == '\r' && p[1] == '\n') continue;
    if (*p == '\n' || *p == '\r') {
      lines.push_back(current);
      current.clear();
    } else {
      current += *p;
    }
  }
  if (!current.empty() || lines.empty()) lines.push_back(current);
  return lines;
}

std::vector<std::string> WrapLines(const std::vector<std::string>& lines,
                                   const std::function<bool(std::string_view)>& fits) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    std::string rest = line;
    while (!rest.empty() && !fits(rest)) {
      // The longest prefix that fits (fitting is monotone in length): doubling finds a bound
      // near the piece's length, then halving finds the length, so a very long line costs
      // about its length times the log of a piece, not its length per piece.
      size_t lo = 1, hi = rest.size();
      for (size_t probe = 2; probe < rest.size(); probe *= 2) {
        if (!fits(std::string_view(rest).substr(0, probe))) {
          hi = probe - 1;
          break;
        }
        lo = probe;
      }
      while (lo < hi) {
        const size_t mid = lo + (hi - lo + 1) / 2;
        if (fits(std::string_view(rest).substr(0, mid))) {
          lo = mid;
        } else {
          hi = mid - 1;
        }
      }
      const size_t cut = rest.rfind(' ', lo);
      if (cut == std::string::npos || cut == 0) {
        out.push_back(rest.substr(0, lo));
        rest.erase(0, lo);
      } else {
        out.push_back(rest.substr(0, cut));
        rest.erase(0, cut + 1);
      }
    }
    out.push_back(rest);
  }
  return out;
}

std::vector<std::string> WrapLines(const std::vector<std::string>& lines, size_t maxChars) {
  if (maxChars == 0) maxChars = 1;
  return WrapLines(lines, [maxChars](std::string_view piece) { return piece.size() <= maxChars; });
}

LONG MessageBoxIcon(ULONG flStyle) {
  switch (flStyle & MB_ICONMASK) {
    case MB_ICONQUESTION: return SPTR_ICONQUESTION;
    case MB_ICONEXCLAMATION: return SPTR_ICONWARNING;
    case MB_ICONASTERISK: return SPTR_ICONINFORMATION;
    case MB_ICONHAND: return SPTR_ICONERROR;
    default: return 0;
  }
}

}  // namespace pm

using namespace pm;

ULONG WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, ULONG idWindow, ULONG flStyle) {
  if (Anchor() == nullptr) return MBID_ERROR;
  if (hwndParent == 0) hwndParent = HWND_DESKTOP;
  MessageBoxInfo info;
  info.flStyle = flStyle;
  info.buttons = ButtonsFor(flStyle);

  // The frame comes first, so that the text is measured in the font its lines will show.
  ULONG fcf = FCF_TITLEBAR | FCF_DLGBORDER | ((flStyle & MB_MOVEABLE) != 0 ? FCF_SYSMENU : 0);
  FRAMECDATA fcd{sizeof(FRAMECDATA), fcf, 0, 0};
  HWND focusBefore = WinQueryFocus(HWND_DESKTOP);
  HWND box = WinCreateWindow(hwndParent, WC_FRAME, pszCaption != nullptr ? pszCaption : "Error", 0, 0, 0, 0, 0,
                             hwndOwner, HWND_TOP, idWindow, &fcd, nullptr);
  if (box == 0) return MBID_ERROR;
  StartDialogRecord(box, focusBefore);
  WinSetWindowPtr(box, QWL_USER, &info);
  WinSubclassWindow(box, MessageBoxProc);

  // The client area: the icon left of the text, the buttons in a row below, all with margins.
  // Lines too long for the screen are wrapped, so that the box always fits across it.
  using namespace metrics;
  const LONG iconKind = MessageBoxIcon(flStyle);
  const bool icon = iconKind != 0;
  const LONG cxScreen = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  LONG textW = 0;
  LONG lineH = 0;
  {
    MeasureScope space(box);
    const TextMetrics m = QueryTextMetrics(space.hps);
    lineH = m.Height();
    // At least 16 average characters a line, however narrow the screen.
    const LONG room = std::max(16 * m.aveWidth, cxScreen - 2 * kDialogBorder - 2 * kMargin - (icon ? kIconSize + kMargin : 0));
    const HPS hps = space.hps;
    info.lines = WrapLines(SplitLines(pszText), [hps, room](std::string_view piece) { return MeasureText(hps, piece) <= room; });
    for (const std::string& line : info.lines) textW = std::max(textW, MeasureText(hps, line));
  }
  const LONG textX = kMargin + (icon ? kIconSize + kMargin : 0);
  const LONG textH = static_cast<LONG>(info.lines.size()) * lineH;
  const auto nButtons = static_cast<LONG>(info.buttons.size());
  const LONG rowW = nButtons * kButtonWidth + (nButtons - 1) * kButtonGap;
  const LONG bodyH = std::max(textH, icon ? kIconSize : 0);
  const LONG clientW = std::max(textX + textW + kMargin, rowW + 2 * kMargin);
  const LONG clientH = kMargin + bodyH + kMargin + kButtonHeight + kMargin;

  RECTL frame{0, 0, clientW, clientH};
  WinCalcFrameRect(box, &frame, FALSE);
  const LONG cx = frame.xRight - frame.xLeft;
  const LONG cy = frame.yTop - frame.yBottom;
  const LONG ox = -frame.xLeft;  // Client origin inside the frame.
  const LONG oy = -frame.yBottom;
  // Centred on the screen; a box taller than the screen keeps its title bar on it.
  const LONG cyScreen = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  LONG y = (cyScreen - cy) / 2;
  if (y < 0) y = cyScreen - cy;
  WinSetWindowPos(box, 0, std::max<LONG>((cxScreen - cx) / 2, 0), y, cx, cy, SWP_SIZE | SWP_MOVE);

  const LONG bodyTop = oy + clientH - kMargin;
  if (icon) {
    HWND hIcon = WinCreateWindow(box, WC_STATIC, "", WS_VISIBLE | SS_ICON, ox + kMargin, bodyTop - kIconSize,
                                 kIconSize, kIconSize, box, HWND_BOTTOM, kMsgBoxIconId, nullptr, nullptr);
    WinSendMsg(hIcon, SM_SETHANDLE, MPFROMLONG(WinQuerySysPointer(HWND_DESKTOP, iconKind, FALSE)), MPVOID);
  }
  for (size_t i = 0; i < info.lines.size(); ++i) {
    WinCreateWindow(box, WC_STATIC, info.lines[i].c_str(), WS_VISIBLE | SS_TEXT | DT_LEFT | DT_TOP, ox + textX,
                    bodyTop - static_cast<LONG>(i + 1) * lineH, std::max<LONG>(textW, 1), lineH,
                    box, HWND_BOTTOM, kMsgBoxFirstLineId + static_cast<ULONG>(i), nullptr, nullptr);
  }
  LONG bx = ox + (clientW - rowW) / 2;
  for (size_t i = 0; i < info.buttons.size(); ++i) {
    // The first button is the default one and starts a group that arrows move through.
    ULONG style = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | (i == 0 ? BS_DEFAULT | WS_GROUP : 0);
    WinCreateWindow(box, WC_BUTTON, ButtonText(info.buttons[i]), style, bx, oy + kMargin, kButtonWidth, kButtonHeight,
                    box, HWND_BOTTOM, info.buttons[i], nullptr, nullptr);
    bx += kButtonWidth + kButtonGap;
  }

  ULONG result = WinProcessDlg(box);
  WinDestroyWindow(box);
  return result == DID_ERROR ? MBID_ERROR : result;
}

