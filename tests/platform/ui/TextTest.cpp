/*
 * Checks the parsing of colour tags and the measuring and wrapping of text. RichText::Parse cuts a
 * string into runs, each with an optional colour, and Strip keeps just what is visible. The
 * measuring tests use a real font through Text components or TextLayout, so sizes are judged
 * against other labels, loose bounds or the width given.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Font.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

using namespace platform;

namespace {

struct RichCase {
    const char* name;
    const char* input;
    // The colour is empty where no tag applies, written as std::nullopt or {} in the table.
    std::vector<TextRun> expected;
};

class RichTextParsing : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextParsing, SplitsIntoColouredRuns) {
    EXPECT_EQ(RichText::Parse(GetParam().input), GetParam().expected);
}

const Color kRed(1, 0, 0, 1);
// A pair of hex digits is divided by 255, so 80 becomes 128 / 255, about 0.502.
const Color kGreenish(0, 1, 0x80 / 255.0f, 1);

// Colours nest, so closing the inner tag returns to the outer colour. A tag with an unreadable
// colour stays as text together with its closing tag, and a tag left open lasts to the end of the
// string. Dropping the bold tags leaves no seam: the words around them form one run.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParsing,
    ::testing::Values(
        RichCase{"Plain", "hello", {{"hello", std::nullopt}}},
        RichCase{"OneTag", "kill <color=#FF0000>3</color> tops", {{"kill ", {}}, {"3", kRed}, {" tops", {}}}},
        RichCase{"Nested",
                 "<color=#ff0000>a<color=#00FF80>b</color>c</color>",
                 {{"a", kRed}, {"b", kGreenish}, {"c", kRed}}},
        RichCase{"WithAlpha", "<color=#FF000080>x</color>", {{"x", Color(1, 0, 0, 128 / 255.0f)}}},
        RichCase{"Named", "<color=red>x</color>", {{"x", kRed}}},
        RichCase{"BadColourStaysText", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", {}}}},
        RichCase{"StrayCloseStaysText", "a</color>b", {{"a</color>b", {}}}},
        RichCase{"UnclosedTagColoursTheRest", "<color=#FF0000>rest", {{"rest", kRed}}},
        RichCase{"LessThanIsText", "1 < 2 > 0", {{"1 < 2 > 0", {}}}},
        RichCase{"BoldDropped", "<b>big</b> win", {{"big win", {}}}},
        RichCase{"Chinese", "<color=#FF0000>第1名</color>", {{"第1名", kRed}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextStrip, KeepsOnlyVisibleText) {
    EXPECT_EQ(RichText::Strip("<color=#FFFFFF>经验</color> +<color=red>20</color>"), "经验 +20");
}

// Measuring needs the font; machines without it skip.
class TextMeasureTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        font = Font::Default();
        // Skipping in SetUp keeps the test body from running, so the tests can use `font` without
        // checking it.
        if (!font || !font->AtSize(20)) GTEST_SKIP() << "no font for sans:lang=zh-cn";
    }
    Text* Label(const char* s, int size, float width) {
        RectTransform* rt = Element("label", nullptr, {0, 0}, {width, 100});
        Text* t = rt->gameObject().AddComponent<Text>();
        t->text = s;
        t->fontSize = size;
        return t;
    }
    std::shared_ptr<Font> font;
};

TEST_F(TextMeasureTest, PreferredWidthGrowsWithTextAndSize) {
    Text* shortText = Label("Kill", 20, 1000);
    Text* longText = Label("Kill Kill", 20, 1000);
    Text* bigText = Label("Kill", 40, 1000);
    EXPECT_GT(shortText->preferredWidth(), 10);
    // Two words and a space should be wider than twice one word; the factor 1.8 leaves some slack.
    EXPECT_GT(longText->preferredWidth(), shortText->preferredWidth() * 1.8f);
    EXPECT_NEAR(bigText->preferredWidth(), shortText->preferredWidth() * 2,
                shortText->preferredWidth() * 0.2f);
}

TEST_F(TextMeasureTest, TagsTakeNoWidth) {
    Text* plain = Label("x 20", 20, 1000);
    Text* tagged = Label("x <color=#FF0000>20</color>", 20, 1000);
    EXPECT_FLOAT_EQ(tagged->preferredWidth(), plain->preferredWidth());
    // With rich text off the 23 characters of the two tags are measured as well, beside the 4 of
    // "x 20".
    tagged->supportRichText = false;
    EXPECT_GT(tagged->preferredWidth(), plain->preferredWidth() * 2);
}

TEST_F(TextMeasureTest, WrapsAtTheRectangleWidth) {
    Text* one = Label("word", 20, 1000);
    float line = one->preferredHeight();
    EXPECT_GT(line, 15);
    // Two words and the space between them fit into 2.5 word widths and a third does not, so four
    // words take two lines.
    Text* wrapped = Label("word word word word", 20, one->preferredWidth() * 2.5f);
    EXPECT_NEAR(wrapped->preferredHeight(), line * 2, 1e-3);
    Text* twoLines = Label("a\nb", 20, 1000);
    EXPECT_NEAR(twoLines->preferredHeight(), line * 2, 1e-3);
}

TEST_F(TextMeasureTest, ChineseWrapsBetweenCharacters) {
    Text* one = Label("中", 20, 1000);
    float glyph = one->preferredWidth();
    Text* wrapped = Label("我们一起玩陀螺大战", 20, glyph * 4.5f);  // nine characters, four a line
    // Lines of 4, 4 and 1 characters make three; breaking at spaces alone would leave a single
    // line.
    EXPECT_NEAR(wrapped->preferredHeight(), one->preferredHeight() * 3, 1e-3);
}

TEST_F(TextMeasureTest, LongWordBreaksInsideRatherThanOverflowing) {
    // Called directly because the width of each line is needed, which the component's preferred
    // sizes do not show.
    TextLayoutResult r = TextLayout::Layout({{"abcdefghijklmnopqrstuvwxyz", {}}}, *font, 20, 60);
    EXPECT_GT(r.lines.size(), 2u);
    for (const TextLine& l : r.lines) EXPECT_LE(l.width, 60);
}

}  // namespace
