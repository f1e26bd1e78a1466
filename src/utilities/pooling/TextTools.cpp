/*
 * Measures the height or width a text element needs for some content, using one shared generator
 * built on first use. Without a generator both measurements log an error and return 0.
 */
#include "utilities/pooling/TextTools.h"

#include <utility>

void TextTools::SetGeneratorFactory(GeneratorFactory factory) {
    s_factory = std::move(factory);
    // Dropping the old generator makes the next measurement build one from the new factory.
    s_textGenerator.reset();
}

TextGenerator* TextTools::Generator() {
    // If the factory returns null nothing is kept, so the next call asks it again.
    if (!s_textGenerator && s_factory) s_textGenerator = s_factory();
    return s_textGenerator.get();
}

float TextTools::CalculateTextHeightToFillContent(const ITextElement& text, std::string_view content) {
    TextGenerator* generator = Generator();
    if (!generator) {
        Log::Error("TextTools: no text generator installed");
        return 0;
    }
    return generator->GetPreferredHeight(content, text.GetGenerationSettings(text.RectSize()));
}

float TextTools::CalculateTextWidthToFillContent(const ITextElement& text, std::string_view content) {
    TextGenerator* generator = Generator();
    if (!generator) {
        Log::Error("TextTools: no text generator installed");
        return 0;
    }
    return generator->GetPreferredWidth(content, text.GetGenerationSettings(text.RectSize()));
}
