#pragma once
// A region of a texture with a pivot, shown by UI images and sprite renderers.
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Rect.h"
#include "platform/render/Texture.h"

namespace platform {

class Sprite {
  public:
    // The whole texture, pivot in the centre.
    explicit Sprite(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100);
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit = 100);

    // A PNG or SVG from assets ("sprites/button.png"); nothing (logged) when it cannot be read.
    static std::shared_ptr<Sprite> Load(std::string_view assetName, float pixelsPerUnit = 100);
    // A 1x1 white sprite: untextured UI rectangles and tinted quads.
    static std::shared_ptr<Sprite> White();

    const std::shared_ptr<Texture>& texture() const { return _texture; }
    // In texture pixels, origin at the image's lower left.
    const Rect& rect() const { return _rect; }
    Vector2 pivot() const { return _pivot; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // Texture coordinates of the rectangle's lower left and upper right corners as GL samples them.
    Vector2 uvMin() const;
    Vector2 uvMax() const;

  private:
    std::shared_ptr<Texture> _texture;
    Rect _rect;
    Vector2 _pivot{0.5f, 0.5f};
    float _pixelsPerUnit = 100;
    std::string _name;
};

}  // namespace platform
