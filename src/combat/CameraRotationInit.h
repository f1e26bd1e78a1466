#pragma once
// Gives the camera rig its fixed downward tilt.
#include "platform/Engine.h"

class CameraRotationInit : public Component {
  public:
    Vector3 startAngles{40, 0, 0};

    void Awake() override;
};
