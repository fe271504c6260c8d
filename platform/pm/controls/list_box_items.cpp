// The list box item store: chunked arena, packed index, memory budget.
// Growth of both parts is checked against the budget before anything is allocated.
#include "platform/pm/controls/list_box_items.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/pm/controls/memory_budget.h"

namespace pm {

ListBoxItems::ListBoxItems(size_t budgetBytes) : budget_(budgetBytes) {}

size_t ListBoxItems::DefaultBudget() { return BudgetForLimits(QueryMemoryLimits()); }

uint64_t ListBoxItems::StoreText(std::string_view text) {
  if (chunks_.empty() || used_ + text.size() > chunks_.back().size) {
    // Chunks double from a small first one, so that a short list stays small and
    // a long one needs few allocations.
    const size_t size = chunks_.empty() ? kFirstChunkBytes : std::min(chunks_.back().size * 2, kMaxChunkBytes);
    if (arenaBytes_ + size + index_.capacity() * sizeof(uint64_t) > budget_) return npos;
    if (chunks_.size() >= (kPlaceMask >> kChunkShift)) return npos;
    std::unique_ptr<char, FreeBytes> bytes(static_cast<char*>(AllocateBlock(size)), FreeBytes{size});
    if (bytes == nullptr) return npos;
    try {
      chunks_.push_back({std::move(bytes), size});
    } catch (const std::bad_alloc&) {
      return npos;
    }
    arenaBytes_ += size;
    used_ = 0;
  }
  const uint64_t place = (static_cast<uint64_t>(chunks_.size() - 1) << kChunkShift) | used_;
  if (!text.empty()) std::memcpy(chunks_.back().bytes.get() + used_, text.data(), text.size());
  used_ += text.size();
  return place;
}

bool ListBoxItems::ReserveIndexSlot() {
  if (index_.size() < index_.capacity()) return true;
  // Grow by half rather than double: the budget counts the slack, which stays under 4
  // bytes per item. Growing moves the index's pages, so it is never held twice.
  const size_t newCapacity = std::max<size_t>(1024, index_.capacity() + index_.capacity() / 2);
  const size_t growth = (newCapacity - index_.capacity()) * sizeof(uint64_t);
  if (BytesAllocated() + growth > budget_) return false;
  return index_.Reserve(newCapacity);
}

size_t ListBoxItems::Insert(size_t pos, std::string_view text, bool selected) {
  text = text.substr(0, std::min(text.size(), kMaxTextLength));
  if (!ReserveIndexSlot()) return npos;
  // A text longer than a chunk's room is placed in a fresh chunk; the chunk
  // sizes are always above kMaxTextLength, so it fits there.
  const uint64_t place = StoreText(text);
  if (place == npos) return npos;
  const uint64_t word = (selected ? kSelectedBit : 0) | (static_cast<uint64_t>(text.size()) << kLengthShift) | place;
  liveBytes_ += text.size();
  maxLength_ = std::max(maxLength_, text.size());
  if (pos >= index_.size()) {
    index_.PushBack(word);
    return index_.size() - 1;
  }
  index_.Insert(pos, word);
  return pos;
}

bool ListBoxItems::SetText(size_t i, std::string_view text) {
  if (i >= index_.size()) return false;
  text = text.substr(0, std::min(text.size(), kMaxTextLength));
  const uint64_t place = StoreText(text);
  if (place == npos) return false;
  const size_t oldLength = (index_[i] >> kLengthShift) & kLengthMask;
  liveBytes_ = liveBytes_ - oldLength + text.size();
  maxLength_ = std::max(maxLength_, text.size());
  index_[i] = (index_[i] & kSelectedBit) | (static_cast<uint64_t>(text.size()) << kLengthShift) | place;
  return true;
}

bool ListBoxItems::Erase(size_t i) {
  if (i >= index_.size()) return false;
  liveBytes_ -= (index_[i] >> kLengthShift) & kLengthMask;
  index_.Erase(i);
  if (index_.size() == 0) {
    Clear();
  } else if (arenaBytes_ > 2 * liveBytes_ + 2 * kMaxChunkBytes) {
    Compact();
  }
  return true;
}

void ListBoxItems::Clear() {
  chunks_.clear();
  chunks_.shrink_to_fit();
  index_.Clear();
  used_ = 0;
  arenaBytes_ = 0;
  liveBytes_ = 0;
  maxLength_ = 0;
}

std::string_view ListBoxItems::Text(size_t i) const {
  const uint64_t word = index_[i];
  const size_t length = (word >> kLengthShift) & kLengthMask;
  const uint64_t place = word & kPlaceMask;
  const Chunk& chunk = chunks_[place >> kChunkShift];
  return {chunk.bytes.get() + (place & (kMaxChunkBytes - 1)), length};
}

void ListBoxItems::SetSelected(size_t i, bool selected) {
  if (selected) {
    index_[i] |= kSelectedBit;
  } else {
    index_[i] &= ~kSelectedBit;
  }
}

size_t ListBoxItems::NextSelected(size_t from) const {
  for (size_t i = from; i < index_.size(); ++i) {
    if (index_[i] & kSelectedBit) return i;
  }
  return npos;
}

void ListBoxItems::Compact() {
  // The copy is built beside the old arena, so a refused allocation leaves the
  // store as it was.
  ListBoxItems fresh(static_cast<size_t>(-1));
  if (!fresh.index_.Reserve(index_.size())) return;
  try {
    for (size_t i = 0; i < index_.size(); ++i) {
      if (fresh.Append(Text(i), IsSelected(i)) == npos) return;
    }
  } catch (const std::bad_alloc&) {
    return;
  }
  fresh.budget_ = budget_;
  fresh.maxLength_ = maxLength_;
  *this = std::move(fresh);
}

}  // namespace pm
