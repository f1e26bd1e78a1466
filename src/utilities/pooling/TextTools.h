#pragma once
// Preferred size of a text for a label's layout settings. The measuring itself is
// the UI toolkit's; it plugs its generator in through SetGeneratorFactory, and one
// shared generator is made on first use.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/ui/TextAnchor.h"

// The toolkit's anchors, so that a label's settings pass to its generator unchanged.
using platform::TextAnchor;
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// What a label lays its text out with, for the size of its current rectangle.
struct TextGenerationSettings {
    std::string font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1.0f;
    Vector2 generationExtents{0, 0};
};

class TextGenerator {
  public:
    virtual ~TextGenerator() = default;
    virtual float GetPreferredWidth(std::string_view content, const TextGenerationSettings& settings) = 0;
    virtual float GetPreferredHeight(std::string_view content, const TextGenerationSettings& settings) = 0;
};

// Anything that can hand out its layout settings (the toolkit's text label).
class ITextElement {
  public:
    virtual ~ITextElement() = default;
    virtual TextGenerationSettings GetGenerationSettings(Vector2 extents) const = 0;
    virtual Vector2 RectSize() const = 0;
};

class TextTools {
  public:
    using GeneratorFactory = std::function<std::unique_ptr<TextGenerator>()>;

    // Drops the current shared generator; the next call makes one from the new factory.
    static void SetGeneratorFactory(GeneratorFactory factory);

    // 0, with an error, when no generator is installed.
    static float CalculateTextHeightToFillContent(const ITextElement& text, std::string_view content);
    static float CalculateTextWidthToFillContent(const ITextElement& text, std::string_view content);

  private:
    static TextGenerator* Generator();
    static inline GeneratorFactory s_factory;
    static inline std::unique_ptr<TextGenerator> s_textGenerator;
};
