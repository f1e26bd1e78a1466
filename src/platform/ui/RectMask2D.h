#pragma once
// Clips everything below it to its own rectangle, for drawing and for pointer
// hits (scroll views' viewports).
#include <optional>

#include "platform/core/Component.h"
#include "platform/render/Rect.h"

namespace platform {

class GameObject;

class RectMask2D : public Component {
  public:
    // Intersection of every enabled mask above `object` (itself included), in screen pixels;
    // nothing when no mask applies.
    static std::optional<Rect> ClipFor(const GameObject& object);
};

}  // namespace platform
