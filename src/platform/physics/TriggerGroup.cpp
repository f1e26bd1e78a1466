/*
 * Enters the component in the current physics world's scene when enabled; with no current world,
 * enabling does nothing.
 */
#include "platform/physics/TriggerGroup.h"

#include "platform/physics/PhysicsScene.h"

namespace platform {

TriggerGroup::~TriggerGroup() {
    if (_scene) _scene->Remove(*this);
}

void TriggerGroup::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->scene().Add(*this);
}

void TriggerGroup::OnDisable() {
    if (_scene) _scene->Remove(*this);
}

}  // namespace platform
