// The listing target's oracle: the plain model's entries of one input, and a sink that holds
// the engine's entries against them the moment they arrive. Built without comparison tracing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "browser/listing.h"

namespace listing_fuzz {

// The model's entries of one input, end to end in one text: kept from input to input, so
// that after the first few inputs a listing allocates nothing here.
class ExpectedEntries {
 public:
  // Replaces the entries with the model's listing of bytes in the given mode.
  void List(std::string_view bytes, bool fCrLf, bool fHex, ULONG ulHexColumn);
  size_t Count() const { return spans_.size(); }
  std::string_view Text(size_t i) const;
  bool Selected(size_t i) const { return spans_[i].fSelected; }

 private:
  struct Span {
    size_t offset;   // Where the entry's text starts in text_.
    size_t cch;      // Its length.
    bool fSelected;  // Its selection mark.
  };
  std::string text_;         // Every entry's text, one after another.
  std::vector<Span> spans_;  // The entries in order.
};

// Compares each entry the engine hands out with the model's entry of the same index and
// stops the process (abort, after naming the entry on stderr) at the first difference.
class CompareWithModel final : public ListingSink {
 public:
  explicit CompareWithModel(const ExpectedEntries& expected) : expected_(expected) {}
  bool Entry(std::string_view text, bool fSelected) override;
  // Aborts the same way unless the engine handed out exactly the model's entries.
  void ExpectAllSeen() const;

 private:
  const ExpectedEntries& expected_;
  size_t cSeen_ = 0;  // Entries compared so far.
};

}  // namespace listing_fuzz
