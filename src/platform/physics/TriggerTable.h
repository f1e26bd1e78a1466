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

    // A trigger two nodes below its group's node (a model on a ring's piece):
    // while neither node changes, its shape in the group's frame stays the
    // same, and a turning ring places all its pieces from one matrix instead
    // of composing every piece's chain of poses anew.
    //
    // A trigger in no group whose node or parent is a root (a piece lying on
    // the floor) is linked too, `rooted`: while neither node changes, its pose
    // and so its shape stay as they are, and nothing need be composed.
    struct Link {
        const Transform* parent = nullptr;  // null: no link, unless rooted
        const Transform* group = nullptr;
        bool rooted = false;
        uint32_t groupIndex = 0, epoch = 0, groupVersion = 0;
        // The local values the shape was made from: [0] the collider's node, [1] its parent.
        Vector3 position[2]{};
        Quaternion rotation[2]{};
        Vector3 scale[2]{};
    };
    std::vector<Link> link;
    std::vector<WorldShape> local;  // the shape in the group node's frame, where linked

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
        link.resize(n);
        local.resize(n);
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
        link.reserve(n);
        local.reserve(n);
    }
};

}  // namespace platform
