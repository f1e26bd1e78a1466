/*
 * Applies a package's text, font and size to a text element, through helpers that
 * LocalizingTextMesh shares.
 */
#include "KestoLocalization/LocalizingText.h"

#include "KestoLocalization/KestoLocalization.h"
#include "platform/ui/Text.h"

namespace Kesto::Localization {

std::string ExpandLineBreaks(std::string text) {
    // Two characters shrink to one, so the search resumes just past the new line break: in a\nb
    // the match at 1 is replaced and the search goes on from 2.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

void ApplyLocalizedText(platform::Text& element, const std::string& key) {
    std::string text = ExpandLineBreaks(KestoLocalization::GetText(key));
    if (!text.empty()) element.text = std::move(text);
}

void ApplyLocalizedFontSize(platform::Text& element, const std::string& levelKey) {
    if (levelKey.empty()) return;
    if (int size = KestoLocalization::GetFontSize(levelKey); size > 0) element.fontSize = size;
}

void LocalizingText::Start() {
    platform::Text* element = GetComponent<platform::Text>();
    if (!element) return;
    if (!changeFontOnly) ApplyLocalizedText(*element, key.key);
    // An empty font key keeps the element's own font.
    if (!fontKey.empty()) element->font = KestoLocalization::GetFont(fontKey);
    ApplyLocalizedFontSize(*element, sizeLevelKey.key);
}

}  // namespace Kesto::Localization
