// Input and scrolling of the help view: keys, mouse, the frame's scroll bar, the Back list and
// the index's type-to-find. Painting lives in help_view_paint.cpp.
#include "platform/help/help_view.h"

#include <algorithm>
#include <cctype>

#include "platform/pm/core/key_stroke.h"

namespace pm::help {


namespace {

// ---------------------------------------------------------------------------
// Pure helpers
// ---------------------------------------------------------------------------

// A cell of the text area for a window point, lower-left origin; line -1 when the point is
// in the navigation bar or above.
struct Cell {
  LONG line;
  LONG column;
  bool navBar;
};

// Window y counts upward from the bottom, so it is first turned into a distance from the top: y =
// cy - 1 gives 0. The line may lie past the end of the page; LinkAt answers -1 for that.
Cell CellAt(const HelpViewState& s, LONG cy, LONG x, LONG y) {
  const LONG fromTop = cy - 1 - y;
  // The margin is tested before dividing because division rounds towards zero: 3 pixels left of
  // the text with 8-pixel cells would otherwise give column 0.
  const LONG column = x < kTextMargin ? -1 : (x - kTextMargin) / s.cellWidth;
  if (fromTop < kNavBarHeight) return Cell{-1, column, true};
  const LONG textY = fromTop - kNavBarHeight - kTextTopPad;
  if (textY < 0) return Cell{-1, column, false};
  return Cell{s.top + textY / s.cellHeight, column, false};
}

// The navigation item under a column of the bar, if any.
const NavEntry* NavAt(LONG column) {
  for (const NavEntry& e : kNavEntries) {
    const LONG len = static_cast<LONG>(std::char_traits<char>::length(e.text));
    if (column >= e.column && column < e.column + len) return &e;
  }
  return nullptr;
}

// Letters compare without case in the ASCII range only, as the code page's other
// characters have no agreed case.
unsigned char FoldAscii(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c; }

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  if (prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (FoldAscii(static_cast<unsigned char>(text[i])) != FoldAscii(static_cast<unsigned char>(prefix[i]))) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Layout and scrolling
// ---------------------------------------------------------------------------

// The cell of the view's font: a proportional font (when the fixed one is missing) gets its
// widest advance, so that text may spread but never overlaps. Without a presentation space
// the default cell stays.
void MeasureFont(HWND hwnd, HelpViewState& s) {
  HPS hps = WinGetPS(hwnd);
  if (hps == 0) return;
  FONTMETRICS fm{};
  if (GpiQueryFontMetrics(hps, sizeof fm, &fm)) {
    const LONG width = (fm.fsType & FM_TYPE_FIXED) != 0 ? fm.lAveCharWidth : fm.lMaxCharInc;
    // A width or height outside these bounds is ignored and the present one stays. The test for
    // zero matters because CellAt and Measure divide by the cell size.
    if (width > 0 && width <= 64) s.cellWidth = width;
    if (fm.lMaxBaselineExt > 0 && fm.lMaxBaselineExt <= 128) s.cellHeight = fm.lMaxBaselineExt;
    s.descender = std::clamp<LONG>(fm.lMaxDescender, 0, s.cellHeight / 2);
  }
  WinReleasePS(hps);
}

// Goes before LayOutPage, which wraps to the columns set here. A window too small for text still
// counts as one row and one column.
void Measure(HWND hwnd, HelpViewState& s) {
  MeasureFont(hwnd, s);
  RECTL rcl{};
  WinQueryWindowRect(hwnd, &rcl);
  s.columns = std::max<LONG>(1, (rcl.xRight - rcl.xLeft - 2 * kTextMargin) / s.cellWidth);
  s.rows = std::max<LONG>(1, (rcl.yTop - rcl.yBottom - kNavBarHeight - kTextTopPad) / s.cellHeight);
}

void LayOutPage(HelpViewState& s) {
  switch (s.page.kind) {
    case Page::Kind::kIndex:
      s.layout = LayoutIndex(*s.library, s.columns);
      break;
    case Page::Kind::kUsingHelp:
      s.layout = LayoutPanel(UsingHelpPanel(), s.columns, false);
      break;
    case Page::Kind::kPanel:
      // A page asked for from outside can name an id the library lacks; a panel saying so is then
      // shown instead.
      if (const Panel* p = s.library->Find(s.page.panel)) s.layout = LayoutPanel(*p, s.columns, s.showPanelId);
      else s.layout = LayoutPanel(MissingPanel(s.page.panel), s.columns, s.showPanelId);
      break;
  }
}

void SyncScrollBar(HWND hwnd, const HelpViewState& s) {
  HWND bar = WinWindowFromID(WinQueryWindow(hwnd, QW_PARENT), FID_VERTSCROLL);
  if (bar == 0) return;
  const LONG lines = static_cast<LONG>(s.layout.lines.size());
  // The position is the top line, so the range runs from 0 to MaxTop: 100 lines in 20 rows give 0
  // to 80 and a thumb of 20 out of 100. The range and thumb sizes are held to 32767, the largest
  // signed 16-bit value.
  WinSendMsg(bar, SBM_SETSCROLLBAR, MPFROMSHORT(static_cast<USHORT>(s.top)),
             MPFROM2SHORT(0, static_cast<USHORT>(std::min<LONG>(MaxTop(s), 0x7FFF))));
  WinSendMsg(bar, SBM_SETTHUMBSIZE,
             MPFROM2SHORT(static_cast<USHORT>(std::min<LONG>(s.rows, 0x7FFF)),
                          static_cast<USHORT>(std::min<LONG>(lines, 0x7FFF))),
             MPVOID);
}

void ScrollTo(HWND hwnd, HelpViewState& s, LONG top) {
  top = std::clamp<LONG>(top, 0, MaxTop(s));
  if (top != s.top) {
    s.top = top;
    WinInvalidateRect(hwnd, nullptr, FALSE);
  }
  // Runs even when the top stays put, because a new layout or window size changes the range and
  // the thumb.
  SyncScrollBar(hwnd, s);
}

// Marks a link and scrolls its first line into view.
void FocusLink(HWND hwnd, HelpViewState& s, int link) {
  s.focusLink = link;
  if (link >= 0) {
    const LONG line = s.layout.linkFirstLine[static_cast<size_t>(link)];
    if (line < s.top) ScrollTo(hwnd, s, line);
    else if (line >= s.top + s.rows) ScrollTo(hwnd, s, line - s.rows + 1);
  }
  WinInvalidateRect(hwnd, nullptr, FALSE);
}

void Follow(HWND hwnd, HelpViewState& s, int link) {
  if (link < 0 || static_cast<size_t>(link) >= s.layout.links.size()) return;
  // The target is copied into a new Page before ShowPage replaces the layout it is read from.
  ShowPage(hwnd, Page{Page::Kind::kPanel, s.layout.links[static_cast<size_t>(link)]}, true);
}

void GoBack(HWND hwnd, HelpViewState& s) {
  if (s.history.empty()) {
    WinAlarm(HWND_DESKTOP, WA_WARNING);
    return;
  }
  // Copied before the pop, which destroys the entry. ShowPage gets false so that the page being
  // left is not pushed back onto the list.
  const Page previous = s.history.back();
  s.history.pop_back();
  ShowPage(hwnd, previous, false);
}

void RunNav(HWND hwnd, HelpViewState& s, NavItem item) {
  switch (item) {
    case NavItem::kBack:
      GoBack(hwnd, s);
      break;
    case NavItem::kIndex:
      // Showing the page again would reset its scroll position and marked link, so a repeat does
      // nothing.
      if (s.page.kind != Page::Kind::kIndex) ShowPage(hwnd, Page{Page::Kind::kIndex, 0}, true);
      break;
    case NavItem::kUsingHelp:
      if (s.page.kind != Page::Kind::kUsingHelp) ShowPage(hwnd, Page{Page::Kind::kUsingHelp, 0}, true);
      break;
  }
}

// Type-to-find in the index: marks the first entry that starts with the letters typed so
// far; a letter that matches nothing is refused with a beep.
void FindInIndex(HWND hwnd, HelpViewState& s, char c) {
  // Tried on a copy, so a refused letter leaves the search as it was: after pr, an x without a
  // match keeps pr.
  std::string wanted = s.find + c;
  const auto& index = s.library->index();
  for (size_t i = 0; i < index.size(); ++i) {
    if (StartsWithIgnoringCase(index[i].term, wanted)) {
      s.find = std::move(wanted);
      // Entry i is link i, as LayoutIndex adds one link per entry in index order.
      FocusLink(hwnd, s, static_cast<int>(i));
      return;
    }
  }
  WinAlarm(HWND_DESKTOP, WA_WARNING);
}

// ---------------------------------------------------------------------------
// Input handlers
// ---------------------------------------------------------------------------

MRESULT HelpViewOnCreate(HWND hwnd) {
  // TRUE from WM_CREATE makes the window creation fail, so no view runs without its state.
  if (!SetWindowState(hwnd, std::make_unique<HelpViewState>())) return MRFROMLONG(TRUE);
  WinSetPresParam(hwnd, PP_FONTNAMESIZE, sizeof kHelpFont, const_cast<char*>(kHelpFont));
  return MRFROMLONG(FALSE);
}

MRESULT HelpViewOnSize(HWND hwnd, HelpViewState& s) {
  Measure(hwnd, s);
  if (s.library != nullptr) LayOutPage(s);
  s.focusLink = std::min<int>(s.focusLink, static_cast<int>(s.layout.links.size()) - 1);
  // A wider window can wrap the text into fewer lines, leaving the old top past the new MaxTop;
  // ScrollTo pulls it back.
  ScrollTo(hwnd, s, s.top);
  WinInvalidateRect(hwnd, nullptr, FALSE);
  return nullptr;
}

MRESULT HelpViewOnChar(HWND hwnd, HelpViewState& s, MPARAM mp1, MPARAM mp2) {
  const KeyStroke k = DecodeKey(mp1, mp2);
  if (k.up()) return MRFROMLONG(FALSE);
  const int links = static_cast<int>(s.layout.links.size());
  const bool index = s.page.kind == Page::Kind::kIndex;
  switch (k.key()) {
    case VK_UP:
      // With no mark yet, focusLink is -1 and both arrows land on entry 0. Clearing the search
      // makes the next letter start a new one.
      if (index && links > 0) FocusLink(hwnd, s, std::max(0, s.focusLink - 1));
      else ScrollTo(hwnd, s, s.top - 1);
      s.find.clear();
      return MRFROMLONG(TRUE);
    case VK_DOWN:
      if (index && links > 0) FocusLink(hwnd, s, std::min(links - 1, s.focusLink + 1));
      else ScrollTo(hwnd, s, s.top + 1);
      s.find.clear();
      return MRFROMLONG(TRUE);
    case VK_PAGEUP: ScrollTo(hwnd, s, s.top - s.rows); return MRFROMLONG(TRUE);
    case VK_PAGEDOWN: ScrollTo(hwnd, s, s.top + s.rows); return MRFROMLONG(TRUE);
    case VK_HOME: ScrollTo(hwnd, s, 0); return MRFROMLONG(TRUE);
    case VK_END: ScrollTo(hwnd, s, MaxTop(s)); return MRFROMLONG(TRUE);
    case VK_TAB:
    case VK_BACKTAB: {
      if (links == 0) return MRFROMLONG(TRUE);
      const bool back = k.key() == VK_BACKTAB || k.shift();
      // Adding links - 1 steps back without a negative remainder: with 5 links, back from 0 is 4 %
      // 5 = 4, and forward from 4 is 5 % 5 = 0.
      int next = s.focusLink < 0 ? (back ? links - 1 : 0) : (s.focusLink + (back ? links - 1 : 1)) % links;
      s.find.clear();
      FocusLink(hwnd, s, next);
      return MRFROMLONG(TRUE);
    }
    case VK_ENTER:
    case VK_NEWLINE:
      Follow(hwnd, s, s.focusLink);
      return MRFROMLONG(TRUE);
    case VK_BACKSPACE:
      // In the index, typed letters are removed first while the mark stays where it is; Back runs
      // once none are left.
      if (index && !s.find.empty()) s.find.pop_back();
      else GoBack(hwnd, s);
      return MRFROMLONG(TRUE);
    case VK_ESC:
      // HelpViewOnClose has destroyed the window by the time this returns, so s must not be
      // touched afterwards.
      WinSendMsg(hwnd, WM_CLOSE, MPVOID, MPVOID);
      return MRFROMLONG(TRUE);
    default:
      break;
  }
  const USHORT ch = k.chr();
  // Code 9 is the ASCII control character for Ctrl+I; a key reported as VK_TAB was already taken
  // by the switch above.
  if (k.ctrl() && (ch == 'i' || ch == 'I' || ch == 9)) {
    RunNav(hwnd, s, NavItem::kIndex);
    return MRFROMLONG(TRUE);
  }
  if (index && ch >= 0x20 && !k.ctrl() && !k.alt()) {
    FindInIndex(hwnd, s, static_cast<char>(ch));
    return MRFROMLONG(TRUE);
  }
  return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
}

MRESULT HelpViewOnButton1Down(HWND hwnd, HelpViewState& s, MPARAM mp1) {
  WinSetFocus(HWND_DESKTOP, hwnd);
  RECTL rcl{};
  WinQueryWindowRect(hwnd, &rcl);
  // The coordinates are signed 16-bit values; without the cast, -1 would be read as 65535. The
  // window's own rectangle starts at 0, so yTop is its height.
  const Cell cell = CellAt(s, rcl.yTop, static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1)));
  if (cell.navBar) {
    if (const NavEntry* e = NavAt(cell.column)) RunNav(hwnd, s, e->item);
    return MRFROMLONG(TRUE);
  }
  const int link = LinkAt(s.layout, cell.line, cell.column);
  if (link >= 0) {
    s.focusLink = link;
    Follow(hwnd, s, link);
  }
  return MRFROMLONG(TRUE);
}

// Over a link or a navigation item the pointer becomes a hand.
MRESULT HelpViewOnMouseMove(HWND hwnd, HelpViewState& s, MPARAM mp1) {
  RECTL rcl{};
  WinQueryWindowRect(hwnd, &rcl);
  const Cell cell = CellAt(s, rcl.yTop, static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1)));
  const int link = cell.navBar ? -1 : LinkAt(s.layout, cell.line, cell.column);
  const bool hand = link >= 0 || (cell.navBar && NavAt(cell.column) != nullptr);
  s.hoverLink = link;
  WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, hand ? SPTR_HAND : SPTR_ARROW, FALSE));
  return MRFROMLONG(TRUE);
}

MRESULT HelpViewOnVScroll(HWND hwnd, HelpViewState& s, MPARAM mp2) {
  switch (SHORT2FROMMP(mp2)) {
    case SB_LINEUP: ScrollTo(hwnd, s, s.top - 1); break;
    case SB_LINEDOWN: ScrollTo(hwnd, s, s.top + 1); break;
    case SB_PAGEUP: ScrollTo(hwnd, s, s.top - s.rows); break;
    case SB_PAGEDOWN: ScrollTo(hwnd, s, s.top + s.rows); break;
    case SB_SLIDERTRACK:
    // The slider position is a line number, as SyncScrollBar gives the bar the range 0 to MaxTop.
    case SB_SLIDERPOSITION: ScrollTo(hwnd, s, static_cast<SHORT>(SHORT1FROMMP(mp2))); break;
    default: break;
  }
  return nullptr;
}

// Closing the view (Esc, or the frame's close command handed to its client) closes the
// whole help window; it never ends the program's message loop.
MRESULT HelpViewOnClose(HWND hwnd) {
  WinDestroyWindow(WinQueryWindow(hwnd, QW_PARENT));
  return nullptr;
}

MRESULT HelpViewProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // Handled before the lookup because this message creates the state; messages that find no state
  // take the default path.
  if (msg == WM_CREATE) return HelpViewOnCreate(hwnd);
  HelpViewState* s = StateOf<HelpViewState>(hwnd);
  if (s == nullptr) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_SIZE:
      return HelpViewOnSize(hwnd, *s);
    case WM_PAINT:
      PaintHelpView(hwnd, *s);
      return nullptr;
    case WM_CHAR:
      return HelpViewOnChar(hwnd, *s, mp1, mp2);
    case WM_BUTTON1DOWN:
      return HelpViewOnButton1Down(hwnd, *s, mp1);
    case WM_MOUSEMOVE:
      return HelpViewOnMouseMove(hwnd, *s, mp1);
    case WM_VSCROLL:
      return HelpViewOnVScroll(hwnd, *s, mp2);
    // Not left to the default procedure, which answers WM_CLOSE by posting WM_QUIT.
    case WM_CLOSE:
      return HelpViewOnClose(hwnd);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace

// The class is registered without CS_SIZEREDRAW, which is why the size handler invalidates the
// window itself.
void RegisterHelpViewClass(HAB hab) { WinRegisterClass(hab, kHelpViewClass, HelpViewProc, 0, 0); }

void AttachLibrary(HWND hwndView, const HelpLibrary* library, bool showPanelId) {
  HelpViewState* s = StateOf<HelpViewState>(hwndView);
  if (s == nullptr) return;
  // The view borrows the library and does not free it, so the library must outlive its use here.
  s->library = library;
  s->showPanelId = showPanelId;
  Measure(hwndView, *s);
  LayOutPage(*s);
}

void ShowPage(HWND hwndView, const Page& page, bool remember) {
  HelpViewState* s = StateOf<HelpViewState>(hwndView);
  if (s == nullptr || s->library == nullptr) return;
  // Runs while s->page is still the page being left. Asking for the present page again adds no
  // entry, though it scrolls back to the top.
  if (remember && !(page == s->page)) {
    if (s->history.size() >= kMaxHistory) s->history.erase(s->history.begin());
    s->history.push_back(s->page);
  }
  s->page = page;
  s->find.clear();
  // Both marks are indexes into the old layout and would point at unrelated links in the new one.
  s->focusLink = -1;
  s->hoverLink = -1;
  s->top = 0;
  // The order matters: rows and columns first, then the lines, then the scroll bar, whose range
  // comes from both.
  Measure(hwndView, *s);
  LayOutPage(*s);
  SyncScrollBar(hwndView, *s);
  WinInvalidateRect(hwndView, nullptr, FALSE);
}

// A page shorter than the window gives 0 and cannot scroll; 50 lines in 20 rows give 30, so the
// last row shows the last line.
LONG MaxTop(const HelpViewState& s) { return std::max<LONG>(0, static_cast<LONG>(s.layout.lines.size()) - s.rows); }

}  // namespace pm::help
