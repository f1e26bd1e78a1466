/*
 * Runs the OnGUI pass and draws the recorded commands in call order, so later ones cover earlier
 * ones. Boxes go out as plain rectangles; labels are rendered by SDL_ttf into textures, cached by
 * text, size and colour and dropped after more than 120 frames without use. Draw does its own
 * Collect, so calling Collect separately in the same frame runs each OnGUI twice.
 */
#include "platform/ui/GUIPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>

#include "platform/core/World.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Font.h"
#include "platform/ui/GUI.h"

namespace platform {
namespace {

std::shared_ptr<Texture2D> RenderLabel(const GUICommand& c) {
    static std::shared_ptr<Font> font = Font::Default();
    TTF_Font* face = font ? font->AtSize(c.style.fontSize) : nullptr;
    if (!face || c.text.empty()) return nullptr;
    auto byte = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    // Rendered opaque; the label's alpha is applied as a tint when drawing, so a fading label
    // keeps reusing one texture.
    SDL_Color colour{byte(c.style.textColor.r), byte(c.style.textColor.g), byte(c.style.textColor.b), 255};
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(face, c.text.c_str(), colour);
    if (!glyphs) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return nullptr;
    std::vector<uint8_t> pixels(size_t(rgba->w) * rgba->h * 4);
    // Copied row by row because a surface's pitch may be larger than its width times 4, while the
    // texture's pixels are packed.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(pixels.data() + size_t(row) * rgba->w * 4,
                    static_cast<uint8_t*>(rgba->pixels) + size_t(row) * rgba->pitch, size_t(rgba->w) * 4);
    auto texture = std::make_shared<Texture2D>(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return texture;
}

}  // namespace

void GUIPainter::Collect(World& world) {
    GUI::BeginFrame();
    world.ForEachGUI([](Component& c) { c.OnGUI(); });
}

void GUIPainter::Draw(World& world, SpriteBatch& batch, int, int height) {
    Collect(world);
    ++_frame;
    for (const GUICommand& c : GUI::commands()) {
        // Commands are top-left based with y down; the batch is bottom-left with y up.
        float y = float(height) - c.rect.y - c.rect.height;
        if (c.kind == GUICommand::Kind::Box) {
            batch.Rectangle(nullptr, Rect(c.rect.x, y, c.rect.width, c.rect.height), {0, 0}, {1, 1},
                            c.style.textColor);
            continue;
        }
        Color col = c.style.textColor;
        // The separators keep text "1" at size 12 apart from text "11" at size 2. Alpha is left
        // out because it does not affect the texture.
        std::string key = c.text + '\x1f' + std::to_string(c.style.fontSize) + '\x1f' +
                          std::to_string(col.r) + std::to_string(col.g) + std::to_string(col.b);
        Cached& cached = _labels[key];
        if (!cached.texture) cached.texture = RenderLabel(c);
        cached.usedFrame = _frame;
        // A label that could not be rendered leaves an empty entry, so it is tried again the next
        // time it is drawn.
        if (!cached.texture) continue;
        float w = float(cached.texture->width()), h = float(cached.texture->height());
        // Uses the texture's height, not the rectangle's, to keep the upper edge at the requested
        // y. On a screen 720 high, a label at y 10 with a texture 20 high gets its lower edge at
        // 690.
        float top = float(height) - c.rect.y - h;
        // The pixels are stored top row first, so v is flipped. Whole-pixel positions keep the
        // glyphs from blurring.
        batch.Rectangle(cached.texture.get(), Rect(std::round(c.rect.x), std::round(top), w, h), {0, 1},
                        {1, 0}, Color(1, 1, 1, col.a));
    }
    // Counters change every frame; forget labels not drawn for a while.
    for (auto it = _labels.begin(); it != _labels.end();)
        it = _frame - it->second.usedFrame > 120 ? _labels.erase(it) : std::next(it);
}

}  // namespace platform
