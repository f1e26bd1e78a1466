/*
 * Checks how the player profile is serialised, stored, reloaded and bounded. A profile becomes
 * JSON, then Base64, then an envelope whose check is the SHA-256 of the Base64 text, kept in
 * PlayerPrefs under "Player". Loading runs the other way: a damaged envelope gives defaults, and
 * out-of-range values are corrected in memory while the stored text stays as it was until a save.
 * PlayerData is a single shared instance, so tests call ResetForTests to make sure that what they
 * read comes from storage.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "ProgressionFixture.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Sha256.h"
#include "progression/PlayerData.h"
#include "progression/StorageUtility.h"

namespace {

using platform::PlayerPrefs;

// A profile whose stored form was worked out independently of the game's code.
constexpr const char* kKnownJson =
    "{\"displayName\":\"陀螺王 \\\"Ace\\\"\",\"rank\":7,\"rankExp\":35,\"kingStars\":0,\"skinId\":3,"
    "\"mapId\":5,\"randomMap\":false,\"gameCount\":12,\"winCount\":4,\"killCount\":21,"
    "\"maxKillInOneGame\":5,\"consecutiveLoginDays\":3,\"lastLoginDate\":638400000000000000,"
    "\"audioEnabled\":true,\"vibrationEnabled\":false}";
// The tampering cases search this text for "eyJk" and "f4e6bd", so a change to the known profile
// must keep those cases in step.
constexpr const char* kKnownStored =
    "{\"data\":\"eyJkaXNwbGF5TmFtZSI6IumZgOieuueOiyBcIkFjZVwiIiwicmFuayI6NywicmFua0V4cCI6MzUsImtpbmdTdGFycyI6"
    "MCwic2tpbklkIjozLCJtYXBJZCI6NSwicmFuZG9tTWFwIjpmYWxzZSwiZ2FtZUNvdW50IjoxMiwid2luQ291bnQiOjQsImtpbGxDb3"
    "VudCI6MjEsIm1heEtpbGxJbk9uZUdhbWUiOjUsImNvbnNlY3V0aXZlTG9naW5EYXlzIjozLCJsYXN0TG9naW5EYXRlIjo2Mzg0MDAw"
    "MDAwMDAwMDAwMDAsImF1ZGlvRW5hYmxlZCI6dHJ1ZSwidmlicmF0aW9uRW5hYmxlZCI6ZmFsc2V9\","
    "\"check\":\"f4e6bd917ab89376c30cb5174d3bf0ec14d3e5978362a97d4847f0c686cdbc94\"}";

// Must agree with kKnownJson field by field. Nearly all values differ from the defaults, so a
// field lost in saving or loading shows up in the comparison.
void FillKnown(PlayerData& p) {
    // The quotes force JSON escaping, and the Chinese characters must pass through as plain UTF-8.
    p.displayName = "陀螺王 \"Ace\"";
    p.rank = 7;
    p.rankExp = 35;
    p.kingStars = 0;
    p.skinId = 3;
    p.mapId = 5;
    p.randomMap = false;
    p.gameCount = 12;
    p.winCount = 4;
    p.killCount = 21;
    p.maxKillInOneGame = 5;
    p.consecutiveLoginDays = 3;
    // Far above 2147483647, so this breaks if the value passes through a 32-bit integer on the
    // way.
    p.lastLoginDate = 638400000000000000;
    p.audioEnabled = true;
    p.vibrationEnabled = false;
}

// Hashes whatever it is given, so even nonsense gets a matching check and the content is the sole
// reason to refuse it. The data is inserted without escaping and must not contain quotes or
// backslashes.
std::string Envelope(const std::string& data) {
    return "{\"data\":\"" + data + "\",\"check\":\"" + platform::Sha256Hex(data) + "\"}";
}
// Accepts arbitrary bytes, not just valid JSON, which lets tests store a well-formed envelope
// around bad content.
std::string StoredProfile(const std::string& json) {
    return Envelope(platform::Base64Encode(json));
}

// Compares the serialised forms, which covers the stored fields but not run-time state such as
// replacesDamagedValue. A profile reset after damage therefore still counts as default here.
void ExpectDefaults(const PlayerData& p) {
    const PlayerData d;
    EXPECT_EQ(platform::ToJson(p), platform::ToJson(d));
}

class PlayerDataTest : public ProgressionFixture {};

// Both comparisons are on exact text, so key order, spacing and escaping are part of the stored
// format.
TEST_F(PlayerDataTest, StoresTheExactEnvelopeOfAKnownProfile) {
    PlayerData::CreateDefaultData();
    FillKnown(PlayerData::Instance());
    ASSERT_TRUE(PlayerData::Instance().SaveToJson("Player"));
    EXPECT_EQ(platform::ToJson(PlayerData::Instance()), kKnownJson);
    EXPECT_EQ(StoredPlayer(), kKnownStored);
}

TEST_F(PlayerDataTest, ADefaultProfileStoresItsFifteenKeysInOrder) {
    PlayerData::CreateDefaultData();
    ASSERT_TRUE(PlayerData::Instance().SaveToJson("Player"));
    std::string error;
    auto envelope = StorageData::FromJson(StoredPlayer(), error);
    ASSERT_TRUE(envelope) << error;
    // The hash is taken over the Base64 text, not over the decoded JSON.
    EXPECT_EQ(envelope->check, platform::Sha256Hex(envelope->data));
    auto json = platform::Base64Decode(envelope->data);
    ASSERT_TRUE(json);
    EXPECT_EQ(
        *json,
        "{\"displayName\":\"\",\"rank\":1,\"rankExp\":0,\"kingStars\":0,\"skinId\":1,\"mapId\":1,"
        "\"randomMap\":true,\"gameCount\":0,\"winCount\":0,\"killCount\":0,\"maxKillInOneGame\":0,"
        "\"consecutiveLoginDays\":0,\"lastLoginDate\":0,\"audioEnabled\":true,\"vibrationEnabled\":true}");
}

TEST_F(PlayerDataTest, ASavedProfileComesBackInTheNextRun) {
    PlayerData::CreateDefaultData();
    FillKnown(PlayerData::Instance());
    ASSERT_TRUE(PlayerData::Instance().SaveToJson("Player"));
    // Closing the store and dropping the instance imitates a restart: from here the values can
    // come only from the file.
    PlayerPrefs::Close();
    PlayerData::ResetForTests();

    ASSERT_TRUE(PlayerPrefs::Open(dir / "prefs.sqlite"));
    // There is no LoadFromJson call: the first Instance() after a reset loads the stored profile
    // by itself.
    EXPECT_EQ(platform::ToJson(PlayerData::Instance()), kKnownJson);
    EXPECT_FALSE(log->Contains(platform::LogLevel::Error, "Player"));
}

TEST_F(PlayerDataTest, MissingKeyLoadsNothingAndInstanceNeverSaves) {
    PlayerData::CreateDefaultData();
    PlayerData::Instance().rank = 4;
    // False means that the key is absent. A damaged value returns true instead, as the tampering
    // test shows.
    EXPECT_FALSE(PlayerData::LoadFromJson("Player"));
    EXPECT_EQ(PlayerData::Instance().rank, 4) << "the current profile stays";

    PlayerData::ResetForTests();
    // With nothing stored, Instance() supplies a fresh profile, and neither creating nor changing
    // it writes the key.
    PlayerData::Instance().winCount = 2;
    EXPECT_FALSE(PlayerPrefs::HasKey("Player"));
}

// Missing keys keep their defaults and the unknown futureField is ignored, so profiles with fewer
// or more keys still load.
TEST_F(PlayerDataTest, OlderProfilesLoadWithDefaultsForMissingKeys) {
    PlayerPrefs::SetString("Player",
                           StoredProfile("{\"rank\":3,\"audioEnabled\":false,\"futureField\":[1]}"));
    ASSERT_TRUE(PlayerData::LoadFromJson("Player"));
    const PlayerData& p = PlayerData::Instance();
    EXPECT_EQ(p.rank, 3);
    EXPECT_FALSE(p.audioEnabled);
    EXPECT_TRUE(p.vibrationEnabled);
    EXPECT_TRUE(p.randomMap);
    EXPECT_EQ(p.skinId, 1);
}

struct Tamper {
    const char* name;
    // Receives the stored text and returns what to store instead; several cases ignore the
    // argument and build their own.
    std::function<std::string(const std::string& stored)> change;
};

class TamperedProfileTest : public ProgressionFixture, public ::testing::WithParamInterface<Tamper> {};

TEST_P(TamperedProfileTest, StartsFromDefaultsAndKeepsTheStoredValue) {
    PlayerData::CreateDefaultData();
    FillKnown(PlayerData::Instance());
    ASSERT_TRUE(PlayerData::Instance().SaveToJson("Player"));
    const std::string broken = GetParam().change(StoredPlayer());
    // Makes sure the case really altered the text; otherwise the test would be loading an intact
    // profile.
    ASSERT_NE(broken, kKnownStored);
    PlayerPrefs::SetString("Player", broken);
    // Written out now so that the reopened store further down still finds the broken value.
    ASSERT_TRUE(PlayerPrefs::Save());
    // Without this the known profile would still be in memory and could hide a load that did
    // nothing.
    PlayerData::ResetForTests();

    EXPECT_TRUE(PlayerData::LoadFromJson("Player")) << "a damaged profile still counts as loaded";
    ExpectDefaults(PlayerData::Instance());
    EXPECT_TRUE(log->Contains(platform::LogLevel::Error, "\"Player\" is damaged"));
    EXPECT_EQ(StoredPlayer(), broken) << "nothing is written back before the player acts";

    // The next run sees the same stored value, not a default written over it.
    PlayerPrefs::Close();
    // Only the store is reopened. The instance stays in memory with its damage mark, which the
    // next step needs.
    ASSERT_TRUE(PlayerPrefs::Open(dir / "prefs.sqlite"));
    EXPECT_EQ(StoredPlayer(), broken);

    // The first save after that replaces it, and says so.
    ASSERT_TRUE(PlayerData::Instance().replacesDamagedValue());
    // A non-default value, so the final reload can tell a saved profile from another fallback to
    // defaults.
    PlayerData::Instance().gameCount = 1;
    ASSERT_TRUE(PlayerData::Instance().SaveToJson("Player"));
    EXPECT_TRUE(log->Contains(platform::LogLevel::Warning, "\"Player\" was damaged and is now replaced"));
    EXPECT_FALSE(PlayerData::Instance().replacesDamagedValue());
    PlayerData::ResetForTests();
    ASSERT_TRUE(PlayerData::LoadFromJson("Player"));
    EXPECT_EQ(PlayerData::Instance().gameCount, 1);
}

// The text to replace must be present: find would otherwise return npos, and replace throws
// std::out_of_range on it. Only the first match changes, and s is a copy.
std::string ReplaceOnce(std::string s, const std::string& from, const std::string& to) {
    s.replace(s.find(from), from.size(), to);
    return s;
}

// The first three cases make data and check disagree; CheckInUpperCase shows that the hex digits
// are compared by case. The next five carry a matching check around unusable data. The rest break
// the envelope itself: EnvelopeWithoutCheck cuts at the comma before "check" and closes the brace
// again, and Truncated keeps the first half of the text.
INSTANTIATE_TEST_SUITE_P(
    Envelopes, TamperedProfileTest,
    ::testing::Values(
        Tamper{"DataCharacterChanged", [](const std::string& s) { return ReplaceOnce(s, "eyJk", "eyJl"); }},
        Tamper{"CheckCharacterChanged", [](const std::string& s) { return ReplaceOnce(s, "f4e6", "f4e7"); }},
        Tamper{"CheckInUpperCase", [](const std::string& s) { return ReplaceOnce(s, "f4e6bd", "F4E6BD"); }},
        Tamper{"DataNotBase64", [](const std::string&) { return Envelope("not base64!"); }},
        Tamper{"DataWithLineBreaks", [](const std::string&) { return Envelope("eyJy\nYW5r\nIjoy\nfQ=="); }},
        Tamper{"DataNotJson", [](const std::string&) { return StoredProfile("rank=7"); }},
        Tamper{"DataJsonButNotAnObject", [](const std::string&) { return StoredProfile("[7,3]"); }},
        Tamper{"DataNotUtf8",
               [](const std::string&) { return StoredProfile("{\"displayName\":\"\xff\xfe\"}"); }},
        Tamper{"NotAnEnvelope", [](const std::string&) { return std::string("hello"); }},
        Tamper{"EnvelopeWithoutCheck",
               [](const std::string& s) { return s.substr(0, s.find(",\"check\"")) + "}"; }},
        Tamper{"EnvelopeWithNumberData",
               [](const std::string&) { return std::string("{\"data\":5,\"check\":\"\"}"); }},
        Tamper{"Truncated", [](const std::string& s) { return s.substr(0, s.size() / 2); }}),
    [](const auto& info) { return std::string(info.param.name); });

// One stored value and what it must become on load. The json holds a single key, so the other
// fields take their defaults.
struct Clamp {
    const char* json;
    const char* field;
    int expected;
};

class ClampedProfileTest : public ProgressionFixture, public ::testing::WithParamInterface<Clamp> {};

// Both tables are loaded before the profile, because the upper limit for rank and the set of valid
// skins come from them.
TEST_P(ClampedProfileTest, OutOfRangeValuesAreBroughtBackOnLoad) {
    ASSERT_TRUE(DataHelper::LoadRankData());  // 35 ranks
    auto database = Database::LoadAsset();
    ASSERT_TRUE(database);
    database->Load();
    PlayerPrefs::SetString("Player", StoredProfile(GetParam().json));
    ASSERT_TRUE(PlayerData::LoadFromJson("Player"));
    // Going through JSON lets the case pick its field by name at run time.
    platform::Json values = platform::Json::parse(platform::ToJson(PlayerData::Instance()));
    EXPECT_EQ(values[GetParam().field].get<int>(), GetParam().expected) << GetParam().json;
    EXPECT_EQ(StoredPlayer(), StoredProfile(GetParam().json)) << "only the loaded copy changes";
}

// Rank and map go to the nearest bound: rank 36 becomes 35 and map 8 becomes 7. An unknown skin
// falls back to 1 instead, so 99 gives 1, not the last skin. Negative counts become 0. Values
// exactly on a limit or inside the range, such as rank 35 or skin 9, must come through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Fields, ClampedProfileTest,
    ::testing::Values(Clamp{"{\"rank\":0}", "rank", 1}, Clamp{"{\"rank\":-4}", "rank", 1},
                      Clamp{"{\"rank\":36}", "rank", 35}, Clamp{"{\"rank\":35}", "rank", 35},
                      Clamp{"{\"mapId\":0}", "mapId", 1}, Clamp{"{\"mapId\":8}", "mapId", 7},
                      Clamp{"{\"mapId\":4}", "mapId", 4}, Clamp{"{\"gameCount\":-1}", "gameCount", 0},
                      Clamp{"{\"winCount\":-2}", "winCount", 0}, Clamp{"{\"killCount\":-3}", "killCount", 0},
                      Clamp{"{\"maxKillInOneGame\":-4}", "maxKillInOneGame", 0},
                      Clamp{"{\"consecutiveLoginDays\":-5}", "consecutiveLoginDays", 0},
                      Clamp{"{\"rankExp\":-6}", "rankExp", 0}, Clamp{"{\"kingStars\":-7}", "kingStars", 0},
                      Clamp{"{\"skinId\":99}", "skinId", 1}, Clamp{"{\"skinId\":0}", "skinId", 1},
                      Clamp{"{\"skinId\":9}", "skinId", 9},
                      // Beyond an int: kept as the largest count instead of being reset to 0.
                      Clamp{"{\"gameCount\":3000000000}", "gameCount", 2147483647},
                      Clamp{"{\"killCount\":-3000000000}", "killCount", 0},
                      // The wrong type keeps the default.
                      Clamp{"{\"winCount\":\"12\"}", "winCount", 0},
                      Clamp{"{\"winCount\":1.5}", "winCount", 0}),
    [](const auto& info) {
        // Fields repeat across cases, so the index keeps the names unique: the first gameCount
        // case is gameCount_7.
        std::string name = std::string(info.param.field) + "_" + std::to_string(info.index);
        return name;
    });

// The second pass finds values that are already within bounds and must stay silent, or each
// correction would be logged twice.
TEST_F(PlayerDataTest, EveryValueChangedOnLoadIsWarnedAboutOnce) {
    PlayerPrefs::SetString("Player",
                           StoredProfile("{\"gameCount\":3000000000,\"winCount\":\"x\",\"lastLoginDate\":"
                                         "9000000000000000000,\"displayName\":\"ab\\u00e9" +
                                         std::string(40, 'z') + "\"}"));
    // The start-up loads the profile, then bounds it a second time once the tables are read.
    ASSERT_TRUE(DataHelper::LoadAllData()) << DataHelper::GetLoadError();
    const PlayerData& p = PlayerData::Instance();
    EXPECT_EQ(p.gameCount, 2147483647);
    EXPECT_EQ(p.winCount, 0);
    // The limit moves with the clock, so the test checks a range instead of an exact value.
    EXPECT_GT(p.lastLoginDate, 0);
    EXPECT_LT(p.lastLoginDate, std::int64_t{9000000000000000000}) << "no later than today";
    // The name is two letters, one é and 40 z, 43 characters in all. Cutting at 32 leaves 29 z.
    // Since é takes two bytes in UTF-8 the result is 33 bytes long, which a byte limit of 32 would
    // have shortened further.
    EXPECT_EQ(p.displayName, "ab\u00e9" + std::string(29, 'z')) << "cut at 32 characters, not bytes";
    for (const char* field : {"gameCount", "winCount", "lastLoginDate", "displayName"}) {
        int warnings = 0;
        // Each match adds 1 to the count. The space after the field name keeps a longer name with
        // the same beginning from matching.
        for (const auto& entry : log->Entries())
            warnings +=
                entry.level == platform::LogLevel::Warning &&
                entry.message.find(std::string("Stored profile: ") + field + " ") != std::string::npos;
        EXPECT_EQ(warnings, 1) << field;
    }
}

TEST_F(PlayerDataTest, ANameThatIsNotUtf8IsDroppedWithAWarning) {
    PlayerData::CreateDefaultData();
    // The byte 0xFF never occurs in UTF-8. The bad name is set in memory because a stored profile
    // with such bytes is treated as damaged and never gets this far. The whole name is dropped,
    // including the valid "ok".
    PlayerData::Instance().displayName = "ok\xff";
    PlayerData::Instance().ClampStoredValues();
    EXPECT_EQ(PlayerData::Instance().displayName, "");
    EXPECT_TRUE(log->Contains(platform::LogLevel::Warning, "displayName is not valid UTF-8"));
}

TEST_F(PlayerDataTest, ValuesLoadedBeforeTheTablesAreBoundedOnceTheTablesArrive) {
    PlayerPrefs::SetString("Player", StoredProfile("{\"rank\":500,\"skinId\":77,\"mapId\":9}"));
    ASSERT_TRUE(DataHelper::LoadAllData());  // reads the profile before the rank ladder
    EXPECT_EQ(PlayerData::Instance().rank, DataHelper::GetMaxPlayerRank());
    EXPECT_EQ(PlayerData::Instance().mapId, 7);
    // An id cannot be judged without the skin table, so it is kept instead of being reset too
    // early.
    EXPECT_EQ(PlayerData::Instance().skinId, 77) << "no skin table yet";
    auto database = Database::LoadAsset();
    ASSERT_TRUE(database);
    // Loading the skins also bounds the profile already in memory; no second LoadFromJson is
    // needed.
    database->LoadSkinData();
    EXPECT_EQ(PlayerData::Instance().skinId, 1);
    EXPECT_TRUE(log->Contains(platform::LogLevel::Warning, "skinId 77"));
}

// Relies on the default randomMap being true, and on no earlier draw from this profile, so that
// each group of seven lines up with one cycle.
TEST_F(PlayerDataTest, RandomMapsComeInCyclesOfAllSevenArenas) {
    PlayerData::CreateDefaultData();
    PlayerData& p = PlayerData::Instance();
    for (int cycle = 0; cycle < 3; ++cycle) {
        std::set<int> ids;
        for (int i = 0; i < 7; ++i) {
            // Drawn once per step and kept in a variable, because another GetMapId call would move
            // on to the next arena. GetCurrentMapName reads the stored mapId without drawing.
            int id = p.GetMapId();
            EXPECT_EQ(p.mapId, id);
            EXPECT_EQ(p.GetCurrentMapName(), "map_" + std::to_string(id));
            ids.insert(id);
        }
        // Seven draws can fill a set of seven ids only if none repeats.
        EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 5, 6, 7})) << "cycle " << cycle;
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("Player")) << "drawing an arena does not save";
}

TEST_F(PlayerDataTest, AFixedMapStaysAsStored) {
    PlayerData::CreateDefaultData();
    PlayerData& p = PlayerData::Instance();
    p.randomMap = false;
    p.mapId = 5;
    // Called repeatedly because a single call could not show that the id stays put.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p.GetMapId(), 5);
    EXPECT_EQ(p.mapId, 5);
    EXPECT_EQ(p.GetCurrentMapName(), "map_5");
}

TEST_F(PlayerDataTest, AFailedWriteIsReportedNotHidden) {
    // Closes the store first so that a working database cannot take the write after the failed
    // Open.
    PlayerPrefs::Close();
    platform::testing::WriteFile(dir / "notadb.sqlite", "this is not a database file");
    EXPECT_FALSE(PlayerPrefs::Open(dir / "notadb.sqlite"));
    PlayerData::CreateDefaultData();
    EXPECT_FALSE(PlayerData::Instance().SaveToJson("Player"));
    EXPECT_TRUE(log->Contains(platform::LogLevel::Error, "\"Player\" could not be written"));
    // The failed Open and save must leave the foreign file's content as it was.
    EXPECT_EQ(platform::testing::ReadFile(dir / "notadb.sqlite"), "this is not a database file");
}

}  // namespace
