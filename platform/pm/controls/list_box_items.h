// The item store behind the list box: items in blocks of about 64 encoded back to back in a
// chunked byte arena, a small block directory, and one selection bit per item.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pm/controls/item_codec.h"
#include "platform/pm/controls/large_block.h"
#include "platform/pm/controls/page_warmer.h"
#include "platform/pm/controls/selection_bits.h"
#include "platform/pm/controls/word_array.h"

namespace pm {

// Holds list box items for listings of millions of lines. An item is stored as its text
// behind a one- or two-byte header, or, when it is a hex digit row of one of the two items
// before it in the same block, as a reference and a few parameters (usually one byte in
// all); every form is checked by reading it back when it is written. Appending is O(1)
// amortised and writes each byte once; inserting, replacing or deleting in the middle
// re-encodes the one block concerned and adjusts the directory (O(n / 64)). Texts are bytes
// without a terminator; a NUL cannot occur because items arrive as C strings.
class ListBoxItems {
 public:
  // Longest text kept; longer texts are cut to this many bytes.
  static constexpr size_t kMaxTextLength = kMaxItemText;
  static constexpr size_t npos = static_cast<size_t>(-1);

  // A store that refuses items once its memory would pass `budgetBytes`.
  explicit ListBoxItems(size_t budgetBytes = DefaultBudget());
  ListBoxItems(ListBoxItems&&) noexcept = default;
  ListBoxItems& operator=(ListBoxItems&&) noexcept = default;

  // A quarter of the machine's physical memory, or half of the process's address space,
  // data or control group limit when that is less (see memory_budget.h).
  static size_t DefaultBudget();

  // Inserts `text` before position `pos` (pos >= Count() appends). Returns the
  // item's index, or npos when the memory budget (or the allocator) refuses it;
  // the store is then unchanged.
  size_t Insert(size_t pos, std::string_view text, bool selected = false) {
    // Appends, which long fills make by the million, go straight to the tail.
    text = text.substr(0, text.size() < kMaxTextLength ? text.size() : kMaxTextLength);
    return pos >= count_ ? AppendItem(text, selected, false) : InsertInside(pos, text, selected);
  }
  size_t Append(std::string_view text, bool selected = false) { return Insert(npos, text, selected); }
  // Replaces the text of item i; false when i is out of range or memory is refused.
  bool SetText(size_t i, std::string_view text);
  // Removes item i (false when out of range, or when the system has no memory for the
  // block's new form; the budget is not applied, a deletion only ever frees). Dead bytes
  // are reclaimed by a later compaction once they outweigh the live ones.
  bool Erase(size_t i);
  // Removes every item and returns all memory to the system.
  void Clear();

  size_t Count() const { return count_; }
  // The text of item i (< Count()). The view stays valid until the next call of Text() or
  // the next change of the store, whichever comes first: a derived row is made into a
  // buffer of the store's own. Reading items in order costs O(1) each.
  std::string_view Text(size_t i) const;
  // The length of item i's text, without making the text.
  size_t TextLength(size_t i) const;
  bool IsSelected(size_t i) const { return selected_.Get(i); }
  void SetSelected(size_t i, bool selected) { selected_.Set(i, selected); }
  // The first selected item at or after `from`, or npos; a word of 64 items at a time.
  size_t NextSelected(size_t from) const { return selected_.NextSet(from); }
  // An upper bound of the longest text ever stored since the last Clear(), for
  // the horizontal scroll range.
  size_t MaxTextLength() const { return maxLength_; }

  // Memory accounting: bytes reserved for the arena, the directory and the selection bits.
  size_t BytesAllocated() const {
    return arenaBytes_ + (blockPlace_.capacity() + blockFirst_.capacity()) * sizeof(uint64_t) +
           selected_.CapacityBytes();
  }
  // Like BytesAllocated() without the unwritten tail of the last chunk, whose
  // pages the system has not yet handed out.
  size_t BytesCommitted() const {
    return BytesAllocated() - (chunks_.empty() ? 0 : chunks_.back().size - used_);
  }
  // The text bytes of the live items, as they read (not as they are stored).
  size_t LiveTextBytes() const { return liveBytes_; }
  // The bytes the live items take in the arena.
  size_t LiveEncodedBytes() const { return liveEncoded_; }
  size_t Budget() const { return budget_; }
  void SetBudget(size_t budgetBytes) { budget_ = budgetBytes; }

 private:
  // A block place: chunk number times kMaxChunkBytes plus the offset inside the chunk.
  static constexpr int kChunkShift = 22;
  static constexpr size_t kMaxChunkBytes = size_t{1} << kChunkShift;  // 4 MiB
  static constexpr size_t kFirstChunkBytes = size_t{16} << 10;        // 16 KiB
  // A block is closed before a plain item once it holds this many items; derived rows
  // still join it, so that a line and its rows stay together.
  static constexpr size_t kBlockItems = 64;
  // Chunks of the largest size kept warm ahead of the fill, once the store has reached it.
  static constexpr size_t kWarmChunks = 2;

  struct FreeBytes {
    size_t size;  // The size the block was obtained with.
    void operator()(char* p) const { FreeBlock(p, size); }
  };
  struct Chunk {
    std::unique_ptr<char, FreeBytes> bytes;  // Uninitialised storage; pages are touched only when written.
    size_t size;                             // Capacity of this chunk.
  };
  // Where a lookup stands: item `item`, the `offset`-th byte of block `block`, with the
  // decoding state before it.
  struct Cursor {
    bool valid = false;  // False after any change of the store.
    size_t block = 0;    // Directory index of the block.
    size_t item = 0;     // Index of the item at `offset`.
    uint32_t offset = 0; // Byte offset of that item in the block.
    BlockWalk walk;      // Decoding state before that item.
  };
  // The block that appends go to: the last one, while its bytes end at the arena's tail.
  struct OpenBlock {
    bool open = false;  // Appends may extend the last block.
    size_t items = 0;   // Items in it.
    uint32_t bytes = 0; // Bytes it takes.
    BlockWalk walk;     // Decoding state after its last item.
  };

  uint8_t* BlockBytes(size_t b) const;
  size_t BlockCount() const { return blockPlace_.size(); }
  size_t BlockEnd(size_t b) const { return b + 1 < BlockCount() ? blockFirst_[b + 1] : count_; }
  // The directory index of the block holding item i (< Count()).
  size_t BlockOf(size_t i) const;
  // Decodes item i, leaving the cursor on it; the item's bytes are in block cursor_.block.
  DecodedItem Locate(size_t i) const;
  // The texts of every item of block b, and the bytes the block takes.
  std::vector<std::string> BlockTexts(size_t b, size_t* bytes) const;

  // Makes room for `more` bytes at the arena's tail within the budget (unless `force`);
  // false when refused. A new chunk closes the open block.
  bool EnsureRoom(size_t more, bool force);
  // A chunk of `size` bytes: a warm one when the fill is large enough to have them.
  char* NewChunk(size_t size, bool force);
  // Makes room for `more` directory entries and selection bits for `moreItems` items.
  bool ReserveDirectory(size_t more, bool force);
  bool ReserveSelection(size_t moreItems, bool force);
  size_t AppendItem(std::string_view text, bool selected, bool force);
  // Insert before an existing item (pos < Count()): the block holding it is written anew.
  size_t InsertInside(size_t pos, std::string_view text, bool selected);
  // Replaces block b by the encoding of `texts` (not empty; one or more blocks) and counts
  // the items it gained or lost; false when refused, with nothing changed.
  bool RewriteBlock(size_t b, const std::vector<std::string>& texts, size_t oldBytes, bool force);
  // Sets the open block state from the last block when its bytes end at the tail.
  void ReopenLastBlock();
  // Adds `delta` to the first item index of block b and every block after it.
  void ShiftBlocksFrom(size_t b, long delta);
  // Rewrites the arena with the live items only.
  void Compact();
  void CompactIfSparse();

  std::vector<Chunk> chunks_;   // The arena; blocks never straddle chunks.
  size_t used_ = 0;             // Bytes used in the last chunk.
  size_t arenaBytes_ = 0;       // Sum of chunk sizes.
  size_t liveEncoded_ = 0;      // Arena bytes of the current items.
  size_t liveBytes_ = 0;        // Text bytes of the current items.
  size_t maxLength_ = 0;        // See MaxTextLength().
  size_t count_ = 0;            // Items in all.
  WordArray blockPlace_;        // Per block, its place in the arena.
  WordArray blockFirst_;        // Per block, the index of its first item (ascending).
  SelectionBits selected_;      // One bit per item.
  OpenBlock tail_;              // See OpenBlock.
  ItemEncoder encoder_;         // Scratch of the encoder.
  mutable Cursor cursor_;       // The last lookup, so that reading in order is O(1) per item.
  mutable char scratch_[kMaxTextLength];  // Where Text() makes derived rows.
  mutable char lineScratch_[kMaxTextLength];  // Where Text() makes numbered lines.
  mutable LineNumber lineInScratch_;          // The number at the front of lineScratch_.
  size_t budget_;               // Refuse growth past this many bytes.
  std::unique_ptr<PageWarmer> warmer_;  // Warms the next chunks of a large fill; null before one.
};

}  // namespace pm
