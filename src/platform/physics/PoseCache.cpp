/*
 * Computes world poses by walking up the parent chain and keeps those of nodes with several
 * children in a fixed table, so siblings share the work. Each result also carries the nearest
 * trigger group at or above the node, found in the same walk. Results are valid for one stamp:
 * Begin must run after transforms or groups change, or old poses come back.
 */
#include "platform/physics/PoseCache.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace platform {

namespace {
constexpr size_t kSlots = 1024;
}

PoseCache::PoseCache() : _slots(kSlots) {}

void PoseCache::Begin() {
    // Raising the stamp outdates every slot without touching the table. When the counter wraps to
    // 0, the slots are cleared so that a stamp from the earlier round cannot match again.
    if (++_stamp == 0) {
        for (Slot& s : _slots) s.stamp = 0;
        _stamp = 1;
    }
}

namespace {
uint64_t AddressBit(const void* p) {
    // Maps an address to one of 64 bits. Different nodes may share a bit, so a set bit proves
    // nothing, while a clear one rules the node out.
    return uint64_t(1) << ((reinterpret_cast<uintptr_t>(p) >> 5) & 63);
}
}  // namespace

void PoseCache::SetGroups(const std::vector<const Transform*>& sortedGroupNodes) {
    _groups.assign(sortedGroupNodes.begin(), sortedGroupNodes.end());
    _groupBits = 0;
    for (const Transform* t : _groups) _groupBits |= AddressBit(t);
}

uint32_t PoseCache::GroupOf(const Transform& t) const {
    if (!(_groupBits & AddressBit(&t))) return 0;
    // The binary search relies on the address order SetGroups asks for.
    auto it = std::lower_bound(_groups.begin(), _groups.end(), &t);
    if (it == _groups.end() || *it != &t) return 0;
    return static_cast<uint32_t>(it - _groups.begin()) + 1;
}

PoseCache::Result PoseCache::Get(const Transform& t) {
    // The node asked for is a collider's own, asked for once a step: only the
    // nodes above it are worth remembering.
    const Transform* parent = t.parent();
    if (!parent) return {{t.localPosition(), t.localRotation(), t.localScale()}, GroupOf(t)};
    const Result p = GetShared(*parent);
    const uint32_t own = GroupOf(t);
    // A node's own group wins over one inherited from above, so the nearest group counts.
    return {p.pose.Compose(t.localPosition(), t.localRotation(), t.localScale()), own ? own : p.group};
}

PoseCache::Result PoseCache::GetShared(const Transform& t) {
    const bool shared = t.childCount() > 1;
    Slot* slot = nullptr;
    if (shared) {
        auto h = reinterpret_cast<uintptr_t>(&t);
        // One slot per hash value: a colliding node simply overwrites the other, which costs a
        // recomputation but no wrong answer, since the key is compared as well as the stamp.
        slot = &_slots[((h >> 4) * 0x9E3779B97F4A7C15ull >> 40) & (kSlots - 1)];
        if (slot->key == &t && slot->stamp == _stamp) return slot->value;
    }
    Result r;
    uint32_t own = GroupOf(t);
    if (const Transform* parent = t.parent()) {
        Result p = GetShared(*parent);
        r.pose = p.pose.Compose(t.localPosition(), t.localRotation(), t.localScale());
        r.group = own ? own : p.group;
    } else {
        r.pose = {t.localPosition(), t.localRotation(), t.localScale()};
        r.group = own;
    }
    if (slot) {
        slot->key = &t;
        slot->stamp = _stamp;
        slot->value = r;
    }
    return r;
}

}  // namespace platform
