// The listing engine on a worker thread: its entries go into a bounded queue of blocks, each
// a run of whole entry groups, which the window thread takes in listing order.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "browser/listing.h"

// One entry of a block.
struct HandedEntry {
  std::uint32_t offset;  // Where its zero-terminated text starts in the block's text.
  bool fSelected;        // The engine selected it.
};

// Copies cch characters of an entry and a terminator to pszEntry. Whole 16-byte moves, the
// last one overlapping the one before, take an entry of tens of characters in a few
// instructions; the string instruction the compiler picks for a copy of bounded length costs
// several times as much at these lengths, once per entry.
inline void CopyEntryText(char* pszEntry, const char* pch, size_t cch) {
  constexpr size_t kMove = 16;
  if (cch >= kMove) {
    for (size_t i = 0; i + kMove < cch; i += kMove) std::memcpy(pszEntry + i, pch + i, kMove);
    std::memcpy(pszEntry + cch - kMove, pch + cch - kMove, kMove);
  } else {
    for (size_t i = 0; i < cch; ++i) pszEntry[i] = pch[i];
  }
  pszEntry[cch] = '\0';
}

// A run of entries in listing order that never splits a group: with Hex a block ends only
// before a selected line, so a line always comes with its two hex rows.
class EntryBlock {
 public:
  std::uint64_t cbRead = 0;  // Bytes of the file read when the block was closed.

  // Entries in the block.
  size_t Count() const { return cEntries_; }
  const char* Text(size_t i) const { return text_.get() + entries_[i].offset; }
  bool Selected(size_t i) const { return entries_[i].fSelected; }
  // Bytes of text the entries take, terminators included.
  size_t TextBytes() const { return cbText_; }
  // Room for cb bytes right after the text in use.
  char* Room(size_t cb) {
    if (cbCapacity_ - cbText_ < cb) Grow(cb);
    return text_.get() + cbText_;
  }
  // Appends the entries of a group written from Room()'s start, every text cut to cchMax
  // characters.
  void TakeWritten(const WrittenGroup& group, size_t cchMax) {
    if (cEntryCapacity_ - cEntries_ < 3) GrowEntries(3);
    if (group.cchLine > cchMax || (group.fRows && group.cchRow > cchMax)) {
      TakeCut(group, cchMax);
      return;
    }
    HandedEntry* const pHanded = entries_.get() + cEntries_;
    const size_t atLine = cbText_;
    pHanded[0] = HandedEntry{static_cast<std::uint32_t>(atLine), group.fRows};
    cbText_ = atLine + group.cchLine + 1;
    ++cEntries_;
    if (group.fRows) {
      const size_t atZone = cbText_;
      pHanded[1] = HandedEntry{static_cast<std::uint32_t>(atZone), false};
      pHanded[2] = HandedEntry{static_cast<std::uint32_t>(atZone + group.cchRow + 1), false};
      cbText_ = atZone + 2 * (group.cchRow + 1);
      cEntries_ += 2;
    }
  }
  void Clear() {
    cbText_ = 0;
    cEntries_ = 0;
    cbRead = 0;
  }

 private:
  // Makes room for `more` bytes of text after those in use, at least doubling the room.
  void Grow(size_t more);
  // Makes room for `more` entries after those in use, at least doubling the room.
  void GrowEntries(size_t more);
  // TakeWritten for a group with a text longer than cchMax.
  void TakeCut(const WrittenGroup& group, size_t cchMax);

  std::unique_ptr<char[]> text_;           // The entries' texts, each followed by a NUL.
  size_t cbText_ = 0;                      // Bytes of text_ in use.
  size_t cbCapacity_ = 0;                  // Bytes text_ holds.
  std::unique_ptr<HandedEntry[]> entries_; // The entries, in listing order.
  size_t cEntries_ = 0;                    // Entries in use.
  size_t cEntryCapacity_ = 0;              // Entries entries_ holds.
};

// How large blocks grow and how far the worker may run ahead of the window thread.
struct HandOffLimits {
  size_t cEntriesPerBlock;  // A block closes at the first group start once it has this many
  size_t cbTextPerBlock;    // entries or this much text (whichever comes first).
  size_t cBlocksAhead;      // The worker waits while this many closed blocks wait.
};

// The listing form and the longest entry text the window side takes.
struct HandOffForm {
  bool fCrLf;          // Text mode (else record mode).
  bool fHex;           // Hex rows after each line, every line selected.
  ULONG ulHexColumn;   // The engine's hex column.
  size_t cchMaxEntry;  // Longer entries are cut to this many characters.
};

class EntryHandOff {
 public:
  // Starts the worker on pFile, a binary stream at its start that stays the caller's and
  // must outlive this object. Throws std::system_error when no thread can be started.
  EntryHandOff(FILE* pFile, const HandOffForm& form, const HandOffLimits& limits);
  // Stops the worker and waits for it.
  ~EntryHandOff();
  EntryHandOff(const EntryHandOff&) = delete;
  EntryHandOff& operator=(const EntryHandOff&) = delete;

  enum class Take {
    Block,     // `block` holds the next block.
    Finished,  // Every block was taken; Result() tells how the listing ended.
    TimedOut,  // No block came before the deadline.
  };
  // Gives `block` (when not null) back for reuse and waits until `deadline` for the next
  // block; a null deadline waits as long as the worker needs.
  Take Next(std::unique_ptr<EntryBlock>& block, const std::chrono::steady_clock::time_point* deadline);
  // Whether every block was taken and the worker has ended.
  bool Drained() const;
  // The engine's result; valid once Next answered Finished or Drained() is true.
  ListingResult Result() const;
  // Bytes the worker has read so far.
  std::uint64_t BytesRead() const { return cbRead_.load(std::memory_order_relaxed); }
  // Ends the worker at its next entry or wait and waits for it; blocks not taken are dropped.
  void Stop();

 private:
  class Sink;
  class CountingSource;

  // The worker's body: runs the engine and closes the last block.
  void Work(FILE* pFile);
  // Closes the worker's block: waits for room (false when stopped meanwhile), queues it
  // and starts a fresh one.
  bool Publish(std::unique_ptr<EntryBlock>& block);
  // A block to fill: a given-back one when there is one.
  std::unique_ptr<EntryBlock> FreshBlock();

  const HandOffForm form_;      // The listing form.
  const HandOffLimits limits_;  // Block sizes and the queue bound.
  mutable std::mutex mutex_;    // Guards everything below up to the thread.
  std::condition_variable blockReady_;            // A block was queued, or the end came.
  std::condition_variable roomFree_;              // The queue drained to half, or a stop came.
  bool fWorkerWaits_ = false;                     // The worker waits for roomFree_.
  bool fWindowWaits_ = false;                     // The window thread waits for blockReady_.
  std::deque<std::unique_ptr<EntryBlock>> ready_;  // Closed blocks, oldest first.
  std::vector<std::unique_ptr<EntryBlock>> spare_; // Blocks given back, for reuse.
  bool finished_ = false;                          // The worker has queued its last block.
  ListingResult result_{ListingStatus::Complete, 0};  // The engine's result once finished.
  std::atomic<bool> stop_{false};                  // The window thread asked the worker to end.
  std::atomic<std::uint64_t> cbRead_{0};           // Bytes read by the worker.
  std::thread worker_;                             // Runs Work; last, so it starts last.
};
