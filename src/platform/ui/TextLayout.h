#pragma once
// Breaks rich-text runs into lines for a font and size: at newlines, and when
// a width is given, before a word that would overflow (between any two
// characters for Chinese, which has no spaces, or inside a word too long for
// a line of its own). Measures with SDL2_ttf, so it works without a window.
#include <vector>

#include "platform/ui/RichText.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

class Font;

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    float lineHeight = 0;
    float width = 0;   // widest line
    float height = 0;  // lines x line height
};

class TextLayout {
  public:
    // `wrapWidth` <= 0: no wrapping.
    static TextLayoutResult Layout(const std::vector<TextRun>& runs, Font& font, int pixelSize,
                                   float wrapWidth, float lineSpacing = 1.0f);
    static float Measure(TTF_Font* face, const std::string& utf8);
};

}  // namespace platform
