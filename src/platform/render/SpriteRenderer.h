#pragma once
// A sprite as a quad in the world, in the object's xy plane facing -z, sized
// by the sprite's pixels per unit. Always blended.
#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace platform {

class SpriteRenderer : public Renderer {
  public:
    SpriteRenderer() : Renderer(Kind::Sprite) {}

    std::shared_ptr<Sprite> sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;
    // Higher orders draw over lower ones regardless of distance.
    int sortingOrder = 0;

    // World units of the sprite before the transform's scale.
    Vector2 Size() const;
};

}  // namespace platform
