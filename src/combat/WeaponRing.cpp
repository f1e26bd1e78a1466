/*
 * Hands an owner to a set of weapons and scales this node together with a separate range
 * indicator.
 */
#include "combat/WeaponRing.h"

#include "combat/FlyingWeapon.h"

void WeaponRing::Awake() {
    _weapon = &transform();
}

void WeaponRing::Init(Gyro* owner, const Vector3& initPosition, Transform* rangeIndicator) {
    for (FlyingWeapon* weapon : weapons)
        if (weapon) weapon->owner = owner;
    _initPosition = initPosition;
    _rangeIndicator = rangeIndicator;
    // _weapon is set in Awake, so an Init that runs earlier stores the position without moving the
    // node.
    if (_weapon) _weapon->SetLocalPosition(initPosition);
}

void WeaponRing::AlignGyro(Gyro* /*gyro*/, float /*sizeScale*/) {}

void WeaponRing::SetSize(float size) {
    if (_weapon) _weapon->SetLocalScale(Vector3(size));
    if (_rangeIndicator) _rangeIndicator->SetLocalScale(Vector3(size * RANGE_BASE_SCALE));
}
