#pragma once
// Bodies of weapon pieces built when a match loads, so a piece the fight adds
// (a wave of the spawner, a revived top's ring) takes one instead of building
// it. The piece's rules (the WeaponUnit component) are made when it is taken,
// so it runs its frame callbacks in the place a newly made piece would, and its
// body takes the next creation order.
#include <string>

#include "combat/CombatTemplates.h"
#include "platform/Engine.h"
#include "utilities/pooling/KeptBodies.h"

class WeaponUnit;

class WeaponUnitPool : public Kesto::Pooling::KeptBodies<WeaponUnitPool, WeaponUnit> {
  public:
    static constexpr const char* kRootName = "WeaponUnitPool";
    static constexpr const char* kTemplate = CombatTemplates::WEAPON_UNIT;

    // A piece of the template `prefab`: a kept body when it is the piece
    // template and one is ready, else a clone. Placed at `position` (in
    // `parent`'s space when given) or, with no position, where the template puts it.
    static GameObject* Make(const std::string& prefab, Transform* parent, const Vector3* position = nullptr);

  private:
    friend KeptBodies;
    void Strip(GameObject& body);
    void Place(GameObject& body, Transform* parent, const Vector3* position) const;

    Vector3 _position{0}, _scale{1};
    Quaternion _rotation{1, 0, 0, 0};
};
