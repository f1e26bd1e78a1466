#pragma once
// Scene-wide lighting that is not tied to a light object.
#include "platform/core/Math.h"

namespace platform {

class RenderSettings {
  public:
    static Color ambientLight() { return s_ambient; }
    static void SetAmbientLight(Color c) { s_ambient = c; }

  private:
    static inline Color s_ambient{0.45f, 0.45f, 0.5f, 1};
};

}  // namespace platform
