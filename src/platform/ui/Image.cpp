/*
 * Draws a sprite, or plain white without one, into the element's screen rectangle. Draw narrows
 * that rectangle for the aspect first, then picks one of three shapes: a whole quad, a cropped
 * quad for a linear fill, or a triangle fan for a radial one. The partial shapes take their
 * texture coordinates from the whole rectangle, so a partial fill uncovers the picture without
 * squeezing it.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/render/SpriteBatch.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

constexpr float kTau = 6.28318530718f;

// Where a ray from the centre at `angle` (0 = up, clockwise) leaves the rectangle.
Vector2 EdgePoint(const Rect& r, float angle) {
    Vector2 c = r.center(), dir(std::sin(angle), std::cos(angle));
    // Distances along the ray to the vertical and the horizontal sides; the nearer one is the
    // exit. A ray parallel to a side never meets it, so 1e30 stands in for infinity and avoids a
    // division by zero.
    float tx = std::abs(dir.x) > 1e-6f ? (r.width * 0.5f) / std::abs(dir.x) : 1e30f;
    float ty = std::abs(dir.y) > 1e-6f ? (r.height * 0.5f) / std::abs(dir.y) : 1e30f;
    return c + dir * std::min(tx, ty);
}

}  // namespace

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // At 200 pixels per unit a sprite 64 pixels wide becomes 32 units wide; a density of zero or
    // less leaves the pixel size as it is.
    float k = sprite->pixelsPerUnit() > 0 ? 100.0f / sprite->pixelsPerUnit() : 1.0f;
    Vector2 size = sprite->rect().size() * k;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

Rect Image::DrawRect(const Rect& screen) const {
    if (!preserveAspect || !sprite || sprite->rect().height <= 0 || screen.height <= 0) return screen;
    float spriteAspect = sprite->rect().width / sprite->rect().height;
    float rectAspect = screen.width / screen.height;
    Rect r = screen;
    // The relatively wider sprite keeps the full width and is centred vertically: a 2:1 sprite in
    // a 100 by 100 rectangle becomes 100 by 50, moved up by 25.
    if (spriteAspect > rectAspect) {
        r.height = screen.width / spriteAspect;
        r.y += (screen.height - r.height) * 0.5f;
    } else {
        r.width = screen.height * spriteAspect;
        r.x += (screen.width - r.width) * 0.5f;
    }
    return r;
}

void Image::Draw(SpriteBatch& batch, const DrawContext& context) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = DrawRect(rt->screenRect());
    Sprite* s = sprite ? sprite.get() : Sprite::White().get();
    Texture* texture = s->texture().get();
    Vector2 uv0 = s->uvMin(), uv1 = s->uvMax();
    Color tint = Tinted(context);
    float amount = math::Clamp01(fillAmount);
    if (type == Type::Simple || amount >= 1.0f) {
        batch.Rectangle(texture, r, uv0, uv1, tint);
        return;
    }
    if (amount <= 0) return;
    auto uvAt = [&](Vector2 p) {
        Vector2 t = (p - r.min()) / glm::max(r.size(), Vector2(1e-6f));
        return uv0 + (uv1 - uv0) * t;
    };
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        Vector2 lo = r.min(), hi = r.max();
        float length = (hi[axis] - lo[axis]) * amount;
        if (fillOrigin == 0)
            hi[axis] = lo[axis] + length;
        else
            lo[axis] = hi[axis] - length;
        batch.Rectangle(texture, Rect::MinMax(lo, hi), uvAt(lo), uvAt(hi), tint);
        return;
    }
    // Radial: a fan from the centre, starting at the origin edge.
    float start = float(fillOrigin % 4) * kTau * 0.25f + kTau * 0.5f;  // 0: bottom
    float sweep = amount * kTau * (fillClockwise ? 1.0f : -1.0f);
    // A full turn would take 64 steps, so an amount of 0.5 gives 32 triangles; tiny amounts still
    // get two.
    const int steps = std::max(2, int(std::ceil(std::abs(sweep) / (kTau / 64))));
    Vector2 c = r.center();
    Vector4 col(tint.r, tint.g, tint.b, tint.a);
    std::vector<SpriteBatch::Vertex> vertices;
    Vector2 prev = EdgePoint(r, start);
    for (int i = 1; i <= steps; ++i) {
        Vector2 next = EdgePoint(r, start + sweep * float(i) / float(steps));
        vertices.push_back({c, uvAt(c), col});
        vertices.push_back({prev, uvAt(prev), col});
        vertices.push_back({next, uvAt(next), col});
        prev = next;
    }
    batch.Triangles(texture, vertices);
}

}  // namespace platform
