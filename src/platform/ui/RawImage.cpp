/*
 * Draws a texture, tinted, over the element's screen rectangle; without a RectTransform nothing is
 * drawn.
 */
#include "platform/ui/RawImage.h"

#include "platform/render/SpriteBatch.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void RawImage::Draw(SpriteBatch& batch, const DrawContext& context) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Vector2 uv0 = uvRect.min(), uv1 = uvRect.max();
    if (texture && texture->topRowFirst()) {
        // Rows stored top first need v flipped: the default 0..1 becomes 1..0.
        uv0.y = 1 - uv0.y;
        uv1.y = 1 - uv1.y;
    }
    batch.Rectangle(texture.get(), rt->screenRect(), uv0, uv1, Tinted(context));
}

}  // namespace platform
