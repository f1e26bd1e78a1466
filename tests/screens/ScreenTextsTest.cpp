#include <gtest/gtest.h>

#include "KestoLocalization/LocalizationFixture.h"
#include "screens/ScreenTexts.h"

namespace {

struct WordsCase {
    const char* language;
    const char* left;  // "{0} left" with 7 put in
    const char* playAgain;
    const char* matchOver;
};

class ScreenWordsTest : public LocalizationFixture, public ::testing::WithParamInterface<WordsCase> {};

// The HUD's own words follow the package in use, and the two Chinese scripts differ where their
// characters do: a traditional player must not read simplified characters.
TEST_P(ScreenWordsTest, HudWordsAreInTheLanguageOfThePackageInUse) {
    const WordsCase& c = GetParam();
    InitAs(c.language);
    ASSERT_TRUE(Kesto::Localization::KestoLocalization::CurrentLanguagePackage());
    EXPECT_EQ(ScreenTexts::Format("left_count", 7), c.left);
    EXPECT_EQ(ScreenTexts::Text("b_play_again"), c.playAgain);
    EXPECT_EQ(ScreenTexts::Text(ScreenTexts::MATCH_OVER_KEY), c.matchOver);
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenWordsTest,
                         ::testing::Values(WordsCase{"English", "7 left", "Play again", "Match over"},
                                           WordsCase{"ChineseSimplified", "剩余 7", "再来一局", "比赛结束"},
                                           WordsCase{"ChineseTraditional", "剩餘 7", "再來一局", "比賽結束"}),
                         [](const auto& info) { return std::string(info.param.language); });

TEST(ScreenWordsUnloadedTest, WithoutAPackageTheWordsAreEnglishAndUnknownKeysShowAsTheyAre) {
    Kesto::Localization::KestoLocalization::Reset();
    EXPECT_EQ(ScreenTexts::Format("left_count", 12), "12 left");
    EXPECT_EQ(ScreenTexts::Text("no_such_key"), "no_such_key");
}

}  // namespace
