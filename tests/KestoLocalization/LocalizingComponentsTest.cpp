/*
 * Checks how the Localizing components carry texts, fonts, sizes and sprites from the loaded
 * package over to the UI components beside them. The fixture loads one package built in code; each
 * test then makes its objects, adds a component, sets its keys and runs a frame. That order
 * matters, because the components act in their first frame and read the keys then. Starting values
 * differ from the package's, so a value that was taken can be told from one that was left alone.
 */
#include <gtest/gtest.h>

#include "KestoLocalization/LocalizingButton.h"
#include "KestoLocalization/LocalizingImage.h"
#include "KestoLocalization/LocalizingText.h"
#include "KestoLocalization/LocalizingTextMesh.h"
#include "LocalizationFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Kesto::Localization;

namespace {

// Holds the package the tests share. "normal" gives size 36, while "title" gives 0 and "empty" an
// empty text, the two values a text component has to ignore.
class LocalizingComponents : public LocalizationFixture {
  protected:
    // The base SetUp comes first: it unloads any package and sets the content root. Called last,
    // it would drop the package loaded here.
    void SetUp() override {
        LocalizationFixture::SetUp();
        auto package = Package("English", R"({"items": [
            {"key": "two_lines", "value": "first\\nsecond\\nthird"},
            {"key": "empty", "value": ""}]})");
        package->_tmpFont = tmpFont;
        package->_fontPairs = {{{"default", defaultFont}}, {{"title_font", titleFont}}};
        package->_fontSizePairs = {{{"normal", 36}}, {{"title", 0}}};
        // Loaded from the shipped content, unlike the fonts, because the image test measures its
        // rect.
        badge = platform::Sprite::Load("localization/sprites/kill_count_bg.svg");
        ASSERT_TRUE(badge);
        package->_spritePairs = {{{"badge", badge}}};
        KestoLocalization::LoadLanguage(package);
    }
    // Makes a text as an editor would leave it: its own words and size 20, which no entry of the
    // package gives.
    platform::Text* TextObject(const char* editorText) {
        GameObject* o = GameObject::Create("Label");
        o->AddComponent<platform::RectTransform>();
        auto* text = o->AddComponent<platform::Text>();
        text->text = editorText;
        text->fontSize = 20;
        return text;
    }
    // Fonts are compared by identity; their files are never opened here.
    std::shared_ptr<platform::Font> tmpFont = std::make_shared<platform::Font>("tmp.ttf");
    std::shared_ptr<platform::Font> defaultFont = std::make_shared<platform::Font>("default.ttf");
    std::shared_ptr<platform::Font> titleFont = std::make_shared<platform::Font>("title.ttf");
    std::shared_ptr<platform::Sprite> badge;
};

TEST_F(LocalizingComponents, TextTakesTheTextWithLineBreaksTheFontAndTheSize) {
    platform::Text* text = TextObject("editor");
    auto* l = text->gameObject().AddComponent<LocalizingText>();
    l->key.key = "two_lines";
    EXPECT_EQ(text->text, "editor") << "acts when first active, after its fields are set";
    Frames(1);
    // The two backslash-n pairs of the table have become real line breaks.
    EXPECT_EQ(text->text, "first\nsecond\nthird");
    EXPECT_EQ(text->font, defaultFont);
    EXPECT_EQ(text->fontSize, 36);
}

// Each row names what the package lacks and what the text must then show. Text and size keep the
// editor's value, but a font key that is not found sets the font to null, as the last row expects.
TEST_F(LocalizingComponents, TextKeepsWhatThePackageCannotGive) {
    struct Case {
        const char* key;
        bool changeFontOnly;
        const char* fontKey;
        const char* sizeKey;
        const char* expectText;
        std::shared_ptr<platform::Font> expectFont;
        int expectSize;
    };
    const Case cases[] = {
        {"empty", false, "default", "normal", "editor", defaultFont, 36},    // empty text ignored
        {"missing", false, "title_font", "title", "editor", titleFont, 20},  // size 0 ignored
        {"two_lines", true, "", "", "editor", nullptr, 20},                  // font only, no font key
        {"two_lines", false, "no_font", "missing", "first\nsecond\nthird", nullptr, 20},
    };
    platform::ScopedLogCapture log;
    for (const Case& c : cases) {
        platform::Text* text = TextObject("editor");
        // Rows with a font key start with an editor font, so the null expected for "no_font"
        // proves it was replaced. The row without a font key starts at null and must stay there.
        text->font = c.fontKey[0] ? std::make_shared<platform::Font>("editor.ttf") : nullptr;
        auto* l = text->gameObject().AddComponent<LocalizingText>();
        l->key.key = c.key;
        l->changeFontOnly = c.changeFontOnly;
        l->fontKey = c.fontKey;
        l->sizeLevelKey.key = c.sizeKey;
        Frames(1);
        SCOPED_TRACE(c.key);
        EXPECT_EQ(text->text, c.expectText);
        EXPECT_EQ(text->font, c.expectFont);
        EXPECT_EQ(text->fontSize, c.expectSize);
    }
}

// Without a key the component leaves the words alone, as for the "3" here, yet still sets the font
// and the size.
TEST_F(LocalizingComponents, TextMeshWithoutAKeyKeepsItsTextButTakesThePackageFont) {
    platform::Text* text = TextObject("3");
    text->gameObject().AddComponent<LocalizingTextMesh>();
    platform::Text* keyed = TextObject("editor");
    keyed->gameObject().AddComponent<LocalizingTextMesh>()->key.key = "two_lines";
    Frames(1);
    EXPECT_EQ(text->text, "3");
    // This component takes the package's _tmpFont, where LocalizingText took the "default" entry
    // of the font pairs.
    EXPECT_EQ(text->font, tmpFont);
    // No size key was set by the test, and still the size goes from 20 to the 36 of "normal".
    EXPECT_EQ(text->fontSize, 36);
    EXPECT_EQ(keyed->text, "first\nsecond\nthird");
    EXPECT_EQ(keyed->font, tmpFont);
}

TEST_F(LocalizingComponents, ImageAndButtonTakeTheirSpritesAtNaturalSize) {
    GameObject* o = GameObject::Create("Badge");
    auto* rect = o->AddComponent<platform::RectTransform>();
    // Far from the natural size on purpose, so the checks below show that the component resized
    // the rect.
    rect->sizeDelta = {10, 10};
    auto* image = o->AddComponent<platform::Image>();
    o->AddComponent<LocalizingImage>()->key.key = "badge";

    GameObject* b = GameObject::Create("Button");
    auto* buttonRect = b->AddComponent<platform::RectTransform>();
    auto* buttonImage = b->AddComponent<platform::Image>();
    auto* button = b->AddComponent<platform::Button>();
    auto* lb = b->AddComponent<LocalizingButton>();
    // The normal sprite goes to the Image beside the button and sets the size; the other keys fill
    // the button's own state sprites.
    lb->normalKey.key = "badge";
    lb->pressKey.key = "badge";
    lb->disableKey.key = "missing";
    // Set beforehand so that the null expected below means the component cleared it.
    button->disabledSprite = badge;

    Frames(1);
    EXPECT_EQ(image->sprite, badge);
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, badge->rect().width);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, badge->rect().height);
    EXPECT_EQ(buttonImage->sprite, badge);
    EXPECT_FLOAT_EQ(buttonRect->sizeDelta.x, badge->rect().width);
    EXPECT_EQ(button->pressedSprite, badge);
    EXPECT_EQ(button->disabledSprite, nullptr) << "a missing key leaves the state without a sprite";
    EXPECT_EQ(button->highlightedSprite, nullptr);
}

}  // namespace
