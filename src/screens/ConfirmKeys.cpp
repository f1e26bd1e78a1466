/*
 * Each key carries its own block, set by Arm and lifted in Pressed once the key reads up, so a
 * held Space does not stop Enter.
 */
#include "screens/ConfirmKeys.h"

#include "platform/input/Input.h"

using platform::Input;
using platform::KeyCode;

void ConfirmKeys::Arm() {
    _returnBlocked = Input::GetKey(KeyCode::Return);
    _spaceBlocked = Input::GetKey(KeyCode::Space);
}

bool ConfirmKeys::Pressed() {
    if (_returnBlocked && !Input::GetKey(KeyCode::Return)) _returnBlocked = false;
    if (_spaceBlocked && !Input::GetKey(KeyCode::Space)) _spaceBlocked = false;
    return (!_returnBlocked && Input::GetKeyDown(KeyCode::Return)) ||
           (!_spaceBlocked && Input::GetKeyDown(KeyCode::Space));
}
