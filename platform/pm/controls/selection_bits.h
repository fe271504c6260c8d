// One bit per list item for the selected flag, packed into words, with insertion and removal
// anywhere and a scan for the next set bit a word at a time.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "platform/pm/controls/word_array.h"

namespace pm {

// Bits beyond size() are always clear, so a scan never needs to mask the last word.
class SelectionBits {
 public:
  static constexpr size_t npos = static_cast<size_t>(-1);

  size_t size() const { return size_; }
  // Bytes the words take, reserved ones included.
  size_t CapacityBytes() const { return words_.capacity() * sizeof(uint64_t); }
  // Words needed to hold `bits` bits.
  static size_t WordsFor(size_t bits) { return (bits + 63) / 64; }
  size_t CapacityWords() const { return words_.capacity(); }
  // Makes room for `words` words in all; false when the system refuses (nothing changes).
  bool ReserveWords(size_t words) { return words_.Reserve(words); }

  bool Get(size_t i) const { return (words_[i / 64] >> (i % 64)) & 1; }
  void Set(size_t i, bool on) {
    assert(i < size_);
    const uint64_t bit = uint64_t{1} << (i % 64);
    words_[i / 64] = on ? words_[i / 64] | bit : words_[i / 64] & ~bit;
  }
  // Inserts a bit before position pos (<= size()); needs room for size() + 1 bits.
  void Insert(size_t pos, bool on);
  // Appends a bit, as Insert(size(), on) does, inline for long fills.
  void PushBack(bool on) {
    assert(WordsFor(size_ + 1) <= words_.capacity());
    if (size_ % 64 == 0) words_.PushBack(0);
    words_[size_ / 64] |= static_cast<uint64_t>(on) << (size_ % 64);
    ++size_;
  }
  // Removes bit pos (< size()).
  void Erase(size_t pos);
  // The first set bit at or after `from`, or npos.
  size_t NextSet(size_t from) const;
  // Removes every bit and frees the words.
  void Clear();

 private:
  WordArray words_;  // Bit i is bit i % 64 of word i / 64; WordsFor(size_) words in use.
  size_t size_ = 0;  // Bits in use.
};

}  // namespace pm
