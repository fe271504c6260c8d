// The combo box class (WC_COMBOBOX): an entry field (CBID_EDIT) over a list box (CBID_LIST).
// Simple combos always show the list; drop-down combos show it on request.
#pragma once

#include <string>

#include "platform/pm/controls/controls_api.h"
#include "platform/pm/core/window_state.h"

namespace pm {

struct ComboBoxState : WindowState {
  ULONG kind = CBS_SIMPLE;       // CBS_SIMPLE, CBS_DROPDOWN or CBS_DROPDOWNLIST.
  HWND hwndEntry = NULLHANDLE;   // Child entry field; read-only for CBS_DROPDOWNLIST.
  HWND hwndList = NULLHANDLE;    // Child list box, hidden while a drop-down list is closed.
  PFNWP entryProc = nullptr;     // The entry field's procedure under the combo's subclass.
  bool listShowing = false;      // The list is visible (always for CBS_SIMPLE).
  std::string text;              // The combo's window text as last stored; mirrors the entry field.
  bool storingText = false;      // Our own WinSetWindowText on the combo is running: no notice.

  bool DropsDown() const { return kind != CBS_SIMPLE; }
};

// Height of the entry field row at the top of a combo box: one line of its font and a frame
// of two pixels above and below. A drop-down combo's button is a square of this size.
LONG ComboEntryRowHeight(HWND hwnd);

MRESULT ComboBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm
