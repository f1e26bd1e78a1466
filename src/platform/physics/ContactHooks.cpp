#include "platform/physics/ContactHooks.h"

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

namespace {

#if defined(__GXX_ABI_VERSION) && (defined(__x86_64__) || defined(__aarch64__))
#define GYRO_ITANIUM_VTABLES 1
#endif

#ifdef GYRO_ITANIUM_VTABLES
// A pointer to a virtual member function holds the slot's byte offset in the
// virtual table; the "virtual" flag is the low bit of the pointer (x86-64) or
// of the adjustment (AArch64).
template <class Pmf>
long VirtualSlot(Pmf pmf) {
    struct Rep {
        std::uintptr_t ptr;
        std::ptrdiff_t adj;
    } rep;
    static_assert(sizeof(Pmf) == sizeof(Rep));
    std::memcpy(&rep, &pmf, sizeof rep);
#if defined(__aarch64__)
    if (!(rep.adj & 1)) return -1;
    return static_cast<long>(rep.ptr / sizeof(void*));
#else
    if (!(rep.ptr & 1)) return -1;
    return static_cast<long>((rep.ptr - 1) / sizeof(void*));
#endif
}

const void* const* VtableOf(const Component& c) {
    const void* const* table;
    std::memcpy(&table, static_cast<const void*>(&c), sizeof table);
    return table;
}

struct Reader {
    long slots[3] = {-1, -1, -1};
    const void* base[3] = {};
    bool works = false;

    unsigned Read(const Component& c) const {
        const void* const* table = VtableOf(c);
        unsigned hooks = 0;
        for (int i = 0; i < 3; ++i)
            if (table[slots[i]] != base[i]) hooks |= 1u << i;
        return hooks;
    }
};

struct Silent : Component {};
struct StayOnly : Component {
    void OnTriggerStay(Collider&) override {}
};
struct EnterAndHit : Component {
    void OnTriggerEnter(Collider&) override {}
    void OnCollisionEnter(const Collision&) override {}
};

Reader MakeReader() {
    Reader r;
    r.slots[0] = VirtualSlot(&Component::OnTriggerEnter);
    r.slots[1] = VirtualSlot(&Component::OnTriggerStay);
    r.slots[2] = VirtualSlot(&Component::OnCollisionEnter);
    for (long s : r.slots)
        if (s < 0) return r;
    const Component plain;
    const void* const* table = VtableOf(plain);
    for (int i = 0; i < 3; ++i) r.base[i] = table[r.slots[i]];
    r.works = true;
    const Silent silent;
    const StayOnly stay;
    const EnterAndHit enterAndHit;
    r.works = r.Read(plain) == 0 && r.Read(silent) == 0 && r.Read(stay) == kHookTriggerStay &&
              r.Read(enterAndHit) == (kHookTriggerEnter | kHookCollisionEnter);
    return r;
}
#endif

}  // namespace

unsigned ContactHooksOf(const Component& component) {
#ifdef GYRO_ITANIUM_VTABLES
    static const Reader reader = MakeReader();
    if (reader.works) return reader.Read(component);
#else
    (void)component;
#endif
    return kAllContactHooks;
}

}  // namespace platform
