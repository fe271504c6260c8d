// The help library: panels with ids, titles, paragraphs, bullets, verbatim lines, emphasis,
// links and index entries, read from our text format (platform/help/README.md) with strict rules.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os2_types.h"

namespace pm::help {

// Bounds that keep a damaged or hostile library from costing unbounded time or memory.
inline constexpr size_t kMaxLibraryBytes = 1024 * 1024;
inline constexpr size_t kMaxLineBytes = 2000;
inline constexpr size_t kMaxTitleBytes = 120;
inline constexpr size_t kMaxPanels = 2000;
inline constexpr size_t kMaxIndexEntries = 5000;

// The first line every library starts with.
inline constexpr std::string_view kLibraryMagic = "ZORIVA HELP 1";

// A piece of running text in one style.
struct Span {
  enum class Kind { kPlain, kEmphasis, kLink };
  Kind kind = Kind::kPlain;  // How the text is shown.
  std::string text;          // Code page 437 text, never empty.
  USHORT target = 0;         // Panel a link leads to; 0 for other kinds.
};

// A paragraph, a bulleted item or a verbatim block.
struct Block {
  enum class Kind { kParagraph, kBullet, kVerbatim };
  Kind kind = Kind::kParagraph;  // How the block is laid out.
  std::vector<Span> spans;       // Running text (paragraph, bullet); empty for verbatim.
  std::vector<std::string> lines;  // Lines shown as written (verbatim only).
};

struct Panel {
  USHORT id = 0;              // Panel id, 1 to 65535.
  std::string title;          // Shown above the text.
  std::vector<Block> blocks;  // The text, in order.
};

struct IndexEntry {
  std::string term;  // What the index lists.
  USHORT panel = 0;  // Panel it leads to.
};

class HelpLibrary {
 public:
  explicit HelpLibrary(std::vector<Panel> panels, std::vector<IndexEntry> index);

  // The panel with this id, or null.
  const Panel* Find(USHORT id) const;
  const std::vector<Panel>& panels() const { return panels_; }
  // Index entries sorted by term, ignoring case; equal terms keep library order.
  const std::vector<IndexEntry>& index() const { return index_; }

 private:
  std::vector<Panel> panels_;      // In library order.
  std::vector<IndexEntry> index_;  // Sorted by term.
};

// What reading a library gave: the library, or the first fault and its line (1-based; 0 when
// the fault is the file as a whole).
struct ParseResult {
  std::unique_ptr<HelpLibrary> library;
  size_t errorLine = 0;
  std::string error;
};

// Reads a library from its bytes. Any fault makes the whole library unreadable: a missing
// first line or end line, a bad or repeated panel id, text outside a panel, an unclosed
// link or emphasis, a link to a panel the library lacks, control bytes, or a size past the
// bounds above.
ParseResult ParseHelpLibrary(std::string_view bytes);

}  // namespace pm::help
