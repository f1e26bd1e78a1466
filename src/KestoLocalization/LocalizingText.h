#pragma once
#include <string>

#include "KestoLocalization/LocalizedPair.h"
#include "platform/Engine.h"

namespace platform {
class Text;
}

namespace Kesto::Localization {

// Gives the text element on its object the package's text, font and size, once, when the element
// first becomes active. An empty or missing text leaves the element's own text.
class LocalizingText : public Component {
  public:
    TextKeyWrapper key;
    bool changeFontOnly = false;
    std::string fontKey = "default";
    FontSizeKeyWrapper sizeLevelKey{"normal"};

    void Start() override;
};

// Texts keep their line breaks in the tables as the two characters backslash and n.
std::string ExpandLineBreaks(std::string text);
// The text step shared by the text components: the key's text, line breaks expanded, if any.
void ApplyLocalizedText(platform::Text& element, const std::string& key);
// The size step: the level's size when the package has one above 0.
void ApplyLocalizedFontSize(platform::Text& element, const std::string& levelKey);

}  // namespace Kesto::Localization
