/*
 * Looks up a sprite by key and puts it on an image, for this component and for others such as
 * LocalizingButton.
 */
#include "KestoLocalization/LocalizingImage.h"

#include "KestoLocalization/KestoLocalization.h"
#include "platform/ui/Image.h"

namespace Kesto::Localization {

void ApplyLocalizedSprite(platform::Image& image, const std::string& key) {
    image.sprite = KestoLocalization::GetSprite(key);
    if (image.sprite) image.SetNativeSize();
}

void LocalizingImage::Start() {
    if (platform::Image* image = GetComponent<platform::Image>()) ApplyLocalizedSprite(*image, key.key);
}

}  // namespace Kesto::Localization
