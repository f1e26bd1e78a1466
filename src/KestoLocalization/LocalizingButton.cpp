/*
 * Looks up four sprites by key at start and hands them to the button on the same object.
 */
#include "KestoLocalization/LocalizingButton.h"

#include "KestoLocalization/KestoLocalization.h"
#include "KestoLocalization/LocalizingImage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Kesto::Localization {

void LocalizingButton::Start() {
    platform::Button* button = GetComponent<platform::Button>();
    if (!button) return;
    // Only the normal sprite is drawn through the target graphic, so it alone also sets the
    // graphic's size.
    if (platform::Image* target = button->targetGraphic.Get()) ApplyLocalizedSprite(*target, normalKey.key);
    button->highlightedSprite = KestoLocalization::GetSprite(highlightKey.key);
    button->pressedSprite = KestoLocalization::GetSprite(pressKey.key);
    button->disabledSprite = KestoLocalization::GetSprite(disableKey.key);
}

}  // namespace Kesto::Localization
