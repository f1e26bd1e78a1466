#pragma once
// Bullet's allocations (shapes, bodies, tree nodes, arrays) go through here
// rather than straight to malloc. Freed blocks are kept by size for the next
// request of that size, so a scene whose pieces keep changing bodies and
// shapes stops touching the process heap once it has seen its peak.
#include <cstddef>

namespace platform::bullet_heap {

// Routes Bullet's allocator here; safe to call more than once. Runs before
// main as well, so Bullet never holds a block from another allocator.
void Install();

// Blocks handed out and not yet given back, and blocks kept for reuse.
size_t LiveBlocks();
size_t SpareBlocks();

}  // namespace platform::bullet_heap
