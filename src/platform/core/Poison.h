#pragma once
// Blocks kept for reuse are poisoned while they wait, so the address sanitizer
// still catches an object used after it was freed; the first word (the kept
// list's link) stays readable so the leak checker can follow the list.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define GYRO_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define GYRO_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define GYRO_POISON(p, n) ((void)(p), (void)(n))
#define GYRO_UNPOISON(p, n) ((void)(p), (void)(n))
#endif
