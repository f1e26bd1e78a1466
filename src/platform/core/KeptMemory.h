#pragma once
// Memory for objects that are made and freed all match long (a piece's rules,
// a mine's): a freed block is kept by size and handed to the next object of
// that size. The object itself is still new - built, registered and updated in
// the order any other would be; only its memory comes back. A class takes
// part by deriving from KeptMemory.
#include <cstddef>

namespace platform {

namespace kept_memory {

void* Take(std::size_t size);
void Give(void* block, std::size_t size) noexcept;
// Blocks of `size` kept for reuse now.
std::size_t Spare(std::size_t size);

}  // namespace kept_memory

class KeptMemory {
  public:
    static void* operator new(std::size_t size) { return kept_memory::Take(size); }
    // Sized: a class with a virtual destructor passes the size of what is freed.
    static void operator delete(void* block, std::size_t size) noexcept { kept_memory::Give(block, size); }
};

// For the control blocks and buffers of standard containers and shared_ptrs
// made as often as the objects above.
template <class T>
struct KeptAllocator {
    using value_type = T;
    KeptAllocator() = default;
    template <class U>
    KeptAllocator(const KeptAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(kept_memory::Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { kept_memory::Give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const KeptAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace platform
