#pragma once
// World poses of one step, memoised for nodes with several children (a ring
// node shared by hundreds of pieces is composed once, not once per piece).
// Also finds the trigger group a node belongs to along the way.
#include <cstdint>
#include <vector>

#include "platform/physics/Pose.h"

namespace platform {

class Transform;

class PoseCache {
  public:
    struct Result {
        Pose pose;
        uint32_t group;  // 0 = none, else the group's index + 1
    };

    PoseCache();
    // Starts a new step: earlier results are forgotten.
    void Begin();
    // Group nodes, sorted by address: set before Begin.
    void SetGroups(const std::vector<const Transform*>& sortedGroupNodes);
    Result Get(const Transform& t);
    // The same for a node with children of its own (a group's), remembered for the step.
    Result GetNode(const Transform& t) { return GetShared(t); }

  private:
    // The pose of a node above the one asked for: these are the ones shared.
    Result GetShared(const Transform& t);
    struct Slot {
        const Transform* key = nullptr;
        uint32_t stamp = 0;
        Result value;
    };
    uint32_t GroupOf(const Transform& t) const;

    std::vector<Slot> _slots;
    std::vector<const Transform*> _groups;
    uint64_t _groupBits = 0;  // quick "surely not a group node" test by address
    uint32_t _stamp = 0;
};

}  // namespace platform
