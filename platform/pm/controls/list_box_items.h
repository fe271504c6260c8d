// The item store behind the list box: every text in one chunked byte arena and a
// compact index of one 64-bit word per item (place, length and the selected flag).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/pm/controls/large_block.h"
#include "platform/pm/controls/word_array.h"

namespace pm {

// Holds list box items for listings of millions of lines. Appending is O(1)
// amortised and allocates nothing per item; inserting in the middle or deleting
// one item moves index words (O(n)) but never texts. Texts are bytes without
// a terminator; a NUL cannot occur because items arrive as C strings.
class ListBoxItems {
 public:
  // Longest text kept; longer texts are cut to this many bytes.
  static constexpr size_t kMaxTextLength = 2047;
  static constexpr size_t npos = static_cast<size_t>(-1);

  // A store that refuses items once its memory would pass `budgetBytes`.
  explicit ListBoxItems(size_t budgetBytes = DefaultBudget());

  // A quarter of the machine's physical memory, or half of the process's address space,
  // data or control group limit when that is less (see memory_budget.h).
  static size_t DefaultBudget();

  // Inserts `text` before position `pos` (pos >= Count() appends). Returns the
  // item's index, or npos when the memory budget (or the allocator) refuses it;
  // the store is then unchanged.
  size_t Insert(size_t pos, std::string_view text, bool selected = false);
  size_t Append(std::string_view text, bool selected = false) { return Insert(npos, text, selected); }
  // Replaces the text of item i; false when i is out of range or memory is refused.
  bool SetText(size_t i, std::string_view text);
  // Removes item i (false when out of range); its bytes are reclaimed by a later
  // compaction once dead bytes outweigh live ones.
  bool Erase(size_t i);
  // Removes every item and returns all memory to the system.
  void Clear();

  size_t Count() const { return index_.size(); }
  // The text of item i; the view stays valid until the store is next changed.
  std::string_view Text(size_t i) const;
  bool IsSelected(size_t i) const { return (index_[i] & kSelectedBit) != 0; }
  void SetSelected(size_t i, bool selected);
  // The first selected item at or after `from`, or npos.
  size_t NextSelected(size_t from) const;
  // An upper bound of the longest text ever stored since the last Clear(), for
  // the horizontal scroll range.
  size_t MaxTextLength() const { return maxLength_; }

  // Memory accounting: bytes reserved for texts and index, and the text bytes of
  // the live items.
  size_t BytesAllocated() const { return arenaBytes_ + index_.capacity() * sizeof(uint64_t); }
  // Like BytesAllocated() without the unwritten tail of the last chunk, whose
  // pages the system has not yet handed out.
  size_t BytesCommitted() const {
    return BytesAllocated() - (chunks_.empty() ? 0 : chunks_.back().size - used_);
  }
  size_t LiveTextBytes() const { return liveBytes_; }
  size_t Budget() const { return budget_; }
  void SetBudget(size_t budgetBytes) { budget_ = budgetBytes; }

 private:
  // Index word layout: bit 63 selected, bits 52..62 length, bits 0..51 place
  // (chunk number times kMaxChunkBytes plus the offset inside the chunk).
  static constexpr uint64_t kSelectedBit = uint64_t{1} << 63;
  static constexpr int kLengthShift = 52;
  static constexpr uint64_t kLengthMask = 0x7FF;
  static constexpr uint64_t kPlaceMask = (uint64_t{1} << kLengthShift) - 1;
  static constexpr int kChunkShift = 22;
  static constexpr size_t kMaxChunkBytes = size_t{1} << kChunkShift;  // 4 MiB
  static constexpr size_t kFirstChunkBytes = size_t{16} << 10;        // 16 KiB

  struct FreeBytes {
    size_t size;  // The size the block was obtained with.
    void operator()(char* p) const { FreeBlock(p, size); }
  };
  struct Chunk {
    std::unique_ptr<char, FreeBytes> bytes;  // Uninitialised storage; pages are touched only when written.
    size_t size;                             // Capacity of this chunk.
  };

  // Copies text into the arena; returns its place or npos when refused.
  uint64_t StoreText(std::string_view text);
  // Makes room for one more index word within the budget; false when refused.
  bool ReserveIndexSlot();
  // Rewrites the arena with the live texts only.
  void Compact();

  std::vector<Chunk> chunks_;   // The arena; texts never straddle chunks.
  size_t used_ = 0;             // Bytes used in the last chunk.
  size_t arenaBytes_ = 0;       // Sum of chunk sizes.
  size_t liveBytes_ = 0;        // Text bytes of the current items.
  size_t maxLength_ = 0;        // See MaxTextLength().
  WordArray index_;             // One word per item, in list order.
  size_t budget_;               // Refuse growth past this many bytes.
};

}  // namespace pm
