/*
 * Awake caches the node's own transform, Init supplies the owner, position and indicator, and
 * SetSize scales both transforms.
 */
#pragma once
// The separate weapon-ring visual with its range indicator.
#include <vector>

#include "platform/Engine.h"

class FlyingWeapon;
class Gyro;

class WeaponRing : public Component {
  public:
    // Indicator scale per unit of ring size: SetSize(2) scales it to 2.6.
    static constexpr float RANGE_BASE_SCALE = 1.3f;

    std::vector<FlyingWeapon*> weapons;

    void Init(Gyro* owner, const Vector3& initPosition, Transform* rangeIndicator);
    void AlignGyro(Gyro* gyro, float sizeScale);
    void SetSize(float size);

    void Awake() override;

  private:
    Transform* _weapon = nullptr;
    Vector3 _initPosition{0, 0, 0};
    Transform* _rangeIndicator = nullptr;
};
