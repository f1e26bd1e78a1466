#pragma once
// Trigger colliders below this node (up to the next group) never report
// contacts with one another. Put one on a node whose children move as one and
// never need to see each other, such as the pieces of a weapon ring: thousands
// of neighbouring pieces then cost nothing among themselves.
#include "platform/core/Component.h"

namespace platform {

class PhysicsScene;

class TriggerGroup final : public Component {
  public:
    ~TriggerGroup() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsScene;
    PhysicsScene* _scene = nullptr;
};

}  // namespace platform
