// Dialogs from templates: WinLoadDlg (dialog units to pixels, presentation parameters,
// WM_INITDLG, initial focus), the modal loop of WinProcessDlg, WinDismissDlg, item helpers.
#include <cstring>
#include <vector>

#include "platform/pm/dialogs/dialog_keys.h"
#include "platform/pm/dialogs/dialog_records.h"
#include "platform/pm/frame/frame.h"
#include "platform/pm/core/metrics.h"
#include "platform/pm/core/resource_types.h"
#include "platform/pm/core/window_internal.h"
#include "platform/pm/core/window_table.h"

namespace pm {

namespace {

// A PRESPARAMS block for WinCreateWindow from a template's parameters: colours as 4-byte
// values, strings with their terminator.
class PresParamBlock {
 public:
  PresParamBlock(const PresParamTemplate* params, ULONG count) {
    bytes_.resize(sizeof(ULONG));
    for (ULONG i = 0; i < count; ++i) {
      const PresParamTemplate& p = params[i];
      std::vector<BYTE> value;
      if (p.pszValue != nullptr) {
        value.assign(p.pszValue, p.pszValue + std::strlen(p.pszValue) + 1);
      } else {
        value.resize(sizeof(ULONG));
        std::memcpy(value.data(), &p.ulValue, sizeof(ULONG));
      }
      Append(p.id);
      Append(static_cast<ULONG>(value.size()));
      bytes_.insert(bytes_.end(), value.begin(), value.end());
    }
    ULONG cb = static_cast<ULONG>(bytes_.size() - sizeof(ULONG));
    std::memcpy(bytes_.data(), &cb, sizeof cb);
  }
  PVOID get() { return bytes_.size() > sizeof(ULONG) ? bytes_.data() : nullptr; }

 private:
  void Append(ULONG v) {
    const auto* b = reinterpret_cast<const BYTE*>(&v);
    bytes_.insert(bytes_.end(), b, b + sizeof v);
  }
  std::vector<BYTE> bytes_;
};

HWND CreateItem(HWND parent, HWND owner, const DlgItemTemplate& item, ULONG style, PVOID ctlData, HWND behind) {
  PresParamBlock pp(item.pPresParams, item.cPresParams);
  return WinCreateWindow(parent, item.pszClass, item.pszText, style, metrics::DialogUnitsToPixelsX(item.x),
                         metrics::DialogUnitsToPixelsY(item.y), metrics::DialogUnitsToPixelsX(item.cx),
                         metrics::DialogUnitsToPixelsY(item.cy), owner, behind, item.id, ctlData, pp.get());
}

// The windows a modal loop takes input away from: the owner and the top-level window that
// holds it. Only those that were enabled are disabled, so only those are enabled again.
std::vector<HWND> DisableOwners(HWND hwndDlg) {
  std::vector<HWND> disabled;
  HWND owner = WinQueryWindow(hwndDlg, QW_OWNER);
  if (owner == 0 || owner == HWND_DESKTOP) return disabled;
  for (HWND h : {owner, TopLevelOf(owner)}) {
    if (h == 0 || h == hwndDlg || IsSelfOrAncestor(h, hwndDlg)) continue;
    if (WinIsWindowEnabled(h) && WinEnableWindow(h, FALSE)) disabled.push_back(h);
  }
  return disabled;
}

}  // namespace

HWND InitialFocus(HWND hwndDlg) {
  // The default push button when there is one, so that Enter presses it; otherwise the first
  // control with a tab stop, in template order.
  HWND firstTab = 0;
  for (HWND h = WinQueryWindow(hwndDlg, QW_TOP); h != 0; h = WinQueryWindow(h, QW_NEXT)) {
    if (!CanTakeFocus(h)) continue;
    if (IsPushButton(h) && (WinQueryWindowULong(h, QWL_STYLE) & BS_DEFAULT) != 0) return h;
    if (firstTab == 0 && (WinQueryWindowULong(h, QWL_STYLE) & WS_TABSTOP) != 0) firstTab = h;
  }
  return firstTab;
}

}  // namespace pm

using namespace pm;

HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg, PVOID pCreateParams) {
  const DlgTemplate* t = PmFindDlgTemplate(hmod, idDlg);
  if (t == nullptr || Anchor() == nullptr) return 0;
  const DlgItemTemplate& d = t->dialog;
  HWND focusBefore = WinQueryFocus(HWND_DESKTOP);
  // The dialog is made hidden and shown after WM_INITDLG when its template asks for it.
  // A frame dialog gets its frame controls, icon and accelerators from the creation flags.
  FRAMECDATA fcd{sizeof(FRAMECDATA), d.flCreateFlags, static_cast<USHORT>(hmod), static_cast<USHORT>(d.id)};
  bool isFrame = d.pszClass != nullptr && std::strcmp(d.pszClass, WC_FRAME) == 0;
  // A dialog on the desktop comes above the windows already there, its owner among them;
  // controls are made in template order at the bottom, so that z-order is tab order.
  const HWND behind = hwndParent == HWND_DESKTOP ? HWND_TOP : HWND_BOTTOM;
  HWND hwnd = CreateItem(hwndParent, hwndOwner, d, d.flStyle & ~WS_VISIBLE, isFrame ? &fcd : nullptr, behind);
  if (hwnd == 0) return 0;
  StartDialogRecord(hwnd, focusBefore);
  Find(hwnd)->proc = pfnDlgProc != nullptr ? pfnDlgProc : WinDefDlgProc;
  for (ULONG i = 0; i < t->cItems; ++i) {
    const DlgItemTemplate& item = t->pItems[i];
    CreateItem(hwnd, hwnd, item, item.flStyle, nullptr, HWND_BOTTOM);
  }
  MRESULT focusSet = WinSendMsg(hwnd, WM_INITDLG, MPVOID, pCreateParams);
  if (Find(hwnd) == nullptr) return 0;
  // A procedure that returns FALSE leaves the focus to the dialog.
  if (focusSet == nullptr) {
    HWND focus = InitialFocus(hwnd);
    WinSetFocus(HWND_DESKTOP, focus != 0 ? focus : hwnd);
  }
  if ((d.flStyle & WS_VISIBLE) != 0) WinShowWindow(hwnd, TRUE);
  return Find(hwnd) != nullptr ? hwnd : 0;
}

ULONG WinProcessDlg(HWND hwndDlg) {
  AnchorBlock* ab = Anchor();
  const DialogRecord* record = DialogRecordFor(hwndDlg);
  if (ab == nullptr || record == nullptr) return DID_ERROR;
  if (record->dismissed) return record->result;
  // The record may die with the window inside the loop; only this copy is read afterwards.
  const HWND focusBefore = record->hwndFocusBefore;

  std::vector<HWND> disabled = DisableOwners(hwndDlg);
  // Dialogs are made at the bottom of their parent's windows; a modal one must stand above
  // the windows it blocks, or the user could neither see nor click it.
  WinSetWindowPos(hwndDlg, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER);
  WinShowWindow(hwndDlg, TRUE);
  WinSetActiveWindow(HWND_DESKTOP, hwndDlg);
  HWND current = WinQueryFocus(HWND_DESKTOP);
  if (current == hwndDlg || !IsSelfOrAncestor(hwndDlg, current)) {
    HWND focus = InitialFocus(hwndDlg);
    WinSetFocus(HWND_DESKTOP, focus != 0 ? focus : hwndDlg);
  }

  ULONG result = DID_ERROR;
  {
    ModalLoop loop(hwndDlg);
    if (ab->display) ab->display->ModalLoopStarting(hwndDlg);
    QMSG q{};
    while (!loop.done() && Find(hwndDlg) != nullptr) {
      ab->inputExhausted = false;
      if (!WinGetMsg(ab->hab, &q, 0, 0, 0)) {
        // A posted WM_QUIT ends this loop and is posted again for the loop outside it. Input
        // that ran dry ends the loop too; the outer loop then finds it dry by itself.
        if (!ab->inputExhausted) WinPostMsg(0, WM_QUIT, q.mp1, q.mp2);
        break;
      }
      WinDispatchMsg(ab->hab, &q);
    }
    if (loop.done()) result = loop.result();
  }

  for (HWND h : disabled) WinEnableWindow(h, TRUE);
  HWND focus = WinQueryFocus(HWND_DESKTOP);
  if (focus == 0 || IsSelfOrAncestor(hwndDlg, focus) || Find(hwndDlg) == nullptr) {
    HWND back = Find(focusBefore) != nullptr ? focusBefore : WinQueryWindow(hwndDlg, QW_OWNER);
    if (Find(back) != nullptr && back != HWND_DESKTOP) WinSetFocus(HWND_DESKTOP, back);
  }
  return result;
}

ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg, PVOID pCreateParams) {
  HWND hwnd = WinLoadDlg(hwndParent, hwndOwner, pfnDlgProc, hmod, idDlg, pCreateParams);
  if (hwnd == 0) return DID_ERROR;
  ULONG result = WinProcessDlg(hwnd);
  WinDestroyWindow(hwnd);
  return result;
}

BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult) {
  DialogRecord* record = DialogRecordFor(hwndDlg);
  if (record == nullptr) return FALSE;
  record->dismissed = true;
  record->result = usResult;
  EndModalLoopsOf(hwndDlg, usResult);
  // A dismissed dialog is hidden; it lives on until it is destroyed.
  WinShowWindow(hwndDlg, FALSE);
  return TRUE;
}

ULONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG lMaxText, PSZ pszText) {
  HWND item = WinWindowFromID(hwndDlg, idItem);
  if (item == 0) {
    if (pszText != nullptr && lMaxText > 0) pszText[0] = '\0';
    return 0;
  }
  return static_cast<ULONG>(WinQueryWindowText(item, lMaxText, pszText));
}

BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText) {
  HWND item = WinWindowFromID(hwndDlg, idItem);
  return item != 0 ? WinSetWindowText(item, pszText) : FALSE;
}

MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return WinSendMsg(WinWindowFromID(hwndDlg, idItem), msg, mp1, mp2);
}
