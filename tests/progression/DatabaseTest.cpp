/*
 * Checks how the skin and rank tables are read from JSON, validated and published as static
 * lookups. Two routes lead to a table: Database::LoadAsset reads an asset file and logs what it
 * refuses, while DatabaseReader::Parse takes text directly and reports through an error string.
 * Neither fills the static lookups; that takes a call to Load, so tests that query GetSkinData or
 * GetRankResource load first. Malformed assets go through one parameterised test that expects a
 * null table and an error naming the faulty entry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "ProgressionFixture.h"
#include "progression/DatabaseReader.h"

namespace {

using DatabaseTest = ProgressionFixture;

TEST_F(DatabaseTest, ShippedDatabaseCoversEveryKindRankAndKey) {
    auto database = Database::LoadAsset();
    ASSERT_TRUE(database);
    // A hard stop here keeps the loop below from passing without checking anything when the list
    // is empty.
    ASSERT_GE(database->skins.size(), 8u);

    const std::set<std::string> keys{"log_in_7_days", "kill_10",  "win_10",         "kill_50",
                                     "play_75_games", "kill_100", "default_unlock", "reach_gold_rank"};
    std::set<std::string> kinds, usedKeys;
    // Holds each colour packed into one integer, so the set size gives the number of distinct
    // colours.
    std::set<unsigned> colours;
    for (size_t i = 0; i < database->skins.size(); ++i) {
        const SkinData& skin = *database->skins[i];
        SCOPED_TRACE("skin " + std::to_string(skin.skinId));
        // Ids follow list order from 1: the entry at index 0 has id 1, the entry at index 7 has id
        // 8.
        EXPECT_EQ(skin.skinId, static_cast<int>(i) + 1);
        ASSERT_TRUE(skin.unlockStatus);
        kinds.insert(skin.unlockStatus->KindName());
        usedKeys.insert(skin.unlockStatus->unlockCondition);
        // This names the skin with an unknown key. The set comparison after the loop covers the
        // other direction, a listed key that no skin uses.
        EXPECT_TRUE(keys.count(skin.unlockStatus->unlockCondition));
        EXPECT_FALSE(skin.gyroPrefab.parts.empty());
        EXPECT_FALSE(skin.monsterPrefab.parts.empty());
        EXPECT_FALSE(skin.weaponSkinPrefab.parts.empty());
        // Packs red, green and blue into 24 bits, truncating each channel: (1, 0.5, 0) gives 255,
        // 127 and 0, so 0xFF7F00. Alpha is left out, so two skins that differ only in alpha would
        // count as one colour.
        colours.insert(unsigned(skin.color.r * 255) << 16 | unsigned(skin.color.g * 255) << 8 |
                       unsigned(skin.color.b * 255));
    }
    EXPECT_EQ(kinds.size(), 7u);
    EXPECT_EQ(usedKeys, keys);
    EXPECT_EQ(colours.size(), database->skins.size()) << "signature colours tell the tops apart";

    // The rank data must be in place before the loop, because GetMaxPlayerRank sets its upper
    // bound.
    ASSERT_TRUE(DataHelper::LoadRankData());
    // The static rank lookup is filled from the table by this call; LoadAsset alone leaves it
    // unset.
    database->Load();
    // Ranks count from 1 and the highest rank is included, so the top rank needs a badge too.
    for (int rank = 1; rank <= DataHelper::GetMaxPlayerRank(); ++rank) {
        const RankResource* badge = Database::GetRankResource(rank);
        ASSERT_TRUE(badge) << "rank " << rank;
        EXPECT_TRUE(std::filesystem::exists(ShippedRoot() / "assets" / badge->icon)) << badge->icon;
    }
}

// The lookups are static state shared by the whole process. The first Load fills them, a later
// Load on another table leaves them alone, and they stay usable after the first table is gone.
TEST_F(DatabaseTest, LookupsAreBuiltOnceAndSharedByLaterTables) {
    auto first = Database::LoadAsset();
    ASSERT_TRUE(first);
    // LoadAsset has already run, so this shows that reading a table does not publish it. It also
    // relies on lookups from earlier tests in the same process being cleared.
    EXPECT_EQ(Database::GetSkinData(1), nullptr) << "nothing before the first load";
    first->Load();
    const SkinData* skin = Database::GetSkinData(2);
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->skinId, 2);
    // Id 0 lies below the first valid id, and the lookup answers null instead of failing.
    EXPECT_EQ(Database::GetSkinData(0), nullptr);
    EXPECT_EQ(Database::GetRankResource(0), nullptr);

    // An empty table makes a replacement visible: had its Load taken over, skin 2 would no longer
    // be found. Comparing pointers also rules out a rebuilt copy with equal values.
    Database other;
    other.Load();
    EXPECT_EQ(Database::GetSkinData(2), skin) << "a second table does not replace the run's lookups";
    first.reset();
    EXPECT_EQ(Database::GetSkinData(2)->skinId, 2) << "the lookups outlive the table that built them";
}

// Works on a parsed table without Load, since both shuffling and random choice are asked of the
// table object itself.
TEST_F(DatabaseTest, BotSkinsNeverIncludeThePlayersSkin) {
    std::string error;
    auto database = DatabaseReader::Parse(
        R"({"skins":[{"skinId":1,"unlockStatus":{"kind":"DefaultUnlock"}},{"skinId":2,"unlockStatus":{"kind":"DefaultUnlock"}},
            {"skinId":3,"unlockStatus":{"kind":"DefaultUnlock"}},{"skinId":4,"unlockStatus":{"kind":"DefaultUnlock"}},
            {"skinId":5,"unlockStatus":{"kind":"DefaultUnlock"}}]})",
        "test.json", error);
    ASSERT_TRUE(database) << error;
    for (int player = 1; player <= 5; ++player) {
        // With five skins and player 2, the queue holds 1, 3, 4 and 5.
        ShuffleQueue<int> bots = database->GetShuffleSkinsExcept(player);
        EXPECT_EQ(bots.Count(), 4);
        // Four draws use up the queue once, so each pass is one full cycle. Repeating it covers
        // the reshuffle between cycles as well as the first order.
        for (int cycle = 0; cycle < 5; ++cycle) {
            std::set<int> drawn;
            for (int i = 0; i < 4; ++i) drawn.insert(bots.GetNext());
            EXPECT_EQ(drawn.size(), 4u) << "no two bots share a skin within a cycle";
            EXPECT_FALSE(drawn.count(player)) << "player skin " << player;
        }
    }
    std::set<int> random;
    // With uniform draws from five skins, the chance that 200 draws miss some id is about 2 in
    // 10^19, so this does not fail by bad luck.
    for (int i = 0; i < 200; ++i) random.insert(database->GetRandomSkin());
    EXPECT_EQ(random, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(DatabaseTest, ReadsEveryMemberOfASkin) {
    std::string error;
    auto database = DatabaseReader::Parse(R"({"skins":[{"skinId":1,"color":"#FF800040",
        "gyroPrefab":{"name":"body","parts":[{"shape":"cone","color":"#00FF00","position":[1,2,3],"rotation":[0,90,0],"scale":[2,2,2]}]},
        "monsterPosition":[0,1.5,0],"monsterShowcasePosition":[0,0.5,0.25],
        "unlockStatus":{"kind":"WinNumberUnlock","unlockCondition":"win_10","targetNumber":10,"displayType":"Progress"}}],
        "rankResources":[{"rank":1,"icon":"a.svg"}]})",
                                          "test.json", error);
    ASSERT_TRUE(database) << error;
    const SkinData& skin = *database->skins[0];
    // The colour text is red, green, blue, alpha. In #FF800040 green is 0x80 = 128 and alpha is
    // 0x40 = 64, each divided by 255.
    EXPECT_NEAR(skin.color.g, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(skin.color.a, 64 / 255.0f, 1e-6);
    ASSERT_EQ(skin.gyroPrefab.parts.size(), 1u);
    EXPECT_EQ(skin.gyroPrefab.name, "body");
    EXPECT_EQ(skin.gyroPrefab.parts[0].shape, "cone");
    EXPECT_EQ(skin.gyroPrefab.parts[0].position, Vector3(1, 2, 3));
    // The JSON has no monsterPrefab, and a left-out prefab reads as an empty one instead of an
    // error.
    EXPECT_TRUE(skin.monsterPrefab.IsEmpty());
    EXPECT_EQ(skin.monsterPosition, Vector3(0, 1.5f, 0));
    EXPECT_EQ(skin.monsterShowcasePosition, Vector3(0, 0.5f, 0.25f));
    EXPECT_EQ(skin.unlockStatus->targetNumber, 10);
    EXPECT_EQ(skin.unlockStatus->displayType, UnlockDisplayType::Progress);
    EXPECT_EQ(database->rankResources[0].icon, "a.svg");

    // The smallest accepted skin: an id and an unlock kind. The expectations below pin what the
    // other members get when the JSON leaves them out.
    auto defaults = DatabaseReader::Parse(
        R"({"skins":[{"skinId":1,"unlockStatus":{"kind":"DefaultUnlock"}}]})", "test.json", error);
    ASSERT_TRUE(defaults) << error;
    EXPECT_EQ(defaults->skins[0]->color, Color(1, 1, 1, 1));
    EXPECT_EQ(defaults->skins[0]->monsterPosition, Vector3(0, 1, 0));
    EXPECT_EQ(defaults->skins[0]->monsterShowcasePosition, Vector3(0, 0.9f, 0));
}

// One malformed asset and the complaint it must cause. The pointers refer to string literals, so
// the cases can be copied freely.
struct BrokenAsset {
    // Becomes the test name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* text;
    // The start of the text after "Database.json: " in the log; it may stop before the message
    // ends.
    const char* message;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base next to the one the fixture already has.
class BrokenDatabaseTest : public ProgressionFixture, public ::testing::WithParamInterface<BrokenAsset> {};

TEST_P(BrokenDatabaseTest, IsRefusedNamingTheAssetAndTheEntry) {
    WriteAsset("Database.json", GetParam().text);
    EXPECT_EQ(Database::LoadAsset(), nullptr);
    // On failure the last log entry is printed; the empty check guards back(), which must not be
    // called on an empty list.
    EXPECT_TRUE(log->Contains(platform::LogLevel::Error, std::string("Database.json: ") + GetParam().message))
        << (log->Entries().empty() ? "" : log->Entries().back().message);
}

// A minimal valid skin as a string literal. #id turns the argument into text and adjacent literals
// join, so SKIN(3) yields an object with skinId 3 that can sit between other literals.
#define SKIN(id) "{\"skinId\":" #id ",\"unlockStatus\":{\"kind\":\"DefaultUnlock\"}}"
// Paths in the messages use zero-based indices: in DuplicateId the ids are 1, 2, 1, so the repeat
// is skins[2]. GapInIds has two skins, hence the range 1 to 2, which 3 breaks. 1e38 does not fit
// an int, while 2147483647 does and is still refused. 1e300 is a valid double but exceeds the
// largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Assets, BrokenDatabaseTest,
    ::testing::Values(
        BrokenAsset{"NotJson", "{\"skins\":[", "[json.exception.parse_error.101] parse error at line 1"},
        BrokenAsset{"NoSkins", "{\"skins\":[]}", "skins: expected a list of skins"},
        BrokenAsset{"DuplicateId", "{\"skins\":[" SKIN(1) "," SKIN(2) "," SKIN(1) "]}",
                    "skins[2].skinId: 1 appears twice"},
        BrokenAsset{"GapInIds", "{\"skins\":[" SKIN(1) "," SKIN(3) "]}", "skins: ids must run from 1 to 2"},
        BrokenAsset{"UnknownKind", "{\"skins\":[{\"skinId\":1,\"unlockStatus\":{\"kind\":\"Magic\"}}]}",
                    "skins[0].unlockStatus.kind: \"Magic\""},
        BrokenAsset{"NoCondition", "{\"skins\":[{\"skinId\":1}]}", "skins[0].unlockStatus: missing"},
        BrokenAsset{"BadDisplay",
                    "{\"skins\":[{\"skinId\":1,\"unlockStatus\":{\"kind\":\"DefaultUnlock\",\"displayType\":"
                    "\"Bar\"}}]}",
                    "skins[0].unlockStatus.displayType"},
        BrokenAsset{
            "BadColour",
            "{\"skins\":[{\"skinId\":1,\"color\":\"red\",\"unlockStatus\":{\"kind\":\"DefaultUnlock\"}}]}",
            "skins[0].color"},
        BrokenAsset{"BadPosition",
                    "{\"skins\":[{\"skinId\":1,\"monsterPosition\":[0,1],\"unlockStatus\":{\"kind\":"
                    "\"DefaultUnlock\"}}]}",
                    "skins[0].monsterPosition"},
        BrokenAsset{"BadPart",
                    "{\"skins\":[{\"skinId\":1,\"gyroPrefab\":{\"parts\":[{\"color\":\"#FFFFFF\"}]},"
                    "\"unlockStatus\":{\"kind\":\"DefaultUnlock\"}}]}",
                    "skins[0].gyroPrefab.parts[0]"},
        BrokenAsset{"DuplicateRank",
                    "{\"skins\":[" SKIN(
                        1) "],\"rankResources\":[{\"rank\":1,\"icon\":\"a\"},{\"rank\":1,\"icon\":\"b\"}]}",
                    "rankResources[1].rank: 1 appears twice"},
        BrokenAsset{"HugeSkinId",
                    "{\"skins\":[{\"skinId\":1e38,\"unlockStatus\":{\"kind\":\"DefaultUnlock\"}}]}",
                    "skins[0]: expected an object with an integer \"skinId\""},
        BrokenAsset{"SkinIdBeyondAnyList", "{\"skins\":[" SKIN(2147483647) "]}",
                    "skins[0]: expected an object"},
        BrokenAsset{"PositionBeyondAFloat",
                    "{\"skins\":[{\"skinId\":1,\"monsterPosition\":[0,1e300,0],\"unlockStatus\":{\"kind\":"
                    "\"DefaultUnlock\"}}]}",
                    "skins[0].monsterPosition: expected numbers within"},
        BrokenAsset{"NegativeTarget",
                    "{\"skins\":[{\"skinId\":1,\"unlockStatus\":{\"kind\":\"WinNumberUnlock\","
                    "\"targetNumber\":-1}}]}",
                    "skins[0].unlockStatus.targetNumber"},
        BrokenAsset{"FractionalTarget",
                    "{\"skins\":[{\"skinId\":1,\"unlockStatus\":{\"kind\":\"WinNumberUnlock\","
                    "\"targetNumber\":2.5}}]}",
                    "skins[0].unlockStatus.targetNumber"}),
    [](const auto& info) { return std::string(info.param.name); });
#undef SKIN

// The file name passed in must show up in the error, so a wrong path can be told from a malformed
// asset.
TEST_F(DatabaseTest, AMissingAssetIsNamed) {
    EXPECT_EQ(Database::LoadAsset("NoSuch.json"), nullptr);
    EXPECT_TRUE(log->Contains(platform::LogLevel::Error, "NoSuch.json"));
}

}  // namespace
