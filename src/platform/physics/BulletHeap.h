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

// Keeps the blocks of `pairs` pair caches, on top of the share KeepSpare keeps:
// Bullet makes one for each pair of compound bodies (every body of ours is one)
// when the two first come near, and frees it when they part. Set anew by each
// call and topped up only, like KeepSpare; a scene asks for the pairs its bodies
// can make while it loads, and their meetings then take no memory from the heap.
void KeepPairCaches(size_t pairs);

// Blocks handed out and not yet given back, and blocks kept for reuse.
size_t LiveBlocks();
size_t SpareBlocks();

}  // namespace platform::bullet_heap
