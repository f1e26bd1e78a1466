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
    // A ring of the glyphs in this colour behind the text, `outlineWidth` canvas units wide, so
    // pale text reads on a pale background. Off while the colour is fully transparent.
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 2;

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
    // What the texture was built from; compared field by field so a steady frame allocates nothing.
    struct BuiltFrom {
        std::string text;
        int pixelSize = -1;
        int wrap = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool richText = true;
        Color base;
        float lineSpacing = 1;
        bool operator==(const BuiltFrom&) const = default;
    };
    BuiltFrom _built;
};

}  // namespace platform
