#pragma once
#include <string>

#include "KestoLocalization/LocalizedPair.h"
#include "platform/Engine.h"

namespace platform {
class Image;
}

namespace Kesto::Localization {

// Gives the image on its object the package's sprite at its natural size.
class LocalizingImage : public Component {
  public:
    SpriteKeyWrapper key;

    void Start() override;
};

// Sets the sprite and sizes the image to it; a missing sprite leaves the image blank at its size.
void ApplyLocalizedSprite(platform::Image& image, const std::string& key);

}  // namespace Kesto::Localization
