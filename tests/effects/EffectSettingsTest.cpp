/*
 * Checks how effect settings are read, first from JSON text handed straight to the parsers and
 * then from files on disk. Each parser returns a success flag and fills either its output or an
 * error text, and a refused input must leave the output as it was. Two tables of cases feed the
 * parsers, with one accepted row each. The file tests damage a temporary copy of the assets, so
 * the shipped ones stay intact.
 */
#include "effects/EffectSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "effects/EffectTemplates.h"
#include "platform/resources/Content.h"
#include "platform/services/TempDir.h"

namespace {

struct SettingsCase {
    // Becomes part of the test's name, so it must be unique within its table and hold only
    // letters, digits or underscores.
    const char* name;
    const char* text;
    // Looked up as a fragment of the reported error, so a row can give just the part that matters,
    // such as the entry's index.
    const char* error;  // nullptr: accepted
};

class ItemWeightsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(ItemWeightsTest, AcceptsOnlySmallWholeWeightsNamingTheEntry) {
    const SettingsCase& c = GetParam();
    // The list starts with an entry of its own so that both outcomes show: an accepted list
    // replaces it, a refused one leaves it in place.
    std::vector<ItemWeightEntry> entries{{"kept", 7}};
    std::string error;
    bool ok = EffectSettings::ParseItemWeights(c.text, entries, error);
    if (!c.error) {
        ASSERT_TRUE(ok) << error;
        // The accepted text holds two entries. Had the parser appended them to the old one, the
        // size would be 3.
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[1].resource, "effects/b.json");
        // The accepted row writes 1000 here, so the upper limit itself is still allowed.
        EXPECT_EQ(entries[1].weight, EffectSettings::MAX_ITEM_WEIGHT);
        return;
    }
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    ASSERT_EQ(entries.size(), 1u) << "a refused list leaves the old one";
    EXPECT_EQ(entries[0].resource, "kept");
}

// Turns the weight's spelling into text, so 1.5 or 1e12 reaches the parser exactly as written
// instead of being evaluated as a C++ number first.
#define ENTRY(w) "{\"resource\": \"effects/a.json\", \"weight\": " #w "}"
// Indexes in the errors count from 0: WeightBeyondAnInt puts a good entry first, so the error must
// name spawnWeights[1]. 2147483647 still fits an int and fails on range alone, while 1e12 does not
// fit and must be refused rather than wrapped.
INSTANTIATE_TEST_SUITE_P(
    Lists, ItemWeightsTest,
    ::testing::Values(
        SettingsCase{
            "LargestWeight",
            "{\"spawnWeights\": [" ENTRY(1) ", {\"resource\": \"effects/b.json\", \"weight\": 1000}]}",
            nullptr},
        SettingsCase{"WeightAtIntMax", "{\"spawnWeights\": [" ENTRY(2147483647) "]}",
                     "spawnWeights[0].weight: expected an integer from 1 to 1000"},
        SettingsCase{"WeightBeyondAnInt", "{\"spawnWeights\": [" ENTRY(1) "," ENTRY(1e12) "]}",
                     "spawnWeights[1].weight"},
        SettingsCase{"ZeroWeight", "{\"spawnWeights\": [" ENTRY(0) "]}", "spawnWeights[0].weight"},
        SettingsCase{"FractionalWeight", "{\"spawnWeights\": [" ENTRY(1.5) "]}", "spawnWeights[0].weight"},
        SettingsCase{"NoResource", "{\"spawnWeights\": [{\"weight\": 1}]}", "spawnWeights[0].resource"},
        SettingsCase{"EmptyList", "{\"spawnWeights\": []}", "spawnWeights must hold 1 to"},
        SettingsCase{"NotAList", "{\"spawnWeights\": 3}", "expected an object with a spawnWeights list"},
        SettingsCase{"NotJson", "{\"spawnWeights\": [", "parse error"}),
    [](const auto& info) { return std::string(info.param.name); });
#undef ENTRY

class MineSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(MineSettingsTest, TakesPositiveValuesInRangeAndKeepsDefaultsOtherwise) {
    const SettingsCase& c = GetParam();
    MineSettings settings;
    std::string error;
    bool ok = EffectSettings::ParseMineSettings(c.text, settings, error);
    if (!c.error) {
        ASSERT_TRUE(ok) << error;
        EXPECT_FLOAT_EQ(settings.lifeTime, 3.5f);
        EXPECT_FLOAT_EQ(settings.detectionRadius, MineSettings{}.detectionRadius)
            << "absent keeps the default";
        return;
    }
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // The BeyondAFloat row has a valid lifeTime of 3.5 next to its bad radius, so finding the
    // default here shows that nothing is stored unless the whole text passes.
    EXPECT_FLOAT_EQ(settings.lifeTime, MineSettings{}.lifeTime) << "a refused file changes nothing";
}

// 1e300 is a valid double but far above the largest float, about 3.4e38, so it has to be caught
// before narrowing.
INSTANTIATE_TEST_SUITE_P(
    Files, MineSettingsTest,
    ::testing::Values(
        SettingsCase{"OneValue", "{\"lifeTime\": 3.5}", nullptr},
        SettingsCase{"BeyondAFloat", "{\"lifeTime\": 3.5, \"explodeRadius\": 1e300}", "explodeRadius"},
        SettingsCase{"Zero", "{\"detectionRadius\": 0}", "detectionRadius: expected a number above 0"},
        SettingsCase{"Negative", "{\"collisionRadius\": -1}", "collisionRadius"},
        SettingsCase{"Text", "{\"lifeTime\": \"long\"}", "lifeTime"},
        SettingsCase{"NotAnObject", "[]", "expected a JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

class EffectFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::copy(std::filesystem::path(GYRO_CONTENT_DIR) / "assets", dir / "assets",
                              std::filesystem::copy_options::recursive);
        platform::Content::SetRoot(dir.path());
    }
    // The content root is set through a static call and would outlive the test, still pointing
    // into this fixture's directory.
    void TearDown() override { platform::Content::ClearRoot(); }
    void Write(const std::string& asset, const std::string& text) {
        platform::testing::WriteFile(dir / ("assets/" + asset), text);
    }
    platform::testing::TempDir dir;
};

TEST_F(EffectFilesTest, ShippedFilesPassAndEachDamagedOneIsNamed) {
    EXPECT_TRUE(EffectSettings::ValidateAll().empty());

    Write(EffectTemplates::MINE_SETTINGS, "{\"lifeTime\": -1}");
    Write("effects/stunned.json", "{\"statusEffectType\": 77}");
    std::vector<std::string> problems = EffectSettings::ValidateAll();
    // The order of the problems comes from the validation, not from the writes: stunned.json was
    // damaged second but is reported first.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("\"effects/stunned.json\" is damaged"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("\"effects/mine.json\" is damaged: lifeTime"), std::string::npos)
        << problems[1];

    std::filesystem::remove(dir / "assets/effects/stunned.json");
    problems = EffectSettings::ValidateAll();
    // mine.json is still damaged from the step above, so the number of problems is left open and
    // only the first is compared.
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find("\"effects/stunned.json\" (named in effects/items.json) is missing"),
              std::string::npos)
        << problems[0];
}

}  // namespace
