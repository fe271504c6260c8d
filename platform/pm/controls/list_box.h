// The list box class (WC_LISTBOX): items from the item store, single or multiple
// selection, a keyboard cursor, vertical and optional horizontal scrolling.
#pragma once

#include "platform/pm/controls/list_box_items.h"
#include "platform/pm/controls/controls_api.h"
#include "platform/pm/core/window_state.h"

namespace pm {

struct ListBoxState : WindowState {
  ListBoxItems items;                       // Texts and selection flags.
  bool multiple = false;                    // LS_MULTIPLESEL: clicks and Space toggle items.
  bool horzScroll = false;                  // LS_HORZSCROLL: a horizontal scroll bar and position.
  size_t top = 0;                           // First visible item.
  size_t cursor = ListBoxItems::npos;       // Item with the keyboard cursor, npos for none.
  size_t selected = ListBoxItems::npos;     // The selected item in single selection, npos for none.
  LONG xScroll = 0;                         // Horizontal scroll position in pixels.
  HWND hwndVScroll = NULLHANDLE;            // Child scroll bars, owned by the list box.
  HWND hwndHScroll = NULLHANDLE;
  bool dirty = false;                       // Invalidated since the last paint; later changes need no new notice.
  bool scrollBarsStale = false;             // Ranges of the scroll bars lag behind the items.
  bool barsPending = false;                 // One pixel invalidated so that a paint brings the bars up to date.
  bool viewEndKnown = false;                // viewEnd holds for the present top, size and font.
  size_t viewEnd = 0;                       // First item below the view (a part row counts as in view).
  // Measured from the list box's font when first needed, again after a font change:
  LONG itemHeight = 0;                      // Pixels per item (0: not measured yet).
  LONG charWidth = 0;                       // Widest advance, for the horizontal extent of texts.
  LONG ascent = 0;                          // Row top to the text's baseline.
  size_t rowsPainted = 0;                   // Items the last paint drew: the visible rows, whatever the count.
};

// Height of one item of a list box: one line of its font (PP_FONTNAMESIZE, inherited,
// else the system default).
LONG ListBoxItemHeight(HWND hwnd);

MRESULT ListBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm
