/*
 * Small helpers are checked here against hand-worked answers: prefix and suffix matching, a
 * singleton settings object, and text measuring. The affix table runs each pair of strings through
 * both matchers. The text tests put a fake generator and a fake label in place of real fonts, so
 * the expected sizes follow from simple arithmetic. The generator factory is state shared between
 * tests, so each text test sets it before measuring.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "support/CaseName.h"
#include "utilities/pooling/KestoStringExtensions.h"
#include "utilities/pooling/SingletonSO.h"
#include "utilities/pooling/TextTools.h"

namespace {

struct AffixCase {
    const char* origin;
    const char* target;
    bool startsWith;
    bool endsWith;
};

class StringAffixTest : public ::testing::TestWithParam<AffixCase> {};

// Each row states both answers for one pair. "abcab" with "ab" is true both ways, while "ab" with
// "abc" is false both ways because the target is longer than the origin.
TEST_P(StringAffixTest, MatchesOrdinally) {
    const AffixCase& c = GetParam();
    EXPECT_EQ(KestoStringExtensions::FastStartsWith(c.origin, c.target), c.startsWith);
    EXPECT_EQ(KestoStringExtensions::FastEndsWith(c.origin, c.target), c.endsWith);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StringAffixTest,
    ::testing::Values(AffixCase{"", "", true, true}, AffixCase{"abc", "", true, true},
                      AffixCase{"abc", "abc", true, true}, AffixCase{"ab", "abc", false, false},
                      AffixCase{"bc", "abc", false, false}, AffixCase{"abcab", "ab", true, true},
                      AffixCase{"map_1", "map_", true, false}, AffixCase{"map_1", "_1", false, true},
                      AffixCase{"Abc", "abc", false, false}, AffixCase{"陀螺大战", "陀螺", true, false},
                      AffixCase{"陀螺大战", "大战", false, true}),
    [](const auto& info) {
        const auto& c = info.param;
        // GoogleTest needs a distinct name for each case, so the name is built from both strings.
        return CaseName(c.origin, "with", c.target);
    });

TEST(StringAffixUtf16Test, CountsCodeUnits) {
    EXPECT_TRUE(KestoStringExtensions::FastStartsWith(u"kesto", u"kes"));
    EXPECT_TRUE(KestoStringExtensions::FastEndsWith(u"kesto", u""));
    // The target has three units and the origin two, so the length alone must settle the answer
    // before any unit is read from in front of the origin.
    EXPECT_FALSE(KestoStringExtensions::FastEndsWith(u"to", u"sto"));
    EXPECT_FALSE(KestoStringExtensions::FastStartsWith(u"", u"k"));
}

struct Settings : Kesto::Utilities::SingletonSO<Settings> {
    int value = 0;
};

TEST(SingletonSOTest, MadeOnFirstUseAndReplacedByCreate) {
    Settings* first = Settings::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Settings::Instance(), first);
    first->value = 3;
    // Create makes a new object even though one exists, and Instance answers with the new one from
    // then on.
    Settings* second = Settings::Create();
    EXPECT_NE(second, first);
    EXPECT_EQ(Settings::Instance(), second);
    EXPECT_EQ(first->value, 3) << "an earlier instance stays readable";
}

// Width = characters x size, height = lines of the wrapped text, so the settings passed are visible.
class FakeGenerator : public TextGenerator {
  public:
    // Counts constructions through the caller's pointer, so the counter has to outlive every use
    // of the factory that makes these.
    explicit FakeGenerator(int* made) { ++*made; }
    float GetPreferredWidth(std::string_view content, const TextGenerationSettings& s) override {
        return static_cast<float>(content.size() * s.fontSize);
    }
    // Characters per line come from the wrap width divided by the font size, and a part-filled
    // line counts as a whole one. With width 50, size 10 and eight characters: 50 / 10 = 5 per
    // line, 8 / 5 rounds up to 2 lines, and the height is 20.
    float GetPreferredHeight(std::string_view content, const TextGenerationSettings& s) override {
        float perLine = s.generationExtents.x / static_cast<float>(s.fontSize);
        float lines = std::ceil(static_cast<float>(content.size()) / perLine);
        return lines * static_cast<float>(s.fontSize);
    }
};

class FakeLabel : public ITextElement {
  public:
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const override {
        TextGenerationSettings s;
        s.fontSize = 10;
        s.generationExtents = extents;
        return s;
    }
    // The expected height of 20 needs a wrap width of at least 40 and below 80, and 50 lies in
    // that range.
    Vector2 RectSize() const override { return {50, 20}; }
};

TEST(TextToolsTest, MeasuresWithTheLabelsSettingsAndOneSharedGenerator) {
    int made = 0;
    TextTools::SetGeneratorFactory([&made] { return std::make_unique<FakeGenerator>(&made); });
    FakeLabel label;
    // Eight characters at font size 10 give 80.
    EXPECT_FLOAT_EQ(TextTools::CalculateTextWidthToFillContent(label, "abcdefgh"), 80);
    EXPECT_FLOAT_EQ(TextTools::CalculateTextHeightToFillContent(label, "abcdefgh"), 20);
    // Two measurements have run by now, so a count of one shows that the second reused the first
    // generator.
    EXPECT_EQ(made, 1);
    // The factory holds a reference to the local counter, so it must be dropped before this test
    // returns.
    TextTools::SetGeneratorFactory(nullptr);
}

TEST(TextToolsTest, WithoutAGeneratorReportsAndGivesZero) {
    platform::ScopedLogCapture log;
    // Cleared here too, so the result doesn't depend on which test ran before.
    TextTools::SetGeneratorFactory(nullptr);
    FakeLabel label;
    EXPECT_EQ(TextTools::CalculateTextWidthToFillContent(label, "abc"), 0);
    EXPECT_EQ(log->Count(platform::LogLevel::Error), 1);
}

}  // namespace
