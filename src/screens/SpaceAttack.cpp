#include "screens/SpaceAttack.h"

#include "combat/Gyro.h"
#include "combat/PlayerGyro.h"
#include "match/GameManager.h"

void SpaceAttack::Update() {
    if (_bound.Get() || !GameManager::instance) return;
    Gyro* top = GameManager::instance->PlayerGyro();
    PlayerGyro* control = top ? top->GetComponent<PlayerGyro>() : nullptr;
    if (!control) return;
    _bound = control;
    // Wraps whatever reads the pointer now, so a driver that replaced it keeps its own reading.
    control->readPointer = [read = control->readPointer] {
        PlayerPointer pointer = read ? read() : PlayerPointer{};
        pointer.primaryHeld = pointer.primaryHeld || Input::GetKey(KeyCode::Space);
        return pointer;
    };
}
