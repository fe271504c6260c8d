// The listing target's oracle, compiled without comparison tracing (see fuzz/CMakeLists.txt):
// the model's entries of an input and the entry-by-entry comparison with the engine's.
#include "fuzz/listing_model.h"

#include <cstdio>
#include <cstdlib>

#include "tests/browser/reference_listing.h"

namespace listing_fuzz {

namespace {

// Names the first entry that differs from the model on stderr and stops the fuzzer there,
// so that the crash input comes with the reason.
[[noreturn]] void Mismatch(size_t i, const char* pszWhat, std::string_view expected, std::string_view actual) {
  std::fprintf(stderr, "listing differs from the model at entry %zu (%s)\n  expected \"%.*s\"\n  actual   \"%.*s\"\n", i,
               pszWhat, static_cast<int>(expected.size()), expected.data(), static_cast<int>(actual.size()),
               actual.data());
  std::abort();
}

}  // namespace

void ExpectedEntries::List(std::string_view bytes, bool fCrLf, bool fHex, ULONG ulHexColumn) {
  text_.clear();
  spans_.clear();
  reference::ForEachEntry(bytes, fCrLf, fHex, ulHexColumn, [this](std::string_view text, bool fSelected) {
    spans_.push_back({text_.size(), text.size(), fSelected});
    text_.append(text);
    return true;
  });
}

std::string_view ExpectedEntries::Text(size_t i) const {
  return std::string_view(text_).substr(spans_[i].offset, spans_[i].cch);
}

bool CompareWithModel::Entry(std::string_view text, bool fSelected) {
  if (cSeen_ >= expected_.Count()) Mismatch(cSeen_, "one entry too many", "", text);
  if (text != expected_.Text(cSeen_)) Mismatch(cSeen_, "text", expected_.Text(cSeen_), text);
  if (fSelected != expected_.Selected(cSeen_)) {
    Mismatch(cSeen_, fSelected ? "selected, the model's is not" : "not selected, the model's is", text, text);
  }
  ++cSeen_;
  return true;
}

void CompareWithModel::ExpectAllSeen() const {
  if (cSeen_ != expected_.Count()) Mismatch(cSeen_, "entries missing", expected_.Text(cSeen_), "");
}

}  // namespace listing_fuzz
