#pragma once
#include "platform/Engine.h"

class Constants {
  public:
    static inline const Vector3 VEC_3_ZERO{0, 0, 0};
    static inline const Vector3 VEC_3_ONE{1, 1, 1};
    // Spin given to a weapon piece knocked loose.
    static inline const Vector3 ROTATE_SPEED{0, 360, 0};
};
