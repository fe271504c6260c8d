// The list box item store: blocks of encoded items in a chunked arena, the block directory,
// the memory budget. Growth is checked against the budget before anything is allocated.
#include "platform/pm/controls/list_box_items.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>

#include "platform/pm/controls/memory_budget.h"

namespace pm {

ListBoxItems::ListBoxItems(size_t budgetBytes) : budget_(budgetBytes) {}

size_t ListBoxItems::DefaultBudget() { return BudgetForLimits(QueryMemoryLimits()); }

uint8_t* ListBoxItems::BlockBytes(size_t b) const {
  const uint64_t place = blockPlace_[b];
  return reinterpret_cast<uint8_t*>(chunks_[place >> kChunkShift].bytes.get() + (place & (kMaxChunkBytes - 1)));
}

size_t ListBoxItems::BlockOf(size_t i) const {
  assert(i < count_);
  size_t lo = 0, hi = BlockCount();  // The answer lies in [lo, hi).
  while (hi - lo > 1) {
    const size_t mid = lo + (hi - lo) / 2;
    if (blockFirst_[mid] <= i) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return lo;
}

DecodedItem ListBoxItems::Locate(size_t i) const {
  Cursor& c = cursor_;
  if (!c.valid || i < c.item || i >= BlockEnd(c.block)) {
    // Reading on into the next block is the common jump; anything else is searched.
    const size_t next = c.valid ? c.block + 1 : 0;
    const bool inNext = c.valid && next < BlockCount() && i >= blockFirst_[next] && i < BlockEnd(next);
    const size_t b = inNext ? next : BlockOf(i);
    c.valid = true;
    c.block = b;
    c.item = blockFirst_[b];
    c.offset = 0;
    c.walk = BlockWalk{};
  }
  const uint8_t* block = BlockBytes(c.block);
  while (c.item < i) {
    c.offset += DecodeItem(block, c.offset, c.walk).size;
    ++c.item;
  }
  BlockWalk walk = c.walk;
  return DecodeItem(block, c.offset, walk);
}

std::string_view ListBoxItems::Text(size_t i) const {
  const DecodedItem item = Locate(i);
  const uint8_t* const block = BlockBytes(cursor_.block);
  // Numbered lines have a buffer of their own, so that the rows read between two lines do
  // not overwrite the number the next line counts up from.
  if (item.form == ItemForm::kNumbered) return NumberedLineText(block, item, lineScratch_, lineInScratch_);
  return ItemText(block, item, scratch_);
}

size_t ListBoxItems::TextLength(size_t i) const { return Locate(i).length; }

std::vector<std::string> ListBoxItems::BlockTexts(size_t b, size_t* bytes) const {
  std::vector<std::string> texts;
  const uint8_t* block = BlockBytes(b);
  BlockWalk walk;
  uint32_t offset = 0;
  const size_t n = BlockEnd(b) - blockFirst_[b];
  texts.reserve(n + 1);
  for (size_t k = 0; k < n; ++k) {
    const DecodedItem item = DecodeItem(block, offset, walk);
    texts.emplace_back(ItemText(block, item, scratch_));
    offset += item.size;
  }
  *bytes = offset;
  return texts;
}

bool ListBoxItems::EnsureRoom(size_t more, bool force) {
  if (!chunks_.empty() && used_ + more <= chunks_.back().size) return true;
  // Chunks double from a small first one, so that a short list stays small and a long
  // one needs few allocations.
  size_t size = chunks_.empty() ? kFirstChunkBytes : std::min(chunks_.back().size * 2, kMaxChunkBytes);
  size = std::max(size, more);
  if (size > kMaxChunkBytes) return false;
  if (!force && BytesAllocated() + size > budget_) return false;
  std::unique_ptr<char, FreeBytes> bytes(NewChunk(size, force), FreeBytes{size});
  if (bytes == nullptr) return false;
  try {
    chunks_.push_back({std::move(bytes), size});
  } catch (const std::bad_alloc&) {
    return false;
  }
  arenaBytes_ += size;
  used_ = 0;
  tail_.open = false;
  return true;
}

char* ListBoxItems::NewChunk(size_t size, bool force) {
  if (size != kMaxChunkBytes) return static_cast<char*>(AllocateBlock(size));
  // From the first chunk of the largest size on, the fill is long: the next chunks are
  // warmed on another thread while this one is written. Warm chunks stay within the
  // budget, so that a fill near its end does not hold memory it may never use.
  if (warmer_ == nullptr) {
    try {
      warmer_ = std::make_unique<PageWarmer>(kMaxChunkBytes);
    } catch (const std::bad_alloc&) {
      return static_cast<char*>(AllocateBlock(size));
    }
  }
  char* chunk = static_cast<char*>(warmer_->TakeReady());
  if (chunk == nullptr) chunk = static_cast<char*>(AllocateBlock(size));
  const size_t after = BytesAllocated() + size + kWarmChunks * kMaxChunkBytes;
  warmer_->Keep(force || after > budget_ ? 0 : kWarmChunks);
  return chunk;
}

bool ListBoxItems::ReserveDirectory(size_t more, bool force) {
  const size_t need = blockPlace_.size() + more;
  if (need <= blockPlace_.capacity() && need <= blockFirst_.capacity()) return true;
  // Growth by half keeps the slack small; the directory is a sixty-fourth of the items.
  const size_t capacity = std::max({size_t{256}, need, blockPlace_.capacity() + blockPlace_.capacity() / 2});
  const size_t growth = 2 * (capacity - blockPlace_.capacity()) * sizeof(uint64_t);
  if (!force && BytesAllocated() + growth > budget_) return false;
  return blockPlace_.Reserve(capacity) && blockFirst_.Reserve(capacity);
}

bool ListBoxItems::ReserveSelection(size_t moreItems, bool force) {
  const size_t need = SelectionBits::WordsFor(selected_.size() + moreItems);
  if (need <= selected_.CapacityWords()) return true;
  const size_t capacity = std::max({size_t{64}, need, selected_.CapacityWords() + selected_.CapacityWords() / 2});
  const size_t growth = (capacity - selected_.CapacityWords()) * sizeof(uint64_t);
  if (!force && BytesAllocated() + growth > budget_) return false;
  return selected_.ReserveWords(capacity);
}

size_t ListBoxItems::AppendItem(std::string_view text, bool selected, bool force) {
  const size_t plain = PlainItemBytes(text.size());
  // Everything that can be refused is asked for first, so a refusal changes nothing. Most
  // appends find room everywhere; only the others go through the reservations.
  // The directory grows only where a block starts, the selection bits once in 64 items.
  const bool mayStartBlock = !tail_.open || tail_.items >= kBlockItems;
  const bool roomy = !chunks_.empty() && used_ + plain <= chunks_.back().size &&
                     (!mayStartBlock ||
                      (blockPlace_.size() < blockPlace_.capacity() && blockFirst_.size() < blockFirst_.capacity())) &&
                     (selected_.size() % 64 != 0 || SelectionBits::WordsFor(selected_.size() + 1) <= selected_.CapacityWords());
  if (!roomy && (!ReserveSelection(1, force) || !ReserveDirectory(1, force) || !EnsureRoom(plain, force))) return npos;
  uint8_t* const tail = reinterpret_cast<uint8_t*>(chunks_.back().bytes.get() + used_);
  const uint64_t tailPlace = (static_cast<uint64_t>(chunks_.size() - 1) << kChunkShift) | used_;
  if (!tail_.open) {
    // A fresh block: its items can refer to nothing before it.
    tail_ = OpenBlock{};
    tail_.open = true;
    blockPlace_.PushBack(tailPlace);
    blockFirst_.PushBack(count_);
  }
  uint8_t* const block = tail - tail_.bytes;
  size_t size = encoder_.Encode(text, block, tail_.bytes, tail_.walk);
  if (tail_.items >= kBlockItems && !IsDerivedItem(block[tail_.bytes])) {
    // A full block ends before a line. A plain text reads the same in a new block; a numbered
    // line is written again there, whole, as it has no line before it to follow.
    const bool whole = IsPlainItem(block[tail_.bytes]);
    tail_ = OpenBlock{};
    tail_.open = true;
    blockPlace_.PushBack(tailPlace);
    blockFirst_.PushBack(count_);
    if (whole) {
      DecodeItem(tail, 0, tail_.walk);
    } else {
      size = encoder_.Encode(text, tail, 0, tail_.walk);
    }
  }
  ++tail_.items;
  tail_.bytes += static_cast<uint32_t>(size);
  used_ += size;
  liveEncoded_ += size;
  liveBytes_ += text.size();
  maxLength_ = std::max(maxLength_, text.size());
  selected_.PushBack(selected);
  return count_++;
}

void ListBoxItems::ShiftBlocksFrom(size_t b, long delta) {
  for (size_t k = b; k < BlockCount(); ++k) {
    blockFirst_[k] = static_cast<uint64_t>(static_cast<long>(blockFirst_[k]) + delta);
  }
}

void ListBoxItems::ReopenLastBlock() {
  tail_ = OpenBlock{};
  if (BlockCount() == 0 || chunks_.empty()) return;
  const size_t b = BlockCount() - 1;
  const uint8_t* block = BlockBytes(b);
  OpenBlock open;
  for (size_t i = blockFirst_[b]; i < count_; ++i) {
    open.bytes += DecodeItem(block, open.bytes, open.walk).size;
    ++open.items;
  }
  // Appends may only extend the block when nothing stands behind it.
  const uint64_t place = blockPlace_[b];
  const bool atTail =
      (place >> kChunkShift) == chunks_.size() - 1 && (place & (kMaxChunkBytes - 1)) + open.bytes == used_;
  if (!atTail) return;
  open.open = true;
  tail_ = open;
}

bool ListBoxItems::RewriteBlock(size_t b, const std::vector<std::string>& texts, size_t oldBytes, bool force) {
  assert(!texts.empty());
  const size_t oldItems = BlockEnd(b) - blockFirst_[b];
  const bool wasLast = b + 1 == BlockCount();
  // Pieces of equal item counts, none above kBlockItems; each starts from a fresh state.
  const size_t pieces = (texts.size() + kBlockItems - 1) / kBlockItems;
  const size_t perPiece = (texts.size() + pieces - 1) / pieces;
  std::vector<uint8_t> form;
  std::vector<size_t> pieceStart;
  try {
    BlockWalk walk;
    size_t start = 0;
    for (size_t k = 0; k < texts.size(); ++k) {
      if (k % perPiece == 0) {
        start = form.size();
        pieceStart.push_back(start);
        walk = BlockWalk{};
      }
      const size_t offset = form.size();
      form.resize(offset + PlainItemBytes(texts[k].size()));
      const size_t size = encoder_.Encode(texts[k], form.data() + start, static_cast<uint32_t>(offset - start), walk);
      form.resize(offset + size);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (!ReserveDirectory(pieces - 1, force) || !EnsureRoom(form.size(), force)) return false;
  char* const tail = chunks_.back().bytes.get() + used_;
  std::memcpy(tail, form.data(), form.size());
  const uint64_t tailPlace = (static_cast<uint64_t>(chunks_.size() - 1) << kChunkShift) | used_;
  const size_t first = blockFirst_[b];
  blockPlace_[b] = tailPlace + pieceStart[0];
  for (size_t k = 1; k < pieceStart.size(); ++k) {
    blockPlace_.Insert(b + k, tailPlace + pieceStart[k]);
    blockFirst_.Insert(b + k, first + k * perPiece);
  }
  ShiftBlocksFrom(b + pieceStart.size(), static_cast<long>(texts.size()) - static_cast<long>(oldItems));
  count_ = count_ + texts.size() - oldItems;
  used_ += form.size();
  liveEncoded_ = liveEncoded_ + form.size() - oldBytes;
  cursor_.valid = false;
  // The new bytes stand at the tail: only a rewritten last block can go on taking appends.
  tail_.open = false;
  if (wasLast) ReopenLastBlock();
  return true;
}

size_t ListBoxItems::InsertInside(size_t pos, std::string_view text, bool selected) {
  if (!ReserveSelection(1, false)) return npos;
  const size_t b = BlockOf(pos);
  size_t oldBytes = 0;
  std::vector<std::string> texts;
  try {
    texts = BlockTexts(b, &oldBytes);
    texts.insert(texts.begin() + static_cast<long>(pos - blockFirst_[b]), std::string(text));
  } catch (const std::bad_alloc&) {
    return npos;
  }
  if (!RewriteBlock(b, texts, oldBytes, false)) return npos;
  selected_.Insert(pos, selected);
  liveBytes_ += text.size();
  maxLength_ = std::max(maxLength_, text.size());
  CompactIfSparse();
  return pos;
}

bool ListBoxItems::SetText(size_t i, std::string_view text) {
  if (i >= count_) return false;
  text = text.substr(0, std::min(text.size(), kMaxTextLength));
  const size_t b = BlockOf(i);
  size_t oldBytes = 0;
  std::vector<std::string> texts;
  size_t oldLength = 0;
  try {
    texts = BlockTexts(b, &oldBytes);
    std::string& item = texts[i - blockFirst_[b]];
    oldLength = item.size();
    item.assign(text);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (!RewriteBlock(b, texts, oldBytes, false)) return false;
  liveBytes_ = liveBytes_ - oldLength + text.size();
  maxLength_ = std::max(maxLength_, text.size());
  CompactIfSparse();
  return true;
}

bool ListBoxItems::Erase(size_t i) {
  if (i >= count_) return false;
  const size_t b = BlockOf(i);
  const size_t first = blockFirst_[b];
  const size_t end = BlockEnd(b);
  const size_t length = TextLength(i);
  if (i + 1 == end) {
    // The last item of a block: nothing in the block refers to it, it is simply cut off.
    const DecodedItem item = Locate(i);
    const bool openTail = tail_.open && b + 1 == BlockCount();
    liveEncoded_ -= item.size;
    if (openTail) used_ -= item.size;  // Its bytes end at the tail: they are free again.
    if (first == end - 1) {
      blockPlace_.Erase(b);
      blockFirst_.Erase(b);
    }
    ShiftBlocksFrom(first == end - 1 ? b : b + 1, -1);
    --count_;
    if (openTail) ReopenLastBlock();
  } else {
    size_t oldBytes = 0;
    std::vector<std::string> texts;
    try {
      texts = BlockTexts(b, &oldBytes);
      texts.erase(texts.begin() + static_cast<long>(i - first));
    } catch (const std::bad_alloc&) {
      return false;
    }
    if (!RewriteBlock(b, texts, oldBytes, true)) return false;
  }
  cursor_.valid = false;
  selected_.Erase(i);
  liveBytes_ -= length;
  if (count_ == 0) {
    Clear();
  } else {
    CompactIfSparse();
  }
  return true;
}

void ListBoxItems::Clear() {
  warmer_.reset();
  chunks_.clear();
  chunks_.shrink_to_fit();
  blockPlace_.Clear();
  blockFirst_.Clear();
  selected_.Clear();
  used_ = 0;
  arenaBytes_ = 0;
  liveEncoded_ = 0;
  liveBytes_ = 0;
  maxLength_ = 0;
  count_ = 0;
  tail_ = OpenBlock{};
  cursor_ = Cursor{};
}

void ListBoxItems::CompactIfSparse() {
  if (arenaBytes_ > 2 * liveEncoded_ + 2 * kMaxChunkBytes) Compact();
}

void ListBoxItems::Compact() {
  // The copy is built beside the old arena, so a refused allocation leaves the
  // store as it was.
  ListBoxItems fresh(static_cast<size_t>(-1));
  if (!fresh.ReserveSelection(count_, true) || !fresh.ReserveDirectory(BlockCount(), true)) return;
  try {
    for (size_t i = 0; i < count_; ++i) {
      if (fresh.AppendItem(Text(i), IsSelected(i), true) == npos) return;
    }
  } catch (const std::bad_alloc&) {
    return;
  }
  fresh.budget_ = budget_;
  fresh.maxLength_ = maxLength_;
  *this = std::move(fresh);
}

}  // namespace pm
