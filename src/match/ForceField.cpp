#include "match/ForceField.h"

#include <algorithm>

#include "match/ConstGameConfig.h"
#include "match/Layers.h"

// Made with the arena: room for every top at once, so the first crowd in the field grows nothing mid-fight.
ForceField::ForceField() {
    _pushedThisStep.reserve(ConstGameConfig::MAX_PLAYER_COUNT);
}

void ForceField::OnTriggerStay(platform::Collider& other) {
    if (other.gameObject().layer() != Layers::Gyro()) return;
    platform::Rigidbody* body = other.attachedRigidbody();
    if (!body) return;
    if (Time::fixedTime() != _stepTime) {
        _stepTime = Time::fixedTime();
        _pushedThisStep.clear();
    }
    if (std::find(_pushedThisStep.begin(), _pushedThisStep.end(), body) != _pushedThisStep.end()) return;
    _pushedThisStep.push_back(body);
    body->AddForce(forceDirection * forceStrength, platform::ForceMode::Force);
}
