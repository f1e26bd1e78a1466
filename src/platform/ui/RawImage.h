#pragma once
// Any texture over its rectangle, typically a camera's render target (the
// live skin previews).
#include <memory>

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace platform {

class RawImage : public Graphic {
  public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    void Draw(SpriteBatch& batch, const DrawContext& context) override;
};

}  // namespace platform
