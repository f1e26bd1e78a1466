#include "combat/PlayerGyro.h"

#include "combat/Gyro.h"
#include "combat/WeaponControl.h"
#include "utilities/MathUtils.h"

PlayerPointer PlayerGyro::ReadEnginePointer() {
    PlayerPointer p;
    p.primaryHeld = Input::IsPrimaryPointerHeld();
    p.touchCount = Input::TouchCount();
    // Only a finger's place over the UI counts, and asking about a hovering mouse costs a hit test.
    p.firstTouchOverUI = p.touchCount > 0 && Input::IsPointerOverUI();
    return p;
}

void PlayerGyro::Awake() {
    if (!readPointer) readPointer = &PlayerGyro::ReadEnginePointer;
}

void PlayerGyro::Start() {
    gameObject().SetName("Player");
    Bind();
}

void PlayerGyro::Bind() {
    _gyro = GetComponent<Gyro>();
    _gyroTransform = _gyro ? _gyro->root : nullptr;
    _weaponControl = _gyro ? _gyro->weaponControl : nullptr;
}

void PlayerGyro::InitControl() {
    if (!_joystick) _joystick = World::Get().FindObjectOfType<platform::Joystick>();
}

void PlayerGyro::FixedUpdate() {
    const PlayerPointer pointer = readPointer ? readPointer() : PlayerPointer{};
    float h = 0, v = 0;
    bool defend;
    if (platform::Joystick* stick = _joystick.Get()) {
        h = stick->Horizontal();
        v = stick->Vertical();
        // A stick at rest keeps the last heading.
        if ((h != 0 || v != 0) && _gyroTransform)
            _gyroTransform->SetRotation(math::Euler(0, MathUtils::Vector2ToAngle(-h, v), 0));
        defend = !pointer.primaryHeld;
    } else if (pointer.touchCount > 0) {
        // A finger on a button is not an attack.
        defend = pointer.firstTouchOverUI || !pointer.primaryHeld;
    } else {
        defend = !pointer.primaryHeld;
    }
    if (_weaponControl) _weaponControl->SetDefending(defend);
    if (_gyro && _gyro->controlEnabled && _gyroTransform && h * h + v * v > 0)
        _gyro->MoveUpdateInDirection(_gyroTransform->forward());
}
