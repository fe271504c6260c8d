// The help window's client: shows one page (a panel, the index or help on using help) with a
// navigation bar, scrolls it, and follows links by mouse and keyboard.
#pragma once

#include <string>
#include <vector>

#include "platform/help/help_layout.h"
#include "platform/pm/core/window_state.h"
#include "platform/pm/pm_api.h"

namespace pm::help {

inline constexpr char kHelpViewClass[] = "PmHelpView";

// The view's font: fixed pitch, so that text laid out in cells lines up.
inline constexpr char kHelpFont[] = "10.Courier";

// Geometry of the client, in pixels: the navigation bar on top, then text lines of one cell.
inline constexpr LONG kNavBarHeight = 20;
inline constexpr LONG kTextMargin = 8;
inline constexpr LONG kTextTopPad = 4;

// What the view shows.
struct Page {
  enum class Kind { kPanel, kIndex, kUsingHelp };
  Kind kind = Kind::kUsingHelp;
  USHORT panel = 0;  // Panel id for kPanel.
  bool operator==(const Page&) const = default;
};

// The navigation bar's three commands, left to right.
enum class NavItem { kBack, kIndex, kUsingHelp };
struct NavEntry {
  NavItem item;
  const char* text;
  LONG column;  // First cell of the text.
};
inline constexpr NavEntry kNavEntries[] = {
    {NavItem::kBack, "Back", 1}, {NavItem::kIndex, "Index", 7}, {NavItem::kUsingHelp, "Using help", 14}};

struct HelpViewState : WindowState {
  const HelpLibrary* library = nullptr;  // The instance's library; outlives the view.
  bool showPanelId = false;              // Titles read "id: title".
  Page page;                             // Page shown.
  std::vector<Page> history;             // Pages to go back to, newest last (bounded).
  PageLayout layout;                     // `page` laid out for `columns`.
  LONG cellWidth = 8;                    // Advance of one character in the view's font.
  LONG cellHeight = 16;                  // Height of one text line.
  LONG descender = 4;                    // Baseline above the bottom of a line.
  LONG columns = 0;                      // Text cells that fit across.
  LONG rows = 0;                         // Text lines that fit down (at least 1).
  LONG top = 0;                          // First layout line shown.
  int focusLink = -1;                    // Link marked for Enter, -1 for none.
  int hoverLink = -1;                    // Link under the mouse (hand pointer), -1 for none.
  std::string find;                      // Letters typed in the index so far.
};

inline constexpr size_t kMaxHistory = 100;

// Registers the view class for the running anchor block.
void RegisterHelpViewClass(HAB hab);

// Gives a new view its library (once, right after creation).
void AttachLibrary(HWND hwndView, const HelpLibrary* library, bool showPanelId);

// Shows a page; with `remember` the page shown before goes on the Back list.
void ShowPage(HWND hwndView, const Page& page, bool remember);

// The largest `top` for the layout and window size.
LONG MaxTop(const HelpViewState& s);

// Draws the view (WM_PAINT). Kept apart from the input handling.
void PaintHelpView(HWND hwnd, const HelpViewState& s);

}  // namespace pm::help
