#pragma once
// Key-value pairs of a language package, one kind per localized resource.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/ui/Font.h"

namespace Kesto::Localization {

template <class T>
struct LocalizedPair {
    std::string key;
    T value{};
};

struct LocalizedTextPair : LocalizedPair<std::string> {};
struct LocalizedSpritePair : LocalizedPair<std::shared_ptr<platform::Sprite>> {};
struct LocalizedFontPair : LocalizedPair<std::shared_ptr<platform::Font>> {};
struct LocalizedFontSizePair : LocalizedPair<int> {};

// The shape of a package's text table: {"items": [{"key": ..., "value": ...}, ...]}.
struct LocalizedTextInJson {
    std::vector<LocalizedTextPair> items;
};

// Fields of the localizing components name their resource through these, so an inspector
// (or a reader) can tell a text key from a sprite key.
struct TextKeyWrapper {
    std::string key;
};
struct SpriteKeyWrapper {
    std::string key;
};
struct FontSizeKeyWrapper {
    std::string key;
};

}  // namespace Kesto::Localization
