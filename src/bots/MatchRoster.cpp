#include "bots/MatchRoster.h"

#include "match/GameManager.h"

const std::vector<Gyro*>& MatchRoster::Gyros() const {
    // Before the manager exists (or after it is gone) nobody is on the field.
    static const std::vector<Gyro*> kNobody;
    return GameManager::instance ? GameManager::instance->Gyros() : kNobody;
}

Gyro* MatchRoster::PlayerGyro() const {
    return GameManager::instance ? GameManager::instance->PlayerGyro() : nullptr;
}

const MatchRoster& MatchRoster::Shared() {
    static const MatchRoster roster;
    return roster;
}
