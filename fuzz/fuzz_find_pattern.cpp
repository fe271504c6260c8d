// Fuzzes the Find dialog's hex reader and the search: any typed text is read or refused
// with a message (never both, never an empty pattern); an accepted pattern searched in a
// listing of the remaining bytes, in the form the first byte picks, forward and backward
// in slices of 1 to 8 lines, finds exactly the place a plain search of the bytes finds.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "browser/find_job.h"
#include "browser/listing.h"

namespace {

// Serves BuildListing as both source and sink, then serves the finished entries to a FindJob.
class Store final : public ListingEntries, private ListingSink, private ByteSource {
 public:
  Store(const std::string& bytes, const ListingForm& form) : bytes_(bytes) {
    // One read block for every input (see fuzz_listing.cpp).
    static ListingBlock block;
    // Calls back into Read and Entry before the constructor returns, which works because entries
    // and at_ are already initialised here.
    BuildListing(*this, !form.fRecord, form.fHex, form.ulHexColumn, *this, block);
  }
  size_t Count() override { return entries.size(); }
  size_t Walk(size_t i, long step, size_t cMax, EntryVisitor& v) override {
    size_t n = 0;
    // A negative step works through unsigned wrap-around: from 1, a step of -2 gives a huge index,
    // which fails the size test and ends the walk. The entry at which the visitor stops is still
    // counted.
    for (; i < entries.size() && n < cMax; i += static_cast<size_t>(step)) {
      ++n;
      if (!v.Entry(i, entries[i])) break;
    }
    return n;
  }
  std::vector<std::string> entries;

 private:
  bool Entry(std::string_view text, bool) override {
    // Stores a copy, since the view is only lent for the call.
    entries.emplace_back(text);
    return true;
  }
  ByteRead Read(unsigned char* p, size_t cb) override {
    const size_t n = std::min(cb, bytes_.size() - at_);
    std::memcpy(p, bytes_.data() + at_, n);
    at_ += n;
    return {n, 0};
  }
  const std::string& bytes_;
  size_t at_ = 0;
};

bool Same(char a, char b, bool fold) {
  if (!fold) return a == b;
  // Folds A to Z only; other bytes must match exactly.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return lower(a) == lower(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t flags = data[0];
  const auto* text = reinterpret_cast<const char*>(data + 1);
  const size_t cchText = strnlen(text, size - 1);
  const std::string typed(text, cchText);
  // The typed text ends at the first zero byte and the file's bytes follow it. With no zero byte,
  // min stops at the end of the input and the file is empty.
  const std::string bytes(text + std::min(cchText + 1, size - 1), text + (size - 1));

  // Starts non-empty so that the check below also proves a refused text clears the output.
  std::string parsed = "junk";
  const FindParse hex = ParseHexBytes(typed, &parsed);
  if (hex.ok != hex.message.empty() || hex.ok == parsed.empty()) std::abort();
  // Each byte read needs at least two typed characters.
  if (hex.ok && parsed.size() * 2 > typed.size()) std::abort();

  FindPattern pattern;
  const FindKind kind = (flags & 1) != 0 ? FindKind::HexBytes : FindKind::Text;
  if (!MakeFindPattern(typed, kind, (flags & 2) != 0, &pattern).ok) return 0;
  if (pattern.bytes.empty() || bytes.size() > 2000) return 0;
  const ListingForm form{(flags & 4) != 0, (flags & 8) != 0, 5};
  Store store(bytes, form);
  const size_t stride = EntriesPerLine(form);
  // Rounds up, so a last line with fewer entries counts: 7 entries at stride 3 make 3 lines.
  const size_t cLines = (store.entries.size() + stride - 1) / stride;

  // The plain search: every place in the bytes the listing stands for.
  std::vector<FindKey> hits;
  const bool fold = kind == FindKind::Text && (flags & 2) == 0;
  const size_t m = pattern.bytes.size();
  auto scan = [&](const std::string& s, FindKey base) {
    // Adding m rather than subtracting it avoids unsigned wrap when s is shorter than the pattern.
    // Overlapping places all count: "aa" in "aaa" hits at 0 and 1.
    for (size_t k = 0; k + m <= s.size(); ++k) {
      bool all = true;
      for (size_t j = 0; j < m && all; ++j) all = Same(s[k + j], pattern.bytes[j], fold);
      if (all) hits.push_back(base + k);
    }
  };
  if (form.fRecord) {
    std::string shown = bytes;
    std::replace(shown.begin(), shown.end(), '\0', ' ');
    // In record form a key is a byte offset and a match may cross rows. Zero bytes match as
    // blanks, except in a hex search with the hex form on, which compares the real bytes.
    scan(kind == FindKind::HexBytes && form.fHex ? bytes : shown, 0);
  } else {
    // Each line is scanned alone, so no match spans two lines; the key is the line times the
    // stride plus the column.
    for (size_t l = 0; l < cLines; ++l) scan(std::string(LineTextOf(store.entries[l * stride])), l * kTextLineStride);
  }

  const size_t line = cLines == 0 ? FindOrigin::npos : (flags >> 4) % cLines;
  for (const bool forward : {true, false}) {
    FindJob job(pattern, form, store, FindOrigin{line, false, 0}, forward, (flags & 0x80) != 0);
    FindStatus status = FindStatus::Running;
    for (int guard = 0; status == FindStatus::Running; ++guard) {
      // Catches a job that never finishes.
      if (guard > 100000) std::abort();
      status = job.Run(1 + (flags >> 5) % 8);
    }
    if (cLines == 0) {
      if (status != FindStatus::NotFound) std::abort();
      continue;
    }
    const FindKey lineKey = form.fRecord ? line * CB_LISTING_RECORD : line * kTextLineStride;
    // Forward starts at the origin line's first key, backward at the key just after that line, so
    // hits on the origin line count both ways.
    const FindKey bound = forward ? lineKey : lineKey + (form.fRecord ? CB_LISTING_RECORD : kTextLineStride);
    bool want = false;
    FindKey key = 0;
    // Needs hits in ascending order, as the scans add them. With hits 5 and 40 and bound 20,
    // forward expects 40 and backward 5; with bound 50, forward finds 5 only if bit 7 allows
    // wrapping.
    const auto it = std::lower_bound(hits.begin(), hits.end(), bound);
    if (forward && it != hits.end()) {
      want = true, key = *it;
    } else if (forward && (flags & 0x80) != 0 && !hits.empty() && hits.front() < bound) {
      want = true, key = hits.front();
    } else if (!forward && it != hits.begin()) {
      want = true, key = *(it - 1);
    } else if (!forward && (flags & 0x80) != 0 && !hits.empty() && hits.back() >= bound) {
      want = true, key = hits.back();
    }
    if ((status == FindStatus::Found) != want) std::abort();
    // The hit must also name the first entry of its line.
    if (want && (job.Hit().key != key || job.Hit().entry != job.Hit().line * stride)) std::abort();
  }
  return 0;
}
