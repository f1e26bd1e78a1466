/*
 * Looks names up in a map that lives until the program ends, loading on a miss.
 */
#include "screens/ScreenSprites.h"

#include <map>
#include <string>

namespace ScreenSprites {

std::shared_ptr<platform::Sprite> Get(std::string_view assetName) {
    // The transparent comparison lets find take the view without building a string.
    static std::map<std::string, std::shared_ptr<platform::Sprite>, std::less<>> cache;
    if (assetName.empty()) return nullptr;
    if (auto it = cache.find(assetName); it != cache.end()) return it->second;
    auto sprite = platform::Sprite::Load(assetName);
    cache.emplace(std::string(assetName), sprite);
    return sprite;
}

}  // namespace ScreenSprites
