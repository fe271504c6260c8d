// What the dialog floor keeps per anchor block: a record for each window loaded or run as a
// dialog (its dismissal, the focus to give back) and the modal loops in progress.
#pragma once

#include "platform/pm/core/core_api.h"

namespace pm {

// What the window system keeps for a window loaded as a dialog (or run or dismissed as one).
struct DialogRecord {
  ULONG result = 0;          // Value given to WinDismissDlg.
  bool dismissed = false;    // WinDismissDlg was called.
  HWND hwndFocusBefore = 0;  // Focus when the dialog was loaded, given back after a modal run.
};

// Starts a fresh record for a live window just loaded as a dialog (WinLoadDlg, WinMessageBox)
// while `focusBefore` had the focus. Does nothing for a dead handle or outside the anchor block.
void StartDialogRecord(HWND hwnd, HWND focusBefore);

// The record of a live window, made empty for a window run or dismissed as a dialog without
// having been loaded as one; null for a dead handle or outside the anchor block. The record
// dies with the window, so the pointer must not be kept across a message.
DialogRecord* DialogRecordFor(HWND hwnd);

// The record kept for a handle, without making one: null when there is none. A window that
// left the table has none.
const DialogRecord* FindDialogRecord(HWND hwnd);

// A modal loop of WinProcessDlg, entered for the object's life (innermost last): while it is
// entered, WinDismissDlg of its window ends it and a host focus on a disabled owner activates
// its window. Outside the anchor block it is entered nowhere and is never ended.
class ModalLoop {
 public:
  explicit ModalLoop(HWND hwnd);
  ~ModalLoop();
  ModalLoop(const ModalLoop&) = delete;
  ModalLoop& operator=(const ModalLoop&) = delete;

  HWND hwnd() const { return hwnd_; }
  // WinDismissDlg ended the loop.
  bool done() const { return done_; }
  // The dismissing value; meaningful only once done().
  ULONG result() const { return result_; }
  // Ends the loop with a value, unless it has ended already.
  void End(ULONG result);

 private:
  HWND hwnd_;         // The dialog the loop runs.
  ULONG result_ = 0;  // The dismissing value.
  bool done_ = false;
};

// Ends every modal loop running `hwnd` with `result`.
void EndModalLoopsOf(HWND hwnd, ULONG result);

}  // namespace pm
