// Word wrapping of help text into cell lines. Words never split unless one is longer than
// a whole line; spaces at a break are dropped.
#include "platform/help/help_layout.h"

#include <algorithm>

namespace pm::help {

namespace {

inline constexpr LONG kMinColumns = 10;
inline constexpr LONG kBulletIndent = 3;  // Bullet glyph, then a space, then the text.
inline constexpr char kBulletGlyph = '\x07';

// A word with its style: the unit of wrapping. `spaceBefore` tells whether a space
// separates it from the word before.
struct Word {
  std::string text;   // Never empty, no spaces.
  Span::Kind kind;    // Style of its span.
  int link;           // Link number, -1 for none.
  bool spaceBefore;   // A space separates it from the word before.
};

std::vector<Word> SplitWords(const std::vector<Span>& spans, std::vector<USHORT>& links) {
  std::vector<Word> words;
  bool space = false;
  for (const Span& s : spans) {
    int link = -1;
    if (s.kind == Span::Kind::kLink) {
      link = static_cast<int>(links.size());
      links.push_back(s.target);
    }
    size_t i = 0;
    while (i < s.text.size()) {
      if (s.text[i] == ' ' || s.text[i] == '\t') {
        space = true;
        ++i;
        continue;
      }
      size_t end = s.text.find_first_of(" \t", i);
      if (end == std::string::npos) end = s.text.size();
      words.push_back(Word{s.text.substr(i, end - i), s.kind, link, space && !words.empty()});
      space = false;
      i = end;
    }
  }
  return words;
}

class Wrapper {
 public:
  Wrapper(PageLayout& layout, LONG indent, LONG columns) : layout_(layout), indent_(indent), columns_(columns) {}

  void Add(const Word& w) {
    const LONG room = columns_ - indent_;
    std::string text = w.text;
    const LONG gap = (w.spaceBefore && column_ > indent_) ? 1 : 0;
    if (column_ + gap + static_cast<LONG>(text.size()) > columns_ && column_ > indent_) NewLine();
    else if (gap != 0) Put(" ", w, /*space=*/true);
    // A word longer than a whole line is cut into line-sized pieces.
    while (static_cast<LONG>(text.size()) > room) {
      Put(text.substr(0, static_cast<size_t>(room)), w, false);
      text.erase(0, static_cast<size_t>(room));
      NewLine();
    }
    Put(text, w, false);
  }

  void Start(LaidRun first) {
    layout_.lines.emplace_back();
    if (!first.text.empty()) layout_.lines.back().runs.push_back(std::move(first));
    column_ = indent_;
    open_ = true;
  }

 private:
  void NewLine() {
    layout_.lines.emplace_back();
    column_ = indent_;
  }

  // Appends text to the current line, extending the last run when the style matches.
  void Put(const std::string& text, const Word& w, bool space) {
    if (text.empty()) return;
    if (!open_) Start({});
    // A space between two words of one link belongs to the link; any other space is plain.
    const bool linkSpace = space && w.link >= 0 && lastLink_ == w.link;
    const Span::Kind kind = space && !linkSpace ? Span::Kind::kPlain : w.kind;
    const int link = space && !linkSpace ? -1 : w.link;
    auto& runs = layout_.lines.back().runs;
    if (!runs.empty() && runs.back().kind == kind && runs.back().link == link &&
        runs.back().column + static_cast<LONG>(runs.back().text.size()) == column_) {
      runs.back().text += text;
    } else {
      runs.push_back(LaidRun{text, kind, link, column_});
      if (link >= 0 && static_cast<size_t>(link) >= layout_.linkFirstLine.size()) {
        layout_.linkFirstLine.push_back(static_cast<LONG>(layout_.lines.size()) - 1);
      }
    }
    if (!space) lastLink_ = w.link;
    column_ += static_cast<LONG>(text.size());
  }

  PageLayout& layout_;  // Receives the lines.
  LONG indent_;         // First cell of every line of the block.
  LONG columns_;        // Cells across.
  LONG column_ = 0;     // Next free cell of the last line.
  int lastLink_ = -1;   // Link of the last word placed, so spaces inside a link join it.
  bool open_ = false;   // The block's first line has been started.
};

void LayoutRunning(PageLayout& layout, const Block& block, LONG columns) {
  const bool bullet = block.kind == Block::Kind::kBullet;
  std::vector<Word> words = SplitWords(block.spans, layout.links);
  Wrapper wrap(layout, bullet ? kBulletIndent : 0, columns);
  LaidRun marker;
  if (bullet) marker = LaidRun{std::string(1, kBulletGlyph), Span::Kind::kPlain, -1, 1};
  wrap.Start(std::move(marker));
  for (const Word& w : words) wrap.Add(w);
}

void LayoutVerbatim(PageLayout& layout, const Block& block, LONG columns) {
  for (const std::string& line : block.lines) {
    layout.lines.emplace_back();
    std::string shown = line.substr(0, static_cast<size_t>(columns));
    if (!shown.empty()) layout.lines.back().runs.push_back(LaidRun{shown, Span::Kind::kPlain, -1, 0});
  }
}

void AddTitle(PageLayout& layout, const std::string& title, LONG columns) {
  LaidLine line;
  line.title = true;
  line.runs.push_back(LaidRun{title.substr(0, static_cast<size_t>(columns)), Span::Kind::kEmphasis, -1, 0});
  layout.lines.push_back(std::move(line));
  layout.lines.emplace_back();
}

}  // namespace

PageLayout LayoutPanel(const Panel& panel, LONG columns, bool showPanelId) {
  columns = std::max(columns, kMinColumns);
  PageLayout layout;
  AddTitle(layout, showPanelId ? std::to_string(panel.id) + ": " + panel.title : panel.title, columns);
  for (size_t i = 0; i < panel.blocks.size(); ++i) {
    const Block& block = panel.blocks[i];
    // Blocks stand apart by an empty line, except bullets that follow one another.
    const bool tight = i > 0 && block.kind == Block::Kind::kBullet && panel.blocks[i - 1].kind == Block::Kind::kBullet;
    if (i > 0 && !tight) layout.lines.emplace_back();
    if (block.kind == Block::Kind::kVerbatim) LayoutVerbatim(layout, block, columns);
    else LayoutRunning(layout, block, columns);
  }
  return layout;
}

PageLayout LayoutIndex(const HelpLibrary& library, LONG columns) {
  columns = std::max(columns, kMinColumns);
  PageLayout layout;
  AddTitle(layout, "Index", columns);
  for (const IndexEntry& e : library.index()) {
    const int link = static_cast<int>(layout.links.size());
    layout.links.push_back(e.panel);
    layout.linkFirstLine.push_back(static_cast<LONG>(layout.lines.size()));
    LaidLine line;
    line.runs.push_back(LaidRun{e.term.substr(0, static_cast<size_t>(columns - 2)), Span::Kind::kLink, link, 2});
    layout.lines.push_back(std::move(line));
  }
  return layout;
}

int LinkAt(const PageLayout& layout, LONG line, LONG column) {
  if (line < 0 || line >= static_cast<LONG>(layout.lines.size())) return -1;
  for (const LaidRun& r : layout.lines[static_cast<size_t>(line)].runs) {
    if (r.link >= 0 && column >= r.column && column < r.column + static_cast<LONG>(r.text.size())) return r.link;
  }
  return -1;
}

const Panel& UsingHelpPanel() {
  static const Panel panel = [] {
    auto para = [](std::string text) { return Block{Block::Kind::kParagraph, {Span{Span::Kind::kPlain, std::move(text), 0}}, {}}; };
    auto bullet = [](std::string key, std::string text) {
      return Block{Block::Kind::kBullet,
                   {Span{Span::Kind::kEmphasis, std::move(key), 0}, Span{Span::Kind::kPlain, " " + std::move(text), 0}},
                   {}};
    };
    Panel p;
    p.id = 0;
    p.title = "Using help";
    p.blocks = {
        para("The help window shows one help topic at a time. Words in another colour are links: "
             "choose one to show the topic it names."),
        bullet("Mouse:", "click a link to follow it. The pointer turns into a hand over a link. "
                         "The wheel and the scroll bar move the text."),
        bullet("Tab, Shift+Tab:", "move to the next or previous link."),
        bullet("Enter:", "follow the link that is marked."),
        bullet("Up, Down, Page Up, Page Down, Home, End:", "move the text."),
        bullet("Backspace:", "go back to the topic shown before."),
        bullet("Ctrl+I:", "show the index, a list of all subjects in alphabetical order. In the "
                          "index, type the first letters of a subject to mark it, then press Enter."),
        bullet("F1:", "show this topic."),
        bullet("Esc:", "close the help window. Closing it from its system menu does the same."),
        para("Asking for help again while the help window is open shows the new topic in the same window."),
    };
    return p;
  }();
  return panel;
}

Panel MissingPanel(USHORT id) {
  Panel p;
  p.id = id;
  p.title = "Help not available";
  p.blocks.push_back(Block{Block::Kind::kParagraph,
                           {Span{Span::Kind::kPlain,
                                 "The help library holds no topic " + std::to_string(id) +
                                     ". Press Ctrl+I for the index or Backspace to go back.",
                                 0}},
                           {}});
  return p;
}

}  // namespace pm::help
