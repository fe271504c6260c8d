// Reader of the help library text format: one pass over the lines, building panels and the
// index; the first fault ends the reading and names its line.
#include "platform/help/help_library.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

namespace pm::help {

namespace {

// A fault found while reading; carries the line it was found on.
struct Fault {
  // Zero stands for the library as a whole, as when it is too big or a link leads nowhere.
  size_t line;
  std::string what;
};

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// Parses a panel id: decimal digits only, 1 to 65535.
bool ParseId(std::string_view digits, USHORT& id) {
  // Five digits at most keep the sum at 99999 or less, so it can't overflow before the range test.
  // Leading zeros pass: 00012 is 12.
  if (digits.empty() || digits.size() > 5) return false;
  ULONG value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<ULONG>(c - '0');
  }
  if (value == 0 || value > 0xFFFF) return false;
  id = static_cast<USHORT>(value);
  return true;
}

// Appends text to the spans, merging it into the last span when the style is the same.
void AddText(std::vector<Span>& spans, Span::Kind kind, std::string text, USHORT target = 0) {
  if (text.empty()) return;
  // Links stay apart even when they are neighbours, because each link span has its own target and
  // gets its own number in the layout.
  if (!spans.empty() && kind != Span::Kind::kLink && spans.back().kind == kind) {
    spans.back().text += text;
    return;
  }
  spans.push_back(Span{kind, std::move(text), target});
}

// Splits one line of running text into spans: *emphasis*, [id link text], and backslash
// escapes for the three marker characters. Returns an error text, empty on success.
std::string ParseInline(std::string_view line, std::vector<Span>& spans) {
  // The text see *this* now gives plain "see ", emphasis "this" and plain " now".
  std::string plain;
  std::string emphasis;
  bool inEmphasis = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    std::string& out = inEmphasis ? emphasis : plain;
    if (c == '\\') {
      if (i + 1 >= line.size()) return "backslash at the end of a line";
      // Whatever byte follows is taken as it is, and the extra step of i keeps the loop from
      // reading it as a marker.
      out += line[++i];
      continue;
    }
    if (c == '*') {
      if (inEmphasis) {
        if (emphasis.empty()) return "empty emphasis";
        AddText(spans, Span::Kind::kEmphasis, std::move(emphasis));
        emphasis.clear();
      } else {
        AddText(spans, Span::Kind::kPlain, std::move(plain));
        plain.clear();
      }
      inEmphasis = !inEmphasis;
      continue;
    }
    if (c == '[') {
      if (inEmphasis) return "link inside emphasis";
      // The first ] ends the link; a backslash does not protect one inside the link text.
      const size_t close = line.find(']', i + 1);
      if (close == std::string_view::npos) return "link without a closing ]";
      std::string_view body = line.substr(i + 1, close - i - 1);
      const size_t space = body.find(' ');
      USHORT target = 0;
      if (space == std::string_view::npos || !ParseId(body.substr(0, space), target)) {
        return "link without a valid panel id";
      }
      std::string_view text = TrimRight(TrimLeft(body.substr(space + 1)));
      if (text.empty()) return "link without text";
      if (text.find_first_of("[*\\") != std::string_view::npos) return "markup inside a link";
      AddText(spans, Span::Kind::kPlain, std::move(plain));
      plain.clear();
      AddText(spans, Span::Kind::kLink, std::string(text), target);
      i = close;
      continue;
    }
    if (c == ']') return "] without a link";
    out += c;
  }
  // Emphasis must close on the line it opens on, since each line is parsed by itself.
  if (inEmphasis) return "emphasis without a closing *";
  AddText(spans, Span::Kind::kPlain, std::move(plain));
  return {};
}

// Running text continues over several lines; lines join with one space.
void JoinSpans(std::vector<Span>& into, std::vector<Span> more) {
  if (more.empty()) return;
  // The space merges with plain text on either side; between two emphasised lines it becomes a
  // plain span of its own.
  if (!into.empty()) AddText(into, Span::Kind::kPlain, " ");
  for (Span& s : more) AddText(into, s.kind, std::move(s.text), s.target);
}

class Reader {
 public:
  // One Reader serves one run: its members start empty, and the panels and index are moved out
  // into the library at the end. A Fault thrown while reading lands here and leaves library null.
  ParseResult Run(std::string_view bytes) {
    ParseResult result;
    try {
      Read(bytes);
      result.library = std::make_unique<HelpLibrary>(std::move(panels_), std::move(index_));
    } catch (const Fault& f) {
      result.errorLine = f.line;
      result.error = f.what;
    }
    return result;
  }

 private:
  [[noreturn]] void Fail(std::string what) const { throw Fault{lineNo_, std::move(what)}; }

  void Read(std::string_view bytes) {
    // lineNo_ is still 0 here, so this fault is reported against the library as a whole.
    if (bytes.size() > kMaxLibraryBytes) Fail("library larger than 1 MiB");
    bool ended = false;
    size_t pos = 0;
    while (pos < bytes.size()) {
      size_t eol = bytes.find('\n', pos);
      // A last line without a newline still counts; pos then lands past the end and stops the
      // loop.
      if (eol == std::string_view::npos) eol = bytes.size();
      std::string_view line = bytes.substr(pos, eol - pos);
      pos = eol + 1;
      ++lineNo_;
      // The carriage return goes first, as it would otherwise fail the control byte test and count
      // towards the line length.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (line.size() > kMaxLineBytes) Fail("line longer than 2000 bytes");
      for (char c : line) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t') Fail("control byte in the text");
      }
      if (ended) {
        if (!TrimRight(line).empty()) Fail("text after :end");
        continue;
      }
      if (lineNo_ == 1) {
        if (TrimRight(line) != kLibraryMagic) Fail("not a help library (first line)");
        continue;
      }
      ended = Line(TrimRight(line));
    }
    if (!ended) {
      ++lineNo_;
      Fail("library ends without :end (truncated)");
    }
    if (panels_.empty()) Fail("library without panels");
    // Links are checked last because a panel may link to one defined further down.
    CheckLinks();
  }

  // Takes one line; returns true at the end directive.
  bool Line(std::string_view line) {
    // A line starting with .* is skipped without closing the block, so a paragraph runs on across
    // it, whereas an empty line ends the block.
    if (line.starts_with(".*")) return false;
    if (line.empty()) {
      EndBlock();
      return false;
    }
    // The colon counts in the first column alone. Running text that begins with one can be written
    // as \: or indented by a space.
    if (line.starts_with(':')) return Directive(line);
    if (current_ == nullptr) Fail("text outside a panel");
    if (line.starts_with("| ") || line == "|") {
      if (block_ == nullptr || block_->kind != Block::Kind::kVerbatim) StartBlock(Block::Kind::kVerbatim);
      // An empty verbatim line arrives as a bare bar, its trailing space trimmed, and is kept as
      // an empty line.
      block_->lines.emplace_back(line.size() > 2 ? line.substr(2) : std::string_view{});
      return false;
    }
    if (line.starts_with("- ")) {
      // Each marker opens a block, even right after another bullet; unmarked lines below it carry
      // on the same item.
      StartBlock(Block::Kind::kBullet);
      Running(TrimLeft(line.substr(2)));
      return false;
    }
    if (block_ == nullptr || block_->kind == Block::Kind::kVerbatim) StartBlock(Block::Kind::kParagraph);
    Running(TrimLeft(line));
    return false;
  }

  void Running(std::string_view text) {
    std::vector<Span> spans;
    std::string error = ParseInline(text, spans);
    if (!error.empty()) Fail(error);
    JoinSpans(block_->spans, std::move(spans));
  }

  bool Directive(std::string_view line) {
    const size_t space = line.find(' ');
    std::string_view name = line.substr(0, space);
    std::string_view rest = space == std::string_view::npos ? std::string_view{} : TrimLeft(line.substr(space + 1));
    if (name == ":end") {
      if (!rest.empty()) Fail(":end takes nothing");
      EndBlock();
      return true;
    }
    if (name == ":panel") {
      const size_t gap = rest.find(' ');
      USHORT id = 0;
      if (!ParseId(rest.substr(0, gap), id)) Fail("panel id must be 1 to 65535");
      std::string_view title = gap == std::string_view::npos ? std::string_view{} : TrimLeft(rest.substr(gap + 1));
      if (title.empty()) Fail("panel without a title");
      if (title.size() > kMaxTitleBytes) Fail("panel title longer than 120 bytes");
      if (!ids_.insert(id).second) Fail("panel id " + std::to_string(id) + " used twice");
      if (panels_.size() >= kMaxPanels) Fail("more than 2000 panels");
      // block_ still belongs to the panel before; left set, the first text line of the new panel
      // could be added to the old one.
      EndBlock();
      panels_.push_back(Panel{id, std::string(title), {}});
      current_ = &panels_.back();
      return false;
    }
    if (name == ":index") {
      if (current_ == nullptr) Fail("index entry outside a panel");
      if (rest.empty()) Fail("index entry without a term");
      if (rest.size() > kMaxTitleBytes) Fail("index term longer than 120 bytes");
      if (index_.size() >= kMaxIndexEntries) Fail("more than 5000 index entries");
      // The entry does not close the block, so text on the next line continues the paragraph
      // above.
      index_.push_back(IndexEntry{std::string(rest), current_->id});
      return false;
    }
    Fail("unknown directive " + std::string(name.substr(0, 20)));
  }

  void StartBlock(Block::Kind kind) {
    current_->blocks.push_back(Block{kind, {}, {}});
    // Taken after the push, since growing the vector can move the blocks and leave an older
    // pointer dangling.
    block_ = &current_->blocks.back();
  }
  void EndBlock() { block_ = nullptr; }

  void CheckLinks() {
    for (const Panel& p : panels_) {
      for (const Block& b : p.blocks) {
        for (const Span& s : b.spans) {
          if (s.kind == Span::Kind::kLink && !ids_.contains(s.target)) {
            lineNo_ = 0;
            Fail("panel " + std::to_string(p.id) + " links to missing panel " + std::to_string(s.target));
          }
        }
      }
    }
  }

  size_t lineNo_ = 0;                   // Line being read, 1-based.
  std::vector<Panel> panels_;           // Panels read so far.
  std::vector<IndexEntry> index_;       // Index entries read so far.
  std::unordered_set<USHORT> ids_;      // Panel ids in use.
  Panel* current_ = nullptr;            // Panel receiving text: always panels_.back(), set anew after each push.
  Block* block_ = nullptr;              // Block receiving text, null between blocks.
};

bool LessIgnoringCase(const IndexEntry& a, const IndexEntry& b) {
  return std::lexicographical_compare(a.term.begin(), a.term.end(), b.term.begin(), b.term.end(), [](char x, char y) {
    // The cast matters for code page bytes above 127: passing a negative char to tolower is
    // undefined.
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

HelpLibrary::HelpLibrary(std::vector<Panel> panels, std::vector<IndexEntry> index)
    : panels_(std::move(panels)), index_(std::move(index)) {
  // The index page numbers its links by position in this vector, and type-to-find takes the first
  // match, so the order must not change after this.
  std::stable_sort(index_.begin(), index_.end(), LessIgnoringCase);
}

// A linear scan, bounded by kMaxPanels for parsed libraries. The pointer leads into this library
// and dies with it.
const Panel* HelpLibrary::Find(USHORT id) const {
  for (const Panel& p : panels_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

ParseResult ParseHelpLibrary(std::string_view bytes) { return Reader().Run(bytes); }

}  // namespace pm::help
