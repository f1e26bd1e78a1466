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

// Keeps spare blocks of every small size Bullet holds now, in proportion: `share`
// of 1 keeps as many again as are live. Tops up only, so asking again for the
// same share makes nothing new; a scene about to grow by a known share asks
// for it while it loads, and its growth then takes no memory from the heap.
void KeepSpare(double share);

// Blocks handed out and not yet given back, and blocks kept for reuse.
size_t LiveBlocks();
size_t SpareBlocks();

}  // namespace platform::bullet_heap
