// Blocks of fresh memory made resident ahead of need by a thread of their own, so that a
// store filling hundreds of megabytes does not wait for the system to fault and clear them.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace pm {

// Keeps up to a given number of blocks of one size mapped and resident. The first page
// touch of fresh memory is the dearest part of filling it (the system clears every page,
// and on a virtual machine the host may back it only then); a block taken from here costs
// only its writes, while its successor is warmed on another processor. Warming only asks
// the system to fault the pages in: it never writes them, so a block's content stays
// zero until its taker writes it, and a taken block is never touched again by the thread.
// Where the system cannot fault pages in on request, no block is ever ready and the caller
// allocates its own.
class PageWarmer {
 public:
  // Blocks of `blockBytes` bytes (a multiple of kLargeBlockBytes), got from AllocateBlock.
  explicit PageWarmer(size_t blockBytes);
  // Stops the thread at its next piece and frees every block not taken.
  ~PageWarmer();
  PageWarmer(const PageWarmer&) = delete;
  PageWarmer& operator=(const PageWarmer&) = delete;

  size_t BlockBytes() const { return blockBytes_; }
  // A resident block the caller now owns (free it with FreeBlock(p, BlockBytes())), or
  // null when none is ready yet.
  void* TakeReady();
  // At most this many blocks are kept ready.
  static constexpr size_t kMaxKept = 4;
  // Asks that `count` (at most kMaxKept) blocks be kept ready; 0 frees the ready ones and
  // stops warming.
  void Keep(size_t count);
  // Bytes held in blocks not taken, warm or being warmed.
  size_t HeldBytes() const;

 private:
  // The thread's body: maps and warms blocks while fewer than wanted_ are held.
  void Run();
  // Faults in the pages of [p, p + bytes) piece by piece; false when stopped meanwhile or
  // when the system cannot do it.
  bool Warm(char* p, size_t bytes);

  const size_t blockBytes_;            // Size of every block.
  mutable std::mutex mutex_;           // Guards everything below up to the thread.
  std::condition_variable wake_;       // wanted_ or stop_ changed.
  std::vector<void*> ready_;           // Warm blocks, not yet taken.
  size_t wanted_ = 0;                  // Blocks to keep ready.
  bool warming_ = false;               // The thread holds a block it is warming.
  bool stop_ = false;                  // The object is being destroyed.
  bool unsupported_ = false;           // The system refused to fault pages in on request.
  std::thread thread_;                 // Started by the first Keep with a count; last.
};

}  // namespace pm
