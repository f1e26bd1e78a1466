/*
 * Renders a label into one texture with SDL_ttf and draws that texture each frame. Draw works out
 * the pixel size, wrap width and base colour, and calls Rebuild when these or the other recorded
 * inputs differ from the last build. Rebuild lays the runs out, blits their glyphs into a surface
 * and copies it to the texture. Alpha and outline are applied while drawing and cost no rebuild.
 */
#include "platform/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>

#include "platform/render/SpriteBatch.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Alpha is fixed at 255 because Draw applies the label's alpha as a tint; fading a label therefore
// keeps its texture.
SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return Uint8(std::lround(math::Clamp01(v) * 255)); };
    return SDL_Color{byte(c.r), byte(c.g), byte(c.b), 255};
}

// MiddleRight is 5, so its column is 5 % 3 = 2 and its row 5 / 3 = 1. Callers multiply by 0.5 to
// get the share of the free space that goes before the text.
int Column(TextAnchor a) {
    return int(a) % 3;  // 0 left, 1 centre, 2 right
}

int Row(TextAnchor a) {
    return int(a) / 3;  // 0 upper, 1 middle, 2 lower
}

}  // namespace

Text::Text() {
    raycastTarget = false;  // labels on buttons must not steal the button's clicks
}

// The fallback is loaded on first need and shared by all labels. The pointer stays owned by the
// font member or the static, and is null when neither has a font.
Font* Text::ResolvedFont() const {
    if (font) return font.get();
    static std::shared_ptr<Font> fallback = Font::Default();
    return fallback.get();
}

std::vector<TextRun> Text::Runs() const {
    if (supportRichText) return RichText::Parse(text);
    return {TextRun{text, std::nullopt}};
}

float Text::preferredWidth() const {
    Font* f = ResolvedFont();
    if (!f) return 0;
    return TextLayout::Layout(Runs(), *f, fontSize, 0, lineSpacing).width;
}

// Without wrapping or without a rectangle the width passed is 0, which the layout takes as no
// limit.
float Text::preferredHeight() const {
    Font* f = ResolvedFont();
    if (!f) return 0;
    RectTransform* rt = rectTransform();
    float wrap = horizontalOverflow == HorizontalWrap::Wrap && rt ? rt->rect().width : 0;
    return TextLayout::Layout(Runs(), *f, fontSize, wrap, lineSpacing).height;
}

void Text::Rebuild(int pixelSize, float wrapWidth, Color base) {
    Font* f = ResolvedFont();
    // Dropped first, so that an early return leaves no texture and Draw shows nothing instead of
    // outdated text.
    _texture.reset();
    if (!f) return;
    TextLayoutResult layout = TextLayout::Layout(Runs(), *f, pixelSize, wrapWidth, lineSpacing);
    TTF_Font* face = f->AtSize(pixelSize);
    int w = int(std::ceil(layout.width)), h = int(std::ceil(layout.height));
    if (!face || w <= 0 || h <= 0) return;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target) return;
    // Fully transparent, so the space around the glyphs stays clear.
    SDL_FillRect(target, nullptr, 0);
    for (size_t li = 0; li < layout.lines.size(); ++li) {
        const TextLine& line = layout.lines[li];
        // In a texture 100 wide, a line of 60 starts at 0, 20 or 40 for left, centre or right.
        float x = (w - line.width) * 0.5f * float(Column(alignment));
        int y = int(std::lround(layout.lineHeight * float(li)));
        for (const TextRun& run : line.runs) {
            SDL_Surface* glyphs =
                TTF_RenderUTF8_Blended(face, run.text.c_str(), ToSdl(run.color.value_or(base)));
            if (!glyphs) continue;
            // Runs never overlap; copying keeps the glyphs' own alpha instead of blending onto nothing.
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
            SDL_Rect dst{int(std::lround(x)), y, glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, target, &dst);
            x += float(glyphs->w);
            SDL_FreeSurface(glyphs);
        }
    }
    // A surface row may be padded beyond w * 4 bytes, so the rows are copied one by one into a
    // tightly packed buffer.
    std::vector<uint8_t> pixels(size_t(w) * h * 4);
    SDL_LockSurface(target);
    for (int row = 0; row < h; ++row)
        std::memcpy(pixels.data() + size_t(row) * w * 4,
                    static_cast<uint8_t*>(target->pixels) + size_t(row) * target->pitch, size_t(w) * 4);
    SDL_UnlockSurface(target);
    SDL_FreeSurface(target);
    _texture = std::make_shared<Texture2D>(w, h, std::move(pixels));
}

void Text::Draw(SpriteBatch& batch, const DrawContext& context) {
    RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    Rect r = rt->screenRect();
    Vector2 scale = rt->lossyScale();
    // Rendering at the final screen size avoids stretching the glyphs: font size 14 at canvas
    // scale 2 is built at 28 pixels. The minimum of 1 covers a scale of zero.
    int pixelSize = std::max(1, int(std::lround(float(fontSize) * context.scaleFactor * std::abs(scale.y))));
    float wrap = horizontalOverflow == HorizontalWrap::Wrap ? r.width : 0;
    Color base(color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, 1);
    // The wrap width is compared as a whole number, so changes below a pixel do not rebuild the
    // texture.
    bool same = _built.text == text && _built.pixelSize == pixelSize && _built.wrap == int(wrap) &&
                _built.alignment == alignment && _built.richText == supportRichText && _built.base == base &&
                _built.lineSpacing == lineSpacing;
    if (!same) {
        Rebuild(pixelSize, wrap, base);
        // Recorded even when Rebuild produced no texture, so a failed build is not repeated each
        // frame with the same inputs.
        _built = BuiltFrom{text, pixelSize, int(wrap), alignment, supportRichText, base, lineSpacing};
    }
    if (!_texture) return;
    float w = float(_texture->width()), h = float(_texture->height());
    // The texture is as wide as its longest line, so it is aligned in the rectangle here, while
    // Rebuild aligned the lines within it. Centred, a texture 80 wide in a rectangle of 200 starts
    // 60 in.
    float x = r.x + (r.width - w) * 0.5f * float(Column(alignment));
    float y = r.yMax() - h - (r.height - h) * 0.5f * float(Row(alignment));
    float alpha = color.a * stateTint.a * context.alpha;
    // Whole pixel positions keep the glyphs sharp.
    Rect at(std::round(x), std::round(y), w, h);
    if (outlineColor.a > 0 && outlineWidth > 0) {
        // The glyphs tinted by the outline colour, drawn around the text at eight offsets: white
        // glyphs take the colour itself, coloured runs a darker shade of it.
        float d = std::max(1.0f, std::round(outlineWidth * context.scaleFactor));
        // Multiplied by the text's alpha so that the ring fades along with the text.
        Color ring(outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * alpha);
        // The diagonals use .7, about 1 / sqrt(2), to lie roughly as far out as the straight
        // offsets.
        static constexpr float kDirections[8][2] = {{1, 0},     {-1, 0},     {0, 1},      {0, -1},
                                                    {.7f, .7f}, {-.7f, .7f}, {.7f, -.7f}, {-.7f, -.7f}};
        for (const auto& dir : kDirections)
            batch.Rectangle(_texture.get(),
                            Rect(at.x + std::round(dir[0] * d), at.y + std::round(dir[1] * d), w, h), {0, 1},
                            {1, 0}, ring);
    }
    // Drawn last, to cover the middle of the ring. White leaves the colours baked into the texture
    // unchanged.
    batch.Rectangle(_texture.get(), at, {0, 1}, {1, 0}, Color(1, 1, 1, alpha));
}

}  // namespace platform
