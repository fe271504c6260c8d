// Layout of a help page in character cells: running text wrapped at word boundaries to a
// width, bullets indented, verbatim lines cut, links numbered for focus and hit testing.
#pragma once

#include <string>
#include <vector>

#include "platform/help/help_library.h"

namespace pm::help {

// A piece of one laid-out line.
struct LaidRun {
  std::string text;                       // Code page 437 text shown.
  Span::Kind kind = Span::Kind::kPlain;   // Style.
  int link = -1;                          // Index into PageLayout::links, -1 for none.
  LONG column = 0;                        // Cell where the text starts.
};

struct LaidLine {
  std::vector<LaidRun> runs;  // Left to right, not overlapping.
  bool title = false;         // The page title line.
};

struct PageLayout {
  std::vector<LaidLine> lines;
  std::vector<USHORT> links;       // Panel each link leads to, in reading order.
  std::vector<LONG> linkFirstLine; // Line where each link starts.
};

// Lays out a panel for a width of `columns` cells (at least 10 are used). With
// `showPanelId` the title reads "id: title".
PageLayout LayoutPanel(const Panel& panel, LONG columns, bool showPanelId);

// The index page: a title line, then one link line per entry, in index order.
PageLayout LayoutIndex(const HelpLibrary& library, LONG columns);

// The link under a cell, or -1.
int LinkAt(const PageLayout& layout, LONG line, LONG column);

// The built-in panels: help on using help, and the stand-in shown for a panel the library
// does not hold.
const Panel& UsingHelpPanel();
Panel MissingPanel(USHORT id);

}  // namespace pm::help
