#pragma once
// A text label: font, size (canvas units), alignment inside its rectangle,
// wrapping at the rectangle's width, and <color=#RRGGBB> tags when rich text
// is on. Preferred sizes come from the same layout as drawing, at the canvas
// size, so they hold with or without a window.
#include <memory>
#include <string>

#include "platform/render/Texture2D.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"

namespace platform {

class Text : public Graphic {
  public:
    enum class HorizontalWrap { Wrap, Overflow };

    Text();

    std::string text;
    std::shared_ptr<Font> font;  // the default font when unset
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    HorizontalWrap horizontalOverflow = HorizontalWrap::Wrap;
    float lineSpacing = 1;

    // Width of the longest line without wrapping, and the height of the text wrapped at the
    // rectangle's width; 0 when no font can be found.
    float preferredWidth() const;
    float preferredHeight() const;
    std::vector<TextRun> Runs() const;

    void Draw(SpriteBatch& batch, const DrawContext& context) override;

  private:
    Font* ResolvedFont() const;
    void Rebuild(int pixelSize, float wrapWidth, Color base);

    std::shared_ptr<Texture2D> _texture;
    std::string _cacheKey;
};

}  // namespace platform
