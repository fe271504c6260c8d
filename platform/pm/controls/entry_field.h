// The entry field class (WC_ENTRYFIELD): one line of editable code page 437 text with a
// cursor, a selection, a text limit, insert and overwrite modes and automatic scrolling.
#pragma once

#include <cstddef>
#include <string>

#include "platform/pm/controls/controls_api.h"
#include "platform/pm/core/window_state.h"

namespace pm {

// The text limit of a new entry field, until EM_SETTEXTLIMIT changes it.
inline constexpr size_t kDefaultEntryTextLimit = 32;

struct EntryFieldState : WindowState {
  std::string text;                        // The content; never longer than `limit`.
  size_t limit = kDefaultEntryTextLimit;   // Most characters the content may hold.
  size_t anchor = 0;                       // Fixed end of the selection (where it started).
  size_t cursor = 0;                       // Insertion point and moving end of the selection.
  size_t firstVisible = 0;                 // Offset of the character shown at the left edge.
  bool insertMode = true;                  // Typing inserts; false: it overwrites.
  bool readOnly = false;                   // ES_READONLY: the user may select but not edit.
  bool autoScroll = false;                 // ES_AUTOSCROLL: the view follows the cursor.
  LONG margin = 0;                         // Pixels between the window edge and the text.
  bool changed = false;                    // Edited by the user since the last EM_QUERYCHANGED.
  bool hasFocus = false;                   // Shows the cursor; paint draws it when set.
  bool caretOn = false;                    // Blink phase: with the focus, the caret is drawn now.
  bool selecting = false;                  // Button 1 went down inside and is not yet released.
  bool storingText = false;                // Our own WinSetWindowText is running: no notice.

  // The selection as [first, last); empty when anchor == cursor.
  size_t SelFirst() const { return anchor < cursor ? anchor : cursor; }
  size_t SelLast() const { return anchor < cursor ? cursor : anchor; }
  bool HasSelection() const { return anchor != cursor; }
};

// Pure editing helpers, usable without a window.
// The start of the word left of `pos` (spaces before it are skipped first).
size_t WordLeft(const std::string& text, size_t pos);
// The start of the word after the one at `pos` (the rest of the word and the spaces after it are skipped).
size_t WordRight(const std::string& text, size_t pos);
// The first visible character that keeps `cursor` inside a view `columns` characters wide.
size_t ScrollToShow(size_t firstVisible, size_t cursor, size_t columns);

MRESULT EntryFieldProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm
