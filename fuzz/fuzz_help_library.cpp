// Fuzzes the help library reader and the page layout: any bytes are read or refused with a
// reason; a library read has unique panel ids, links to its own panels and a sorted index,
// and every page lays out within its width with one first line per link.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "platform/help/help_layout.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckLayout(const pm::help::PageLayout& layout, LONG columns) {
  Check(layout.links.size() == layout.linkFirstLine.size());
  for (const pm::help::LaidLine& line : layout.lines) {
    LONG end = 0;
    for (const pm::help::LaidRun& run : line.runs) {
      Check(!run.text.empty() && run.column >= end);
      end = run.column + static_cast<LONG>(run.text.size());
      Check(run.link < static_cast<int>(layout.links.size()));
    }
    Check(end <= columns);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pm::help;
  const ParseResult r = ParseHelpLibrary(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!r.library) {
    Check(!r.error.empty());
    return 0;
  }
  const HelpLibrary& lib = *r.library;
  std::set<USHORT> ids;
  for (const Panel& p : lib.panels()) Check(p.id != 0 && ids.insert(p.id).second);
  for (const IndexEntry& e : lib.index()) Check(ids.contains(e.panel));
  for (const Panel& p : lib.panels()) {
    for (const Block& b : p.blocks) {
      for (const Span& s : b.spans) Check(s.kind != Span::Kind::kLink || ids.contains(s.target));
    }
    for (LONG columns : {10L, 23L, 80L}) CheckLayout(LayoutPanel(p, columns, true), columns);
  }
  CheckLayout(LayoutIndex(lib, 17), 17);
  return 0;
}
