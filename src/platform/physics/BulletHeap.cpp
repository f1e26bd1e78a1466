#include "platform/physics/BulletHeap.h"

#include <BulletCollision/CollisionDispatch/btHashedSimplePairCache.h>
#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#include "platform/core/Poison.h"

namespace platform::bullet_heap {

namespace {

// Small blocks in steps of 16 bytes, bigger ones in powers of two.
constexpr size_t kStep = 16;
constexpr size_t kSmallLimit = 4096;
constexpr size_t kSmallClasses = kSmallLimit / kStep;
constexpr size_t kClasses = kSmallClasses + 40;
constexpr uint64_t kMagic = 0x6779726f68656170ull;

// Sits in front of every block; keeps the block 16-byte aligned.
struct alignas(16) Header {
    uint64_t magic;
    uint32_t sizeClass;
};
static_assert(sizeof(Header) == 16);

struct FreeBlock {
    FreeBlock* next;
};

size_t ClassOf(size_t size) {
    if (size <= kSmallLimit) return size == 0 ? 0 : (size - 1) / kStep;
    size_t c = kSmallClasses, capacity = kSmallLimit * 2;
    while (capacity < size) {
        capacity *= 2;
        ++c;
    }
    return c;
}

size_t CapacityOf(size_t sizeClass) {
    if (sizeClass < kSmallClasses) return (sizeClass + 1) * kStep;
    return kSmallLimit << (sizeClass - kSmallClasses + 1);
}

struct Heap {
    std::mutex mutex;  // Bullet may run on more than one thread in tests
    std::array<FreeBlock*, kClasses> spare{};
    std::array<size_t, kClasses> liveOf{}, keptOf{};
    // What the kept lists hold ready: a share of what is live (KeepSpare) plus the blocks of
    // the pair caches asked for (KeepPairCaches), each set anew by its latest call.
    std::array<size_t, kClasses> shareOf{}, pairsOf{};
    size_t live = 0, kept = 0;
};

// Never destroyed: Bullet objects owned by statics are freed after it would be.
Heap& TheHeap() {
    static Heap* heap = new Heap;
    return *heap;
}

void* NewBlock(size_t sizeClass) {
    auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + CapacityOf(sizeClass)));
    if (!header) return nullptr;
    header->magic = kMagic;
    header->sizeClass = static_cast<uint32_t>(sizeClass);
    return header + 1;
}

// Called with the heap's lock held.
void Keep(Heap& heap, void* p, size_t sizeClass) {
    auto* block = static_cast<FreeBlock*>(p);
    block->next = heap.spare[sizeClass];
    heap.spare[sizeClass] = block;
    GYRO_POISON(block + 1, CapacityOf(sizeClass) - sizeof(FreeBlock));
    ++heap.kept;
    ++heap.keptOf[sizeClass];
}

// Called with the heap's lock held; false when the system is out of memory.
bool TopUp(Heap& heap, size_t sizeClass) {
    while (heap.keptOf[sizeClass] < heap.shareOf[sizeClass] + heap.pairsOf[sizeClass]) {
        void* block = NewBlock(sizeClass);
        if (!block) return false;
        Keep(heap, block, sizeClass);
    }
    return true;
}

void* Allocate(size_t size) {
    const size_t c = ClassOf(size);
    if (c >= kClasses) return nullptr;
    Heap& heap = TheHeap();
    {
        std::lock_guard lock(heap.mutex);
        ++heap.live;
        ++heap.liveOf[c];
        if (FreeBlock* block = heap.spare[c]) {
            GYRO_UNPOISON(block + 1, CapacityOf(c) - sizeof(FreeBlock));
            heap.spare[c] = block->next;
            --heap.kept;
            --heap.keptOf[c];
            return block;
        }
    }
    void* block = NewBlock(c);
    if (!block) {
        std::lock_guard lock(heap.mutex);
        --heap.live;
        --heap.liveOf[c];
    }
    return block;
}

void Release(void* p) {
    if (!p) return;
    Header* header = static_cast<Header*>(p) - 1;
    if (header->magic != kMagic || header->sizeClass >= kClasses) {
        // Allocated before we were installed.
        std::free(p);
        return;
    }
    Heap& heap = TheHeap();
    std::lock_guard lock(heap.mutex);
    Keep(heap, p, header->sizeClass);
    --heap.live;
    --heap.liveOf[header->sizeClass];
}

[[maybe_unused]] const bool kInstalledBeforeMain = (Install(), true);

}  // namespace

void Install() {
    TheHeap();
    btAlignedAllocSetCustom(&Allocate, &Release);
}

void KeepSpare(double share) {
    if (!(share > 0)) return;
    Heap& heap = TheHeap();
    std::lock_guard lock(heap.mutex);
    // Only the small classes grow with the pieces (shapes, bodies, proxies); the big ones are
    // Bullet's arrays, which double as they grow, and keeping copies of those would make every
    // match hold as much again as the biggest seen so far.
    for (size_t c = 0; c < kSmallClasses; ++c) {
        heap.shareOf[c] = static_cast<size_t>(std::ceil(static_cast<double>(heap.liveOf[c]) * share));
        if (!TopUp(heap, c)) return;
    }
}

void KeepPairCaches(size_t pairs) {
    // One cache made and freed the way Bullet's compound-compound algorithm makes and frees it
    // shows the very blocks it takes: the cache and its first tables.
    Heap& heap = TheHeap();
    auto liveNow = [&heap] {
        std::lock_guard lock(heap.mutex);
        return heap.liveOf;
    };
    const auto before = liveNow();
    void* block = btAlignedAlloc(sizeof(btHashedSimplePairCache), 16);
    if (!block) return;
    auto* cache = new (block) btHashedSimplePairCache();
    const auto during = liveNow();
    cache->~btHashedSimplePairCache();
    btAlignedFree(cache);
    std::lock_guard lock(heap.mutex);
    // Held apart from the share for growth: pieces changing hands and tops meeting come together.
    for (size_t c = 0; c < kSmallClasses; ++c) {
        heap.pairsOf[c] = during[c] > before[c] ? (during[c] - before[c]) * pairs : 0;
        if (!TopUp(heap, c)) return;
    }
}

size_t LiveBlocks() {
    std::lock_guard lock(TheHeap().mutex);
    return TheHeap().live;
}

size_t SpareBlocks() {
    std::lock_guard lock(TheHeap().mutex);
    return TheHeap().kept;
}

}  // namespace platform::bullet_heap
