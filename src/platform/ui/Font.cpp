/*
 * Looks fonts up by pattern and opens their faces through SDL_ttf. Find keeps one shared Font per
 * pattern for the life of the process, and AtSize opens a face per pixel size on first use. Both
 * caches store failures too, so a missing font is searched for and logged once, not on each
 * request.
 */
#include "platform/ui/Font.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/ui/FontLocator.h"

namespace platform {
namespace {

bool EnsureTtf() {
    // The static initialiser runs once, so a failed start is not tried again.
    static bool ready = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Error(std::string("cannot start the font renderer: ") + TTF_GetError());
        return false;
    }();
    return ready;
}

}  // namespace

Font::Font(std::string path) : _path(std::move(path)) {}

Font::~Font() {
    // TTF may already be shut down at process exit; closing then would touch freed state.
    if (TTF_WasInit())
        for (auto& [size, face] : _sizes)
            if (face) TTF_CloseFont(face);
}

std::shared_ptr<Font> Font::Find(std::string_view pattern) {
    static std::map<std::string, std::shared_ptr<Font>, std::less<>> cache;
    auto it = cache.find(pattern);
    if (it != cache.end()) return it->second;
    std::shared_ptr<Font> font;
    if (auto path = FontLocator::Find(pattern))
        font = std::make_shared<Font>(*path);
    else
        Log::Error("no font found for '" + std::string(pattern) + "'; texts stay empty");
    cache.emplace(std::string(pattern), font);
    return font;
}

std::shared_ptr<Font> Font::Default() {
    return Find(FontLocator::kDefaultPattern);
}

// The Font owns the returned face and closes it in its destructor; callers must not close it.
TTF_Font* Font::AtSize(int pixelSize) {
    // Clamped before the lookup, so sizes 0 and 1 share one face, as do 512 and 600.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto it = _sizes.find(pixelSize);
    if (it != _sizes.end()) return it->second;
    TTF_Font* face = nullptr;
    if (EnsureTtf()) {
        face = TTF_OpenFont(_path.c_str(), pixelSize);
        if (!face) Log::Error("cannot open font '" + _path + "': " + TTF_GetError());
    }
    _sizes.emplace(pixelSize, face);
    return face;
}

}  // namespace platform
