// Memory blocks for stores that grow to hundreds of megabytes: large ones are mapped
// straight from the system, aligned for large pages, and handed back the moment they are freed.
#pragma once

#include <cstddef>

namespace pm {

// Blocks of at least this many bytes are mapped from the system; smaller ones come from malloc.
inline constexpr size_t kLargeBlockBytes = size_t{2} << 20;

// A block of `bytes` (0 is taken as 1), or null when the system refuses. Large blocks are
// aligned to kLargeBlockBytes and advised for large pages: filling hundreds of megabytes is
// bound by page faults, and large pages need 512 times fewer. Their pages become resident only
// when written. Freeing one unmaps it, so a store that is emptied leaves nothing behind in the
// allocator's free lists for the next fill to stand beside.
void* AllocateBlock(size_t bytes);
// Frees a block from AllocateBlock or GrowBlock; `bytes` is the size it was obtained with.
void FreeBlock(void* p, size_t bytes);
// Gives a block of `newBytes` (> oldBytes) that starts with the old block's content, or null
// when refused; the old block is then untouched. A large block is moved by remapping its
// pages, so its content is never copied and never resident twice. The old block is gone
// after a successful call.
void* GrowBlock(void* p, size_t oldBytes, size_t newBytes);

}  // namespace pm
