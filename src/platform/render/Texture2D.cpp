/*
 * Decodes images into tightly packed RGBA bytes and uploads them to GL when first drawn. Load
 * reads the asset and passes it to Decode, which needs no GL context; GlName does the upload. The
 * bytes are kept afterwards, so a new context generation gets its own upload from them. The serial
 * numbers for all textures are also handed out here.
 */
#include "platform/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/GlContext.h"
#include "platform/resources/Resources.h"

namespace platform {

namespace {
uint64_t s_nextTextureSerial = 1;
}  // namespace

Texture::Texture() : _serial(s_nextTextureSerial++) {}

// `rgba` must hold width * height * 4 bytes, because the upload reads that many without checking.
Texture2D::Texture2D(int width, int height, std::vector<uint8_t> rgba) : _pixels(std::move(rgba)) {
    _width = width;
    _height = height;
}

Texture2D::~Texture2D() {
    if (_name && GlContext::Owns(_generation)) glDeleteTextures(1, &_name);
}

std::shared_ptr<Texture2D> Texture2D::Decode(const std::string& bytes, std::string_view typeHint,
                                             std::string& error) {
    // SDL reads straight from `bytes` without copying, so the string must live until the image is
    // loaded.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    std::string type(typeHint);
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::toupper(c); });
    // The 1 makes SDL_image close `rw` itself, also on failure.
    SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, type.c_str());
    if (!loaded) {
        error = IMG_GetError();
        return nullptr;
    }
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, as GL_RGBA with
    // GL_UNSIGNED_BYTE expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = SDL_GetError();
        return nullptr;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch can be larger than width * 4; the padding is
    // left out.
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(pixels.data() + static_cast<size_t>(row) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    auto texture = std::make_shared<Texture2D>(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::Load(std::string_view assetName) {
    auto bytes = Resources::Load(assetName);
    if (!bytes) return nullptr;  // Resources has logged the missing file
    std::string_view ext;
    if (auto dot = assetName.rfind('.'); dot != std::string_view::npos) ext = assetName.substr(dot + 1);
    std::string error;
    auto texture = Decode(*bytes, ext, error);
    if (!texture) Log::Error("cannot decode image '" + std::string(assetName) + "': " + error);
    return texture;
}

unsigned Texture2D::GlName() {
    if (!GlContext::Alive()) return 0;
    // A name from an earlier context is not reused; the code below makes a new one and uploads
    // again.
    if (_name && GlContext::Owns(_generation)) return _name;
    glGenTextures(1, &_name);
    _generation = GlContext::Generation();
    glBindTexture(GL_TEXTURE_2D, _name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, _pixels.data());
    // There are no mipmaps, and GL's default minifying filter needs them: without this line the
    // texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps linear filtering from blending in the opposite edge at the border.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return _name;
}

}  // namespace platform
