#include "platform/core/KeptMemory.h"

#include <array>
#include <mutex>
#include <new>

#include "platform/core/Poison.h"

namespace platform::kept_memory {

namespace {

constexpr std::size_t kStep = 16;
constexpr std::size_t kLimit = 2048;  // bigger objects are rare enough for the heap
constexpr std::size_t kClasses = kLimit / kStep;

struct FreeBlock {
    FreeBlock* next;
};

// Sizes that round to the same class share blocks, so each block is as big as its class.
std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / kStep;
}

std::size_t CapacityOf(std::size_t sizeClass) {
    return (sizeClass + 1) * kStep;
}

struct Lists {
    std::mutex mutex;
    std::array<FreeBlock*, kClasses> spare{};
    std::array<std::size_t, kClasses> count{};
};

// Never destroyed: objects owned by statics may be freed after it would be.
Lists& TheLists() {
    static Lists* lists = new Lists;
    return *lists;
}

}  // namespace

void* Take(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    Lists& lists = TheLists();
    {
        std::lock_guard lock(lists.mutex);
        if (FreeBlock* block = lists.spare[c]) {
            GYRO_UNPOISON(block + 1, CapacityOf(c) - sizeof(FreeBlock));
            lists.spare[c] = block->next;
            --lists.count[c];
            return block;
        }
    }
    return ::operator new(CapacityOf(c));
}

void Give(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(block);
        return;
    }
    Lists& lists = TheLists();
    std::lock_guard lock(lists.mutex);
    auto* kept = static_cast<FreeBlock*>(block);
    kept->next = lists.spare[c];
    lists.spare[c] = kept;
    ++lists.count[c];
    GYRO_POISON(kept + 1, CapacityOf(c) - sizeof(FreeBlock));
}

std::size_t Spare(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return 0;
    std::lock_guard lock(TheLists().mutex);
    return TheLists().count[c];
}

}  // namespace platform::kept_memory
