#pragma once
// What the trigger step made of each trigger collider, kept between steps in
// flat arrays by the collider's place in the scene's list of triggers. The
// step walks them in that order, so they stream through the cache instead of
// being fetched from thousands of scattered entries.
//
// A slot is good for a collider only while both agree: the slot names the
// collider's entry and the entry names the slot (a list swap moves an entry to
// another slot, or another entry into this one).
#include <cstdint>
#include <vector>

#include "platform/physics/Pose.h"
#include "platform/physics/WorldShape.h"

namespace platform {

class Transform;
struct ColliderEntry;

struct TriggerTable {
    static constexpr uint32_t kNoSlot = ~0u;

    // What decides a trigger's pairings besides its shape.
    struct Rules {
        int layer;
        uint32_t group, body;
        WorldShape::Kind kind;
        bool operator==(const Rules&) const = default;
    };

    std::vector<const ColliderEntry*> owner;
    std::vector<const Transform*> node;  // the collider's transform
    // The inputs the kept shape was made from.
    std::vector<Pose> pose;
    std::vector<Vector3> dimensions, center;
    std::vector<Rules> rules;
    std::vector<WorldShape> shape;
    std::vector<int32_t> restSlot;  // in the grid of resting triggers, -1: not there

    // Slots for `n` triggers; new ones hold nothing.
    void Resize(size_t n) {
        if (owner.size() >= n) return;
        owner.resize(n, nullptr);
        node.resize(n, nullptr);
        pose.resize(n);
        dimensions.resize(n);
        center.resize(n);
        rules.resize(n);
        shape.resize(n);
        restSlot.resize(n, -1);
    }
    void Reserve(size_t n) {
        owner.reserve(n);
        node.reserve(n);
        pose.reserve(n);
        dimensions.reserve(n);
        center.reserve(n);
        rules.reserve(n);
        shape.reserve(n);
        restSlot.reserve(n);
    }
};

}  // namespace platform
