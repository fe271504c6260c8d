// Selection bits: shifting the words behind a change by one bit, carrying between words.
// An append touches one word; a change in the middle costs one pass over the words behind it.
#include "platform/pm/controls/selection_bits.h"

#include <cassert>

namespace pm {
namespace {

// The bits of a word below position b (0..63).
uint64_t Below(int b) { return (uint64_t{1} << b) - 1; }

}  // namespace

void SelectionBits::Insert(size_t pos, bool on) {
  assert(pos <= size_ && WordsFor(size_ + 1) <= words_.capacity());
  if (pos == size_) {
    // An append: nothing behind it moves.
    PushBack(on);
    return;
  }
  if (WordsFor(size_ + 1) > words_.size()) words_.PushBack(0);
  const size_t w = pos / 64;
  const int b = static_cast<int>(pos % 64);
  for (size_t k = words_.size() - 1; k > w; --k) words_[k] = (words_[k] << 1) | (words_[k - 1] >> 63);
  const uint64_t word = words_[w];
  words_[w] = (word & Below(b)) | ((word & ~Below(b)) << 1) | (static_cast<uint64_t>(on) << b);
  ++size_;
}

void SelectionBits::Erase(size_t pos) {
  assert(pos < size_);
  const size_t w = pos / 64;
  const int b = static_cast<int>(pos % 64);
  const size_t n = words_.size();
  const uint64_t word = words_[w];
  const uint64_t above = b == 63 ? 0 : (word >> (b + 1)) << b;
  words_[w] = (word & Below(b)) | above | (w + 1 < n ? words_[w + 1] << 63 : 0);
  for (size_t k = w + 1; k < n; ++k) words_[k] = (words_[k] >> 1) | (k + 1 < n ? words_[k + 1] << 63 : 0);
  --size_;
  if (WordsFor(size_) < words_.size()) words_.Erase(words_.size() - 1);
}

size_t SelectionBits::NextSet(size_t from) const {
  if (from >= size_) return npos;
  size_t w = from / 64;
  uint64_t word = words_[w] & ~Below(static_cast<int>(from % 64));
  while (word == 0) {
    if (++w >= words_.size()) return npos;
    word = words_[w];
  }
  return w * 64 + static_cast<size_t>(__builtin_ctzll(word));
}

void SelectionBits::Clear() {
  words_.Clear();
  size_ = 0;
}

}  // namespace pm
