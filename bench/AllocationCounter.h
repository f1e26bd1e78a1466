#pragma once
// Replaces the global allocation functions so that every heap allocation of
// the process is counted, which makes a steady frame's count exact. The
// replacements are ordinary definitions, as the language asks of them: include
// this header from one source file of a program only.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

// The replacements below pair malloc with free on purpose; GCC cannot see that
// every operator new here is ours.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

inline std::atomic<uint64_t> g_allocations{0};

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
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
