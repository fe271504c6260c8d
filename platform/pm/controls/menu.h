// The menu class (WC_MENU): an action bar with pull-down submenus and cascades, each a
// menu window of its own, or a pop-up menu; keyboard menu mode, mouse tracking, item
// attributes.
#pragma once

#include <string>
#include <vector>

#include "platform/pm/core/resource_types.h"
#include "platform/pm/controls/controls_api.h"
#include "platform/pm/core/window_state.h"

namespace pm {

struct MenuItem {
  USHORT style = 0;                // MIS_* bits.
  USHORT attr = 0;                 // MIA_* bits.
  USHORT id = 0;                   // Command id (separators 0xFFFF).
  std::string text;                // With '~' before the mnemonic.
  HWND hwndSubMenu = NULLHANDLE;   // The pull-down of a MIS_SUBMENU item.
  RECTL rcl{};                     // Place in the menu window, for hit testing and paint.
};

// A separator line: never highlighted or chosen, and laid out thinner than a text item.
inline bool IsSeparator(const MenuItem& item) { return (item.style & MIS_SEPARATOR) != 0; }

// Control data of WM_CREATE for WC_MENU: the items to build, and whether the
// window is an action bar (items side by side) or a pull-down (items stacked).
struct MenuCreateData {
  const MenuItemTemplate* pItems = nullptr;
  ULONG cItems = 0;
  bool actionBar = true;
  HWND hwndBar = NULLHANDLE;  // For a pull-down: the action bar it belongs to.
};

struct MenuState : WindowState {
  static constexpr size_t npos = static_cast<size_t>(-1);
  std::vector<MenuItem> items;     // In menu order.
  bool actionBar = true;           // Items side by side along the top of the frame.
  bool popup = false;              // A pop-up menu (WinPopupMenu): stacked items, the root of its own tree.
  HWND hwndBar = NULLHANDLE;       // The action bar of this menu tree (itself for a bar).
  size_t hilite = npos;            // Highlighted item.
  size_t open = npos;              // Item whose pull-down (of a bar) or cascade (of a pull-down) shows.
  bool pressed = false;            // Button 1 went down on this menu window and is not yet released.
  // Action bar or pop-up menu only:
  bool menuMode = false;           // Menu mode: the bar has the keyboard.
  bool dropped = false;            // Left and Right open the pull-downs they reach (one was open).
  HWND hwndFocusBefore = NULLHANDLE;  // Focus to give back when menu mode ends.
};

// Lays the items out: side by side for a bar, stacked for a pull-down, each item as
// wide as its text in the menu's font (`hps`; 0 measures with the default cell) plus
// margins. Returns the size the menu needs.
POINTL LayoutMenuItems(std::vector<MenuItem>& items, bool actionBar, HPS hps = NULLHANDLE);

// Shows the menu window hwndMenu as a pop-up menu for hwndOwner with its top left corner
// at `at` (desktop coordinates, moved to stay on the screen) and puts it in menu mode:
// the keyboard goes to it, item idSelect (or with none the first item) is highlighted
// when fKeyboard. A chosen command is posted to hwndOwner; the menu hides when it ends.
bool StartPopupMenu(HWND hwndMenu, HWND hwndOwner, POINTL at, USHORT idSelect, bool fKeyboard);

MRESULT MenuProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm
