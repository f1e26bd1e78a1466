#pragma once
// Counts every heap allocation of the process while `g_counting` is set, which
// makes a steady frame's count exact: malloc, calloc, realloc and the aligned
// forms at the C level (so Bullet's allocator, SDL and the C++ library are
// seen too), and every form of operator new on top of them, each counted once.
//
// Without a sanitizer the C functions are replaced outright and forward to
// glibc's own; a sanitizer owns malloc itself, so there its allocator hook
// does the counting. The replacements are ordinary definitions, as the
// language asks of them: include this header from one source file of a
// program only.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

// GCC sees malloc and free behind the replaced operators once they inline and
// takes the pairing for a mismatch; here it is the intended one.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define GYRO_COUNT_BY_SANITIZER_HOOK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define GYRO_COUNT_BY_SANITIZER_HOOK 1
#endif
#endif

inline std::atomic<bool> g_counting{true};
inline std::atomic<uint64_t> g_allocations{0};
// Called on every counted allocation when set (a benchmark prints where they come from).
inline void (*g_onAllocation)() = nullptr;

namespace allocation_counter {
inline void Count() {
    if (!g_counting.load(std::memory_order_relaxed)) return;
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void (*hook)() = g_onAllocation) {
        g_onAllocation = nullptr;  // whatever the hook allocates is not its own business
        hook();
        g_onAllocation = hook;
    }
}
}  // namespace allocation_counter

#ifdef GYRO_COUNT_BY_SANITIZER_HOOK
// The sanitizers' own hook (declared here: not every compiler ships the header).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocate)(const volatile void*, size_t),
                                                         void (*onRelease)(const volatile void*));

namespace allocation_counter {
inline void OnAllocate(const volatile void*, size_t) {
    Count();
}
inline void OnRelease(const volatile void*) {}
// Installed before main: allocations of static set-up count as well.
inline const int kHookInstalled = __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnRelease);
}  // namespace allocation_counter
#else
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);

void* malloc(size_t size) {
    allocation_counter::Count();
    return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) {
    allocation_counter::Count();
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t size) {
    // Shrinking to nothing frees; anything else may move the block.
    if (size != 0 || !p) allocation_counter::Count();
    return __libc_realloc(p, size);
}
void free(void* p) {
    __libc_free(p);
}
void* memalign(size_t alignment, size_t size) {
    allocation_counter::Count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    allocation_counter::Count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return 22;  // EINVAL
    allocation_counter::Count();
    void* p = __libc_memalign(alignment, size);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
}
#endif

namespace allocation_counter {
inline void* Allocate(std::size_t size) {
    return std::malloc(size ? size : 1);
}
inline void* AllocateAligned(std::size_t size, std::align_val_t align) {
    const std::size_t a =
        static_cast<std::size_t>(align) < sizeof(void*) ? sizeof(void*) : static_cast<std::size_t>(align);
    void* p = nullptr;
    return posix_memalign(&p, a, size ? size : 1) == 0 ? p : nullptr;
}
}  // namespace allocation_counter

// Every form is replaced, so that each pairs with its own release; the count
// is taken where they reach malloc.
void* operator new(std::size_t size) {
    if (void* p = allocation_counter::Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocation_counter::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocation_counter::Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = allocation_counter::AllocateAligned(size, align)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return allocation_counter::AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return allocation_counter::AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
