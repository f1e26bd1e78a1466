#pragma once
// Turns the weapon ring steadily about the vertical axis, independent of the
// top's heading. Small steps per physics step keep every piece sweeping less
// than half its length, so no contact is skipped even on the widest ring.
#include "platform/Engine.h"

class RingTurner : public Component {
  public:
    float degreesPerSecond = 120.0f;

    void FixedUpdate() override;

  private:
    float _yaw = 0;
};
