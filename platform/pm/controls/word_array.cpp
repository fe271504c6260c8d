// The word array: a block from large_block that grows by remapping, never by copying
// the words of a large one.
#include "platform/pm/controls/word_array.h"

#include <cassert>
#include <cstring>
#include <utility>

#include "platform/pm/controls/large_block.h"

namespace pm {

// The source is left with a null block and capacity 0, so its destructor cannot free the block
// taken over here.
WordArray::WordArray(WordArray&& other) noexcept
    : words_(std::exchange(other.words_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

WordArray& WordArray::operator=(WordArray&& other) noexcept {
  // Assigning an array to itself would otherwise lose its words in Clear().
  if (this != &other) {
    Clear();
    words_ = std::exchange(other.words_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

bool WordArray::Reserve(size_t capacity) {
  if (capacity <= capacity_) return true;
  // Keeps the byte count below from wrapping to a small block.
  if (capacity > SIZE_MAX / sizeof(uint64_t)) return false;
  void* p = GrowBlock(words_, capacity_ * sizeof(uint64_t), capacity * sizeof(uint64_t));
  if (p == nullptr) return false;
  words_ = static_cast<uint64_t*>(p);
  capacity_ = capacity;
  return true;
}

void WordArray::Insert(size_t pos, uint64_t word) {
  assert(size_ < capacity_ && pos <= size_);
  // The ranges overlap, hence memmove: with size_ 5 and pos 2, words 2 to 4 (24 bytes) move to 3
  // to 5.
  std::memmove(words_ + pos + 1, words_ + pos, (size_ - pos) * sizeof(uint64_t));
  words_[pos] = word;
  ++size_;
}

void WordArray::Erase(size_t pos) {
  assert(pos < size_);
  std::memmove(words_ + pos, words_ + pos + 1, (size_ - pos - 1) * sizeof(uint64_t));
  --size_;
}

void WordArray::Clear() {
  // The block's byte length comes from capacity_, so it is freed before the fields are reset.
  FreeBlock(words_, capacity_ * sizeof(uint64_t));
  words_ = nullptr;
  size_ = 0;
  capacity_ = 0;
}

}  // namespace pm
