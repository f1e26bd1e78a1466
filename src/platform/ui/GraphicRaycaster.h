#pragma once
// Which UI graphics lie under a screen point, topmost first: later canvases
// (higher sorting order) over earlier ones, later-drawn graphics over earlier
// ones. Only raycast targets count, and not below a canvas group that lets
// rays through or outside a clipping mask.
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Graphic;

class GraphicRaycaster {
  public:
    static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
    static Graphic* Raycast(Vector2 screenPoint);
};

}  // namespace platform
