// Large blocks mapped from the system with large-page alignment; small ones from malloc.
// Growth of a large block remaps its pages instead of copying them.
#include "platform/pm/controls/large_block.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace pm {
namespace {

bool IsLarge(size_t bytes) { return bytes >= kLargeBlockBytes; }

// Sizes this close to the end of the address space cannot be rounded to whole large pages.
bool TooLarge(size_t bytes) { return bytes > SIZE_MAX - 2 * kLargeBlockBytes; }

// The mapped size of a large block: whole large pages.
size_t Rounded(size_t bytes) { return (bytes + kLargeBlockBytes - 1) & ~(kLargeBlockBytes - 1); }

// Maps `rounded` bytes at an address aligned to kLargeBlockBytes: one large page more is
// mapped and what lies outside the aligned part is unmapped again.
void* MapAligned(size_t rounded) {
  const size_t span = rounded + kLargeBlockBytes;
  void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t aligned = (start + kLargeBlockBytes - 1) & ~(uintptr_t{kLargeBlockBytes} - 1);
  const size_t head = aligned - start;
  const size_t tail = span - head - rounded;
  if (head != 0) munmap(raw, head);
  if (tail != 0) munmap(reinterpret_cast<void*>(aligned + rounded), tail);
  void* p = reinterpret_cast<void*>(aligned);
  // Only advice: without large pages the block works the same, with more page faults.
  madvise(p, rounded, MADV_HUGEPAGE);
  return p;
}

}  // namespace

void* AllocateBlock(size_t bytes) {
  if (TooLarge(bytes)) return nullptr;
  if (!IsLarge(bytes)) return std::malloc(bytes == 0 ? 1 : bytes);
  return MapAligned(Rounded(bytes));
}

void FreeBlock(void* p, size_t bytes) {
  if (p == nullptr) return;
  if (!IsLarge(bytes)) {
    std::free(p);
    return;
  }
  munmap(p, Rounded(bytes));
}

void* GrowBlock(void* p, size_t oldBytes, size_t newBytes) {
  if (TooLarge(newBytes)) return nullptr;
  if (p == nullptr) return AllocateBlock(newBytes);
  if (!IsLarge(newBytes)) return std::realloc(p, newBytes);
  if (!IsLarge(oldBytes)) {
    // At most one large page is copied, once.
    void* q = MapAligned(Rounded(newBytes));
    if (q == nullptr) return nullptr;
    std::memcpy(q, p, oldBytes);
    std::free(p);
    return q;
  }
  const size_t oldRounded = Rounded(oldBytes);
  const size_t newRounded = Rounded(newBytes);
  if (newRounded == oldRounded) return p;
  // In place when the addresses behind the block are free.
  void* q = mremap(p, oldRounded, newRounded, 0);
  if (q == MAP_FAILED) {
    // Elsewhere: an aligned range is reserved first and the pages are moved onto it, so the
    // block keeps its large-page alignment.
    void* target = MapAligned(newRounded);
    if (target == nullptr) return nullptr;
    q = mremap(p, oldRounded, newRounded, MREMAP_MAYMOVE | MREMAP_FIXED, target);
    if (q == MAP_FAILED) {
      munmap(target, newRounded);
      return nullptr;
    }
  }
  madvise(q, newRounded, MADV_HUGEPAGE);
  return q;
}

}  // namespace pm
