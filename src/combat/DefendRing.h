#pragma once
// The defend shield's ring, sized to the weapon ring each time the shield shows.
#include "platform/Engine.h"

class WeaponControl;

class DefendRing : public Component {
  public:
    WeaponControl* weapons = nullptr;
    Transform* ring = nullptr;
    float minRingSize = 1.0f;
    float maxRingSize = 1.0f;

    void OnEnable() override;
};
