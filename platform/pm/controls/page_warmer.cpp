// A thread that maps blocks and asks the system to fault their pages in, piece by piece, so
// that a stop or a change of mind is noticed within one piece.
#include "platform/pm/controls/page_warmer.h"

#include <sys/mman.h>

#include <cerrno>
#include <system_error>

#include "platform/pm/controls/large_block.h"

namespace pm {
namespace {

// Pages are faulted in this many bytes at a time: one large page.
constexpr size_t kPieceBytes = kLargeBlockBytes;

}  // namespace

PageWarmer::PageWarmer(size_t blockBytes) : blockBytes_(blockBytes) { ready_.reserve(kMaxKept); }

PageWarmer::~PageWarmer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    wanted_ = 0;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  for (void* p : ready_) FreeBlock(p, blockBytes_);
}

void* PageWarmer::TakeReady() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (ready_.empty()) return nullptr;
  void* p = ready_.back();
  ready_.pop_back();
  wake_.notify_all();
  return p;
}

void PageWarmer::Keep(size_t count) {
  std::vector<void*> freed;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (unsupported_ || stop_) return;
    wanted_ = count < kMaxKept ? count : kMaxKept;
    while (ready_.size() > wanted_) {
      freed.push_back(ready_.back());
      ready_.pop_back();
    }
    if (count != 0 && !thread_.joinable()) {
      try {
        thread_ = std::thread([this] { Run(); });
      } catch (const std::system_error&) {
        // Without a thread the caller allocates its own blocks, as without warming.
        unsupported_ = true;
      }
    }
  }
  wake_.notify_all();
  for (void* p : freed) FreeBlock(p, blockBytes_);
}

size_t PageWarmer::HeldBytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return (ready_.size() + (warming_ ? 1 : 0)) * blockBytes_;
}

bool PageWarmer::Warm(char* p, size_t bytes) {
  for (size_t done = 0; done < bytes; done += kPieceBytes) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_ || ready_.size() >= wanted_) return false;
    }
    const size_t piece = bytes - done < kPieceBytes ? bytes - done : kPieceBytes;
    // Faults the pages in as a write would, without writing them.
    if (madvise(p + done, piece, MADV_POPULATE_WRITE) != 0 && errno != EINTR) {
      std::lock_guard<std::mutex> lock(mutex_);
      unsupported_ = true;
      return false;
    }
  }
  return true;
}

void PageWarmer::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || unsupported_ || ready_.size() < wanted_; });
    if (stop_ || unsupported_) return;
    warming_ = true;
    lock.unlock();
    void* p = AllocateBlock(blockBytes_);
    const bool warm = p != nullptr && Warm(static_cast<char*>(p), blockBytes_);
    lock.lock();
    warming_ = false;
    if (warm && !stop_ && ready_.size() < wanted_) {
      ready_.push_back(p);
    } else if (p != nullptr) {
      lock.unlock();
      FreeBlock(p, blockBytes_);
      lock.lock();
    }
    if (p == nullptr) unsupported_ = true;
  }
}

}  // namespace pm
