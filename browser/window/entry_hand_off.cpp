// The worker side of a Browse: runs the listing engine on its own thread and hands whole
// entry groups to the window thread in blocks, never more than a few blocks ahead.
#include "browser/window/entry_hand_off.h"

#include <algorithm>
#include <cstring>
#include <utility>

// Counts the bytes the engine reads, for the progress shown while a Browse runs.
class EntryHandOff::CountingSource final : public ByteSource {
 public:
  CountingSource(ByteSource& inner, std::atomic<std::uint64_t>& cbRead) : inner_(inner), cbRead_(cbRead) {}
  ByteRead Read(unsigned char* pBuffer, size_t cb) override {
    const ByteRead read = inner_.Read(pBuffer, cb);
    cbRead_.fetch_add(read.cb, std::memory_order_relaxed);
    return read;
  }

 private:
  ByteSource& inner_;                     // The file's stream.
  std::atomic<std::uint64_t>& cbRead_;    // The hand-off's count.
};

// Lends the engine room in the block being filled, where it writes each group of entries in
// place. A block closes only where a group starts, so the window thread, which inserts whole
// blocks, never shows a line without its hex rows.
class EntryHandOff::Sink final : public EntryRoomSink {
 public:
  explicit Sink(EntryHandOff& owner) : owner_(owner), block_(owner.FreshBlock()) {}

  char* BeginGroup() override {
    if (owner_.stop_.load(std::memory_order_relaxed)) return nullptr;
    if (Full() && !owner_.Publish(block_)) return nullptr;
    return block_->Room(kCbGroupRoom);
  }

  bool EndGroup(const WrittenGroup& group) override {
    block_->TakeWritten(group, owner_.form_.cchMaxEntry);
    return true;
  }

  // The block being filled, for the last publication.
  std::unique_ptr<EntryBlock>& Block() { return block_; }

 private:
  bool Full() const {
    return block_->Count() >= owner_.limits_.cEntriesPerBlock ||
           block_->TextBytes() >= owner_.limits_.cbTextPerBlock;
  }

  EntryHandOff& owner_;                 // Where blocks go.
  std::unique_ptr<EntryBlock> block_;   // The block being filled.
};

void EntryBlock::TakeCut(const WrittenGroup& group, size_t cchMax) {
  struct Written {
    size_t cch;      // Characters written.
    bool fSelected;  // The entry is selected.
  };
  const Written written[] = {{group.cchLine, group.fRows}, {group.cchRow, false}, {group.cchRow, false}};
  char* const pText = text_.get();
  size_t at = cbText_;      // Where the next entry was written.
  size_t atKept = cbText_;  // Where it is kept: further down once one before was cut.
  for (size_t i = 0; i < (group.fRows ? 3 : 1); ++i) {
    const size_t cch = written[i].cch < cchMax ? written[i].cch : cchMax;
    // The texts after a cut close up, so the block holds exactly what it would hold had each
    // entry been copied in cut.
    if (atKept != at) std::memmove(pText + atKept, pText + at, cch);
    pText[atKept + cch] = '\0';
    entries_[cEntries_++] = HandedEntry{static_cast<std::uint32_t>(atKept), written[i].fSelected};
    atKept += cch + 1;
    at += written[i].cch + 1;
  }
  cbText_ = atKept;
}

void EntryBlock::GrowEntries(size_t more) {
  const size_t cNew = std::max({2 * cEntryCapacity_, cEntries_ + more, size_t{1024}});
  std::unique_ptr<HandedEntry[]> entries(new HandedEntry[cNew]);
  if (cEntries_ > 0) std::memcpy(entries.get(), entries_.get(), cEntries_ * sizeof(HandedEntry));
  entries_ = std::move(entries);
  cEntryCapacity_ = cNew;
}

void EntryBlock::Grow(size_t more) {
  const size_t cbNew = std::max({2 * cbCapacity_, cbText_ + more, size_t{64} * 1024});
  std::unique_ptr<char[]> text(new char[cbNew]);
  if (cbText_ > 0) std::memcpy(text.get(), text_.get(), cbText_);
  text_ = std::move(text);
  cbCapacity_ = cbNew;
}

EntryHandOff::EntryHandOff(FILE* pFile, const HandOffForm& form, const HandOffLimits& limits)
    : form_(form), limits_(limits) {
  worker_ = std::thread([this, pFile] { Work(pFile); });
}

EntryHandOff::~EntryHandOff() { Stop(); }

std::unique_ptr<EntryBlock> EntryHandOff::FreshBlock() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!spare_.empty()) {
      std::unique_ptr<EntryBlock> block = std::move(spare_.back());
      spare_.pop_back();
      block->Clear();
      return block;
    }
  }
  return std::make_unique<EntryBlock>();
}

bool EntryHandOff::Publish(std::unique_ptr<EntryBlock>& block) {
  block->cbRead = cbRead_.load(std::memory_order_relaxed);
  bool fWake = false;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    if (ready_.size() >= limits_.cBlocksAhead && !stop_.load()) {
      // A full queue is let drain to half before the worker goes on: one wake-up for
      // several blocks instead of one for each.
      fWorkerWaits_ = true;
      roomFree_.wait(lock, [this] { return ready_.size() <= limits_.cBlocksAhead / 2 || stop_.load(); });
      fWorkerWaits_ = false;
    }
    if (stop_.load()) return false;
    ready_.push_back(std::move(block));
    fWake = fWindowWaits_;
  }
  if (fWake) blockReady_.notify_one();
  block = FreshBlock();
  return true;
}

void EntryHandOff::Work(FILE* pFile) {
  StdioByteSource stdio(pFile);
  CountingSource source(stdio, cbRead_);
  Sink sink(*this);
  const ListingResult result = BuildListing(source, form_.fCrLf, form_.fHex, form_.ulHexColumn, sink);
  std::unique_ptr<EntryBlock>& last = sink.Block();
  last->cbRead = cbRead_.load(std::memory_order_relaxed);
  {
    // The last block may go one past the bound: the worker must not wait any more.
    std::lock_guard<std::mutex> lock(mutex_);
    if (last->Count() > 0 && !stop_.load()) ready_.push_back(std::move(last));
    result_ = result;
    finished_ = true;
  }
  blockReady_.notify_all();
}

EntryHandOff::Take EntryHandOff::Next(std::unique_ptr<EntryBlock>& block,
                                      const std::chrono::steady_clock::time_point* deadline) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (block) spare_.push_back(std::move(block));
  const auto ready = [this] { return !ready_.empty() || finished_; };
  fWindowWaits_ = true;
  if (deadline == nullptr) {
    blockReady_.wait(lock, ready);
  } else if (!blockReady_.wait_until(lock, *deadline, ready)) {
    fWindowWaits_ = false;
    return Take::TimedOut;
  }
  fWindowWaits_ = false;
  if (ready_.empty()) return Take::Finished;
  block = std::move(ready_.front());
  ready_.pop_front();
  const bool fWake = fWorkerWaits_ && ready_.size() <= limits_.cBlocksAhead / 2;
  lock.unlock();
  if (fWake) roomFree_.notify_one();
  return Take::Block;
}

bool EntryHandOff::Drained() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return finished_ && ready_.empty();
}

ListingResult EntryHandOff::Result() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return result_;
}

void EntryHandOff::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_.store(true);
  }
  roomFree_.notify_all();
  blockReady_.notify_all();
  if (worker_.joinable()) worker_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  ready_.clear();
}
