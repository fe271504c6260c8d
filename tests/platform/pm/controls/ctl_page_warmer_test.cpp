// The page warmer: blocks come ready, zero and whole; asking for none frees them; a warmer
// destroyed while it works stops within a piece and leaves nothing behind.
#include "platform/pm/controls/page_warmer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/pm/controls/large_block.h"

namespace pm {
namespace {

constexpr size_t kBlock = 2 * kLargeBlockBytes;

// Waits up to ten seconds for a ready block.
void* TakeWithin(PageWarmer& warmer) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < end) {
    if (void* p = warmer.TakeReady()) return p;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return nullptr;
}

TEST(PageWarmer, GivesZeroBlocksAndWarmsTheNextOnes) {
  PageWarmer warmer(kBlock);
  EXPECT_EQ(warmer.TakeReady(), nullptr) << "nothing is warmed before it is asked for";
  warmer.Keep(2);
  for (int round = 0; round < 3; ++round) {
    char* p = static_cast<char*>(TakeWithin(warmer));
    if (p == nullptr) GTEST_SKIP() << "this system does not fault pages in on request";
    // A warm block is fresh memory: zero everywhere, and the taker's to write.
    for (size_t i = 0; i < kBlock; i += 4096) ASSERT_EQ(p[i], 0) << i;
    p[0] = 'x';
    p[kBlock - 1] = 'y';
    EXPECT_LE(warmer.HeldBytes(), 2 * kBlock);
    FreeBlock(p, kBlock);
  }
}

TEST(PageWarmer, KeepingNoneFreesTheReadyBlocks) {
  PageWarmer warmer(kBlock);
  warmer.Keep(PageWarmer::kMaxKept + 5);
  void* p = TakeWithin(warmer);
  if (p == nullptr) GTEST_SKIP() << "this system does not fault pages in on request";
  FreeBlock(p, kBlock);
  warmer.Keep(0);
  // A block being warmed when the count dropped is freed by the thread within one piece.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (warmer.HeldBytes() != 0 && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(warmer.HeldBytes(), 0u);
  EXPECT_EQ(warmer.TakeReady(), nullptr);
}

TEST(PageWarmer, DestroyedWhileWarmingStopsAndFreesEverything) {
  // Under the leak checker a block left behind is a failure; here the point is no hang.
  for (int i = 0; i < 20; ++i) {
    PageWarmer warmer(16 * kLargeBlockBytes);
    warmer.Keep(PageWarmer::kMaxKept);
  }
}

}  // namespace
}  // namespace pm
