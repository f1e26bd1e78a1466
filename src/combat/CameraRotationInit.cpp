/*
 * Applies startAngles once, in Awake; later changes to them do nothing by themselves.
 */
#include "combat/CameraRotationInit.h"

void CameraRotationInit::Awake() {
    transform().SetEulerAngles(startAngles);
}
