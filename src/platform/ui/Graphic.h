#pragma once
// Base of everything a canvas draws (images, raw images, text). A graphic with
// `raycastTarget` set catches pointer events over its rectangle, even when
// fully transparent, like an invisible blocker.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Rect.h"

namespace platform {

class RectTransform;
class SpriteBatch;

class Graphic : public Component {
  public:
    struct DrawContext {
        float scaleFactor = 1;  // screen pixels per canvas unit
        float alpha = 1;        // canvas groups' alpha along the chain
    };

    Color color;
    bool raycastTarget = true;
    // Multiplied in by the widget that owns the graphic (pressed, disabled looks).
    Color stateTint{1, 1, 1, 1};

    // The graphic `c` is when it draws (a live, enabled graphic); nothing otherwise.
    static Graphic* AsDrawn(Component& c) {
        if (c.IsDestroyed()) return nullptr;
        Graphic* g = c.As<Graphic>();
        return g && g->enabled() ? g : nullptr;
    }

    RectTransform* rectTransform() const;
    // Hit test in screen pixels; the default is the rectangle itself.
    virtual bool Raycast(Vector2 screenPoint) const;
    virtual void Draw(SpriteBatch& batch, const DrawContext& context) = 0;
    // Colour with the groups' alpha applied.
    Color Tinted(const DrawContext& context) const {
        return Color(color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
                     color.a * stateTint.a * context.alpha);
    }
};

}  // namespace platform
