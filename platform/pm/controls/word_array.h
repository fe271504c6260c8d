// A growable array of 64-bit words in one block from large_block: growing it moves pages
// instead of copying words, so a long array is never held twice.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>

namespace pm {

// Like a vector of words with the growth left to the owner: Reserve() is the only call
// that allocates, and it reports refusal instead of throwing.
class WordArray {
 public:
  WordArray() = default;
  ~WordArray() { Clear(); }
  WordArray(WordArray&& other) noexcept;
  WordArray& operator=(WordArray&& other) noexcept;
  WordArray(const WordArray&) = delete;
  WordArray& operator=(const WordArray&) = delete;

  size_t size() const { return size_; }
  size_t capacity() const { return capacity_; }
  uint64_t& operator[](size_t i) { return words_[i]; }
  uint64_t operator[](size_t i) const { return words_[i]; }

  // Makes room for `capacity` words in all; false when the system refuses (nothing changes).
  bool Reserve(size_t capacity);
  // Inserts before position pos (<= size()); needs a free place (size() < capacity()).
  void Insert(size_t pos, uint64_t word);
  // Appends; needs a free place (size() < capacity()).
  void PushBack(uint64_t word) {
    assert(size_ < capacity_);
    words_[size_++] = word;
  }
  // Removes the word at pos (< size()); the capacity stays.
  void Erase(size_t pos);
  // Removes every word and frees the block.
  void Clear();

 private:
  uint64_t* words_ = nullptr;  // The block, capacity_ words long; null while capacity_ is 0.
  size_t size_ = 0;            // Words in use, from the start.
  size_t capacity_ = 0;        // Words the block holds.
};

}  // namespace pm
