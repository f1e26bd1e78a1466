#pragma once
// A sprite stretched over its rectangle (plain white when there is none),
// tinted by its colour, optionally filled only in part (progress bars, radial
// cool-downs).
#include <memory>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace platform {

class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Sizes the rectangle to the sprite's pixels (at 100 pixels per unit, one pixel per canvas unit).
    void SetNativeSize();
    // The part of the rectangle (in screen pixels) the sprite covers once aspect is preserved.
    Rect DrawRect(const Rect& screen) const;

    void Draw(SpriteBatch& batch, const DrawContext& context) override;
};

}  // namespace platform
