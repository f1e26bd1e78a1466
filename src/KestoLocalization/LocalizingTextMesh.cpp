/*
 * Applies the text and size with the helpers of LocalizingText, but takes the font from the
 * package's single text-mesh font instead of looking one up by key.
 */
#include "KestoLocalization/LocalizingTextMesh.h"

#include "KestoLocalization/KestoLocalization.h"
#include "KestoLocalization/LocalizingText.h"
#include "platform/ui/Text.h"

namespace Kesto::Localization {

void LocalizingTextMesh::Start() {
    platform::Text* element = GetComponent<platform::Text>();
    if (!element) return;
    if (!changeFontOnly && !key.key.empty()) ApplyLocalizedText(*element, key.key);
    element->font = KestoLocalization::GetTmpFont();
    ApplyLocalizedFontSize(*element, sizeLevelKey.key);
}

}  // namespace Kesto::Localization
