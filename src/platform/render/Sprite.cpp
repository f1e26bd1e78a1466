/*
 * Cuts a rectangle out of a texture and converts it to the coordinates GL samples. Load decodes an
 * image through Texture2D and wraps it whole; the uv methods divide the rectangle by the texture's
 * size on each call, flipping v for textures stored top row first.
 */
#include "platform/render/Sprite.h"

#include "platform/render/Texture2D.h"

namespace platform {

Sprite::Sprite(std::shared_ptr<Texture> texture, float pixelsPerUnit)
    : _texture(std::move(texture)), _pixelsPerUnit(pixelsPerUnit) {
    // A null texture leaves the rectangle at its default.
    if (_texture) _rect = Rect(0, 0, float(_texture->width()), float(_texture->height()));
}

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : _texture(std::move(texture)), _rect(rect), _pivot(pivot), _pixelsPerUnit(pixelsPerUnit) {}

std::shared_ptr<Sprite> Sprite::Load(std::string_view assetName, float pixelsPerUnit) {
    auto texture = Texture2D::Load(assetName);
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>(texture, pixelsPerUnit);
    std::string name(assetName);
    // Cuts the folder first, then the extension: "sprites/button.png" becomes "button".
    if (auto slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
    sprite->SetName(name);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::White() {
    // Built on the first call and shared by every caller afterwards, so a SetName on it is seen by
    // all.
    static std::shared_ptr<Sprite> white = [] {
        auto s = std::make_shared<Sprite>(
            std::make_shared<Texture2D>(1, 1, std::vector<uint8_t>{255, 255, 255, 255}));
        s->SetName("White");
        return s;
    }();
    return white;
}

Vector2 Sprite::uvMin() const {
    if (!_texture) return Vector2(0);
    float w = float(_texture->width()), h = float(_texture->height());
    // The top row is uploaded first and so sits at v = 0, while the rectangle counts y from the
    // bottom. In a 64 pixel high image, y = 16 gives v = 0.75.
    if (_texture->topRowFirst()) return {_rect.x / w, 1.0f - _rect.y / h};
    return {_rect.x / w, _rect.y / h};
}

Vector2 Sprite::uvMax() const {
    if (!_texture) return Vector2(1);
    float w = float(_texture->width()), h = float(_texture->height());
    if (_texture->topRowFirst()) return {_rect.xMax() / w, 1.0f - _rect.yMax() / h};
    return {_rect.xMax() / w, _rect.yMax() / h};
}

}  // namespace platform
