// The Go to dialog's procedure: tells the range in its label, checks the number on OK
// and says in the dialog what is wrong with it; a good number moves the list and closes.
#include "browser/window/goto_dlg.h"

#include <cinttypes>
#include <cstdio>
#include <string>

#include "browser/find_job.h"
#include "browser/goto_number.h"
#include "browser/window/list_entries.h"
#include "platform/help/help_api.h"
#include "res/ids.h"

namespace {

constexpr USHORT kCchNumberMax = 40;

// What the dialog goes by, read from the list before it opens.
struct GoToContext {
  PAPPDATA pApp;        // The application record (help instance).
  HWND hwndList;        // The main dialog's list box.
  ListingForm form;     // The listing's form.
  size_t cLines;        // Listed lines.
  size_t cbLastRow;     // Record mode: bytes in the last row.
};

GoToContext* ContextOf(HWND hwnd) { return static_cast<GoToContext*>(WinQueryWindowPtr(hwnd, QWL_USER)); }

// Takes the text of the one entry it is shown.
class LastEntry final : public EntryVisitor {
 public:
  bool Entry(size_t, std::string_view text) override {
    cbText = LineTextOf(text).size();
    return false;
  }
  size_t cbText = 0;
};

std::string LabelFor(const GoToContext& c) {
  if (c.cLines == 0) return "Line number or offset (the list is empty):";
  if (!c.form.fRecord) return "Line number (1 to " + GroupDigits(c.cLines) + "):";
  const uint64_t last = static_cast<uint64_t>(c.cLines - 1) * CB_LISTING_RECORD + c.cbLastRow - 1;
  char sz[96];
  std::snprintf(sz, sizeof sz, "Byte offset (0 to 0x%" PRIX64 "), decimal or 0x hex:", last);
  return sz;
}

// Moves the cursor to the target line as a search hit does: with its hex rows in view,
// and with Hex off as the one selected entry.
void GoTo(const GoToContext& c, const GoToTarget& target) {
  if (!c.form.fHex) {
    WinSendMsg(c.hwndList, LM_SELECTITEM, MPFROMLONG(static_cast<ULONG>(LIT_NONE)), MPFROMLONG(FALSE));
    WinSendMsg(c.hwndList, LM_SELECTITEM, MPFROMLONG(static_cast<ULONG>(target.entry)), MPFROMLONG(TRUE));
  }
  WinSendMsg(c.hwndList, LM_SETCURSORITEM, MPFROMLONG(static_cast<ULONG>(target.entry)),
             MPFROMLONG(static_cast<ULONG>(EntriesPerLine(c.form))));
}

void GotoDlgOnOk(HWND hwnd, const GoToContext& c) {
  char sz[kCchNumberMax + 1] = "";
  WinQueryDlgItemText(hwnd, IDC_GOTO_NUMBER, sizeof sz, sz);
  const GoToNumber number = ParseGoToNumber(sz, c.form.fRecord);
  if (!number.ok) {
    WinSetDlgItemText(hwnd, IDC_GOTO_STATUS, number.message.c_str());
    return;
  }
  const GoToTarget target = ResolveGoTo(c.form, c.cLines, c.cbLastRow, number.value);
  if (!target.ok) {
    WinSetDlgItemText(hwnd, IDC_GOTO_STATUS, target.message.c_str());
    return;
  }
  GoTo(c, target);
  WinDismissDlg(hwnd, DID_OK);
}

MRESULT GotoDlgOnInitDlg(HWND hwnd, MPARAM mp2) {
  auto* c = static_cast<GoToContext*>(PVOIDFROMMP(mp2));
  WinSetWindowPtr(hwnd, QWL_USER, c);
  WinAssociateHelpInstance(c->pApp->hwndHelp, hwnd);
  WinSetDlgItemText(hwnd, IDC_GOTO_LABEL, LabelFor(*c).c_str());
  WinSendDlgItemMsg(hwnd, IDC_GOTO_NUMBER, EM_SETTEXTLIMIT, MPFROMSHORT(kCchNumberMax), MPVOID);
  WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, IDC_GOTO_NUMBER));
  return MRFROMLONG(TRUE);
}

MRESULT GoToDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_INITDLG) return GotoDlgOnInitDlg(hwnd, mp2);
  GoToContext* c = ContextOf(hwnd);
  if (c == nullptr) return WinDefDlgProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_COMMAND:
      switch (SHORT1FROMMP(mp1)) {
        case IDC_GOTO_OK:
          GotoDlgOnOk(hwnd, *c);
          break;
        case IDC_GOTO_CANCEL:
        case DID_CANCEL:
          WinDismissDlg(hwnd, DID_CANCEL);
          break;
        default:
          break;
      }
      return 0;
    case WM_HELP:
      // F1 and the Help button: this dialog's own panel.
      WinSendMsg(c->pApp->hwndHelp, HM_DISPLAY_HELP, MPFROMLONG(IDP_GOTO), MPFROMLONG(HM_RESOURCEID));
      return 0;
    case WM_DESTROY:
      WinAssociateHelpInstance(NULLHANDLE, hwnd);
      WinSetWindowPtr(hwnd, QWL_USER, nullptr);
      return WinDefDlgProc(hwnd, msg, mp1, mp2);
    default:
      return WinDefDlgProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace

void ShowGoToDlg(HWND hwndMain, PAPPDATA pApp) {
  GoToContext c{pApp, WinWindowFromID(hwndMain, IDC_LIST), ListedForm(pApp), 0, 0};
  ListBoxEntries entries(c.hwndList);
  c.cLines = ListedLines(c.form, entries.Count());
  if (c.cLines > 0) {
    LastEntry last;
    entries.Walk((c.cLines - 1) * EntriesPerLine(c.form), 1, 1, last);
    c.cbLastRow = last.cbText;
    // A row never lists zero bytes; a damaged last entry counts as one.
    if (c.cbLastRow == 0) c.cbLastRow = 1;
  }
  WinDlgBox(HWND_DESKTOP, WinQueryWindow(hwndMain, QW_PARENT), GoToDlgProc, NULLHANDLE, IDD_GOTO, &c);
}
