/*
 * Turns a sprite's pixel rectangle into world units: 200 pixels at 100 per unit make 2.
 */
#include "platform/render/SpriteRenderer.h"

namespace platform {

Vector2 SpriteRenderer::Size() const {
    if (!sprite || sprite->pixelsPerUnit() <= 0) return Vector2(0);
    return sprite->rect().size() / sprite->pixelsPerUnit();
}

}  // namespace platform
