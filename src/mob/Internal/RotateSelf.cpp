#include "mob/Internal/RotateSelf.h"

#include <algorithm>

namespace Kesto::Mob::Internal {

void RotateSelf::Start() {
    _angles = transform().localEulerAngles();
}

void RotateSelf::Update() {
    // An index outside x, y, z would write past the vector; the nearest axis is meant.
    const int axis = std::clamp(rotateAngleIndex, 0, 2);
    _angles[axis] = rotateSpeed * Time::unscaledDeltaTime();
    transform().Rotate(_angles);
}

}  // namespace Kesto::Mob::Internal
