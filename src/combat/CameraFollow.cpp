/*
 * Moves the rig with the target each physics step and eases the orthographic size towards a goal.
 * LateUpdate compares the ring with the last displayed state and, on a difference, SetDefendView
 * sets a new goal that FixedUpdate then works off.
 */
#include "combat/CameraFollow.h"

#include <cmath>

#include "combat/Gyro.h"
#include "combat/WeaponControl.h"

namespace {
constexpr float SNAP_SIZE_DISTANCE = 0.1f;
}

void CameraFollow::Awake() {
    instance = this;
}

void CameraFollow::OnDestroy() {
    // A newer camera may have taken the slot already; only the current holder clears it.
    if (instance == this) instance = nullptr;
}

void CameraFollow::SetTarget(Gyro* playerGyro) {
    if (!playerGyro) return;
    _playerWeapons = playerGyro->weaponControl;
    _target = &playerGyro->gameObject();
    transform().SetPosition(playerGyro->transform().position());
    if (WeaponControl* ring = _playerWeapons.Get())
        SetDefendView(ring->IsDefending(), ring->GetWeaponCount(), ring->GetRadiusProgress());
}

void CameraFollow::SetDefendView(bool defending, int weaponCount, float playerRadiusProgress) {
    _displayDefendView = defending;
    _displayCount = weaponCount;
    // With the default settings, half radius progress gives 10 + 0.5 * 2 = 11 when defending and
    // 16 when attacking.
    _cameraTargetSize = (defending ? cameraMinSize : cameraMaxSize) + playerRadiusProgress * cameraSizeRange;
    _needChangeCameraSize = true;
}

void CameraFollow::LateUpdate() {
    WeaponControl* ring = _playerWeapons.Get();
    if (!ring) return;
    if (ring->IsDefending() == _displayDefendView && ring->GetWeaponCount() == _displayCount) return;
    SetDefendView(ring->IsDefending(), ring->GetWeaponCount(), ring->GetRadiusProgress());
}

void CameraFollow::FixedUpdate() {
    GameObject* target = _target.Get();
    if (!target) return;
    const Transform& t = target->transform();
    const Vector3 at = t.position();
    transform().SetPosition(Vector3(at.x, transform().position().y, at.z) + t.forward() * forwardThreshold);
    if (!_needChangeCameraSize) return;
    float size = math::SmoothDamp(_orthographicSize, _cameraTargetSize, _cameraSizeChangeSpeed, dampTime,
                                  Time::fixedDeltaTime());
    // Damping only creeps towards the goal, so the last 0.1 is snapped to end the change.
    if (std::fabs(size - _cameraTargetSize) < SNAP_SIZE_DISTANCE) {
        size = _cameraTargetSize;
        _needChangeCameraSize = false;
    }
    _orthographicSize = size;
}
