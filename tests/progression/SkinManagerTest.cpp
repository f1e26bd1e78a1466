/*
 * Checks how SkinManager reports newly unlocked skins, builds and shows its stages, and reads its
 * settings. A small skin table and a default profile are prepared first; a test then raises
 * profile counters, makes a manager through NewScene and looks at what it reports. What counts as
 * news rests on state that outlives a manager but not ResetRun, so the order of counter changes,
 * Init and CheckNewSkinUnlock decides the results. The settings tests at the end need no world or
 * profile: they hand JSON text to ReadSettings and inspect the struct.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "ProgressionFixture.h"
#include "match/Layers.h"
#include "platform/core/World.h"
#include "progression/DatabaseReader.h"
#include "progression/SkinManager.h"

namespace {

// Four skins shown in the order 1, 4, 3, 2: one owned from the start and three that unlock with play.
constexpr const char* kSkins = R"({"skins":[
  {"skinId":1,"unlockStatus":{"kind":"DefaultUnlock"},
   "gyroPrefab":{"name":"body_1","parts":[{"shape":"cylinder"},{"shape":"cone"}]},
   "monsterPrefab":{"name":"monster_1","parts":[{"shape":"sphere"},{"shape":"box"}]}},
  {"skinId":2,"unlockStatus":{"kind":"GameNumberUnlock","targetNumber":5}},
  {"skinId":3,"unlockStatus":{"kind":"WinNumberUnlock","targetNumber":1}},
  {"skinId":4,"unlockStatus":{"kind":"KillNumberUnlock","targetNumber":2}}]})";

class SkinManagerTest : public ProgressionFixture {
  protected:
    // The base fixture must run first, because it resets the run and would wipe a table or profile
    // loaded earlier. The manager is given bare ids, so the table has to be loaded before Init can
    // resolve them.
    void SetUp() override {
        ProgressionFixture::SetUp();
        world = std::make_unique<platform::World>();
        std::string error;
        database = DatabaseReader::Parse(kSkins, "skins.json", error);
        ASSERT_TRUE(database) << error;
        database->Load();
        PlayerData::CreateDefaultData();
    }
    // The world goes first, so that scene objects are torn down while the run's state still
    // exists.
    void TearDown() override {
        world.reset();
        ProgressionFixture::TearDown();
    }

    // What the game scene does each time it is loaded.
    SkinManager* NewScene(std::vector<int> order = {1, 4, 3, 2}) {
        // Destruction is given a frame to take effect before the next manager appears, so two
        // scenes never overlap here. The new manager gets its order after AddComponent but before
        // the caller runs Init, which sorts the skins by it.
        if (manager) Destroy(manager->gameObject());
        world->RunFrames(1);
        GameObject* object = GameObject::Create("SkinManager");
        manager = object->AddComponent<SkinManager>();
        manager->skinIdOrder = std::move(order);
        return manager;
    }
    static void Destroy(GameObject& object) { platform::Destroy(&object); }

    // Looked up at each call rather than kept, so it stays right after ResetRun and
    // CreateDefaultData.
    PlayerData& profile() { return PlayerData::Instance(); }

    std::unique_ptr<platform::World> world;
    std::shared_ptr<Database> database;
    // Not owned: the world holds the object. A test that destroys the manager itself must set this
    // to null, or NewScene would destroy it again.
    SkinManager* manager = nullptr;
};

// Known skins are carried from one manager to the next within a run. The first Init records skin
// 1; gameCount 5 then meets skin 2's target of 5, and the second scene still sees it as new
// although it was unlocked before that scene's Init.
TEST_F(SkinManagerTest, ANewlyUnlockedSkinIsReportedOnceAcrossSceneReloads) {
    NewScene()->Init();
    EXPECT_EQ(manager->CheckNewSkinUnlock(), -1);

    profile().gameCount = 5;
    NewScene()->Init();
    EXPECT_EQ(manager->CheckNewSkinUnlock(), 2);
    EXPECT_EQ(manager->CheckNewSkinUnlock(), -1);
    NewScene()->Init();
    EXPECT_EQ(manager->CheckNewSkinUnlock(), -1) << "the next scene of the same run knows it already";

    // The reset also drops the loaded table and the profile, so both are set up again. With no
    // known skins left from before, Init takes the skins unlocked at that moment, 1 and 2, as the
    // starting point.
    ResetRun();  // a new application run
    database->Load();
    PlayerData::CreateDefaultData();
    profile().gameCount = 5;
    NewScene()->Init();
    EXPECT_EQ(manager->CheckNewSkinUnlock(), -1) << "owned before the run started, so not news";
}

// One win unlocks skin 3 and two kills unlock skin 4. Skin 4 comes first because the display order
// is 1, 4, 3, 2, not because of its id, and a call hands out one skin even when more are waiting.
TEST_F(SkinManagerTest, SkinsUnlockedByOneMatchComeOneCallAtATimeInDisplayOrder) {
    NewScene()->Init();
    profile().winCount = 1;
    profile().killCount = 2;
    EXPECT_EQ(manager->CheckNewSkinUnlock(), 4);
    EXPECT_EQ(manager->CheckNewSkinUnlock(), 3);
    EXPECT_EQ(manager->CheckNewSkinUnlock(), -1);
}

// Without Init, the first check itself sets the starting point: skin 3, already won, is absorbed
// and -1 returned. Only later changes are news, so gameCount 7, past the target of 5, then reports
// skin 2.
TEST_F(SkinManagerTest, CheckingBeforeInitTakesTodaysSkinsAsKnown) {
    profile().winCount = 1;
    NewScene();
    EXPECT_EQ(manager->CheckNewSkinUnlock(), -1);
    profile().gameCount = 7;
    EXPECT_EQ(manager->CheckNewSkinUnlock(), 2);
}

// The newest manager takes over the static instance as soon as it is added. On destruction a
// manager may clear the instance only if it still points to itself; otherwise the old scene's late
// cleanup would wipe out the new scene's manager.
TEST_F(SkinManagerTest, KeepsItselfAsTheSceneInstanceAndStartsHidden) {
    SkinManager* first = NewScene();
    EXPECT_EQ(SkinManager::instance, first);
    EXPECT_FALSE(first->gameObject().activeSelf());

    GameObject* other = GameObject::Create("SecondManager");
    SkinManager* second = other->AddComponent<SkinManager>();
    EXPECT_EQ(SkinManager::instance, second);
    Destroy(first->gameObject());
    manager = nullptr;
    world->RunFrames(1);
    EXPECT_EQ(SkinManager::instance, second) << "an older manager going away leaves the newer one";
    Destroy(*other);
    world->RunFrames(1);
    EXPECT_EQ(SkinManager::instance, nullptr);
}

TEST_F(SkinManagerTest, StagesAreBuiltOnceInDisplayOrderAndOnlyShownOrHidden) {
    profile().winCount = 1;
    NewScene()->Init();
    const auto& skins = manager->ShowAllSkins();
    ASSERT_EQ(skins.size(), 4u);
    EXPECT_EQ(skins[1]->skinId, 4);
    EXPECT_TRUE(manager->gameObject().activeSelf());

    // A copy, so that the comparison after hiding and showing again proves that the very same
    // stage pointers are still in use.
    std::vector<SkinShowcase*> stages = manager->Showcases();
    ASSERT_EQ(stages.size(), 4u);
    const int order[] = {1, 4, 3, 2};
    for (size_t i = 0; i < stages.size(); ++i) {
        SkinShowcase* stage = stages[i];
        SCOPED_TRACE("stage " + std::to_string(i));
        ASSERT_TRUE(stage);
        EXPECT_EQ(stage->skinId, order[i]);
        EXPECT_EQ(stage->transform().parent(), &manager->transform());
        // Stages stand in a row along x, 10 units apart by slot and not by skin id: skin 3 is in
        // slot 2 and so sits at x = 20.
        EXPECT_EQ(stage->transform().localPosition(), static_cast<float>(i) * Vector3(10, 0, 0));
        ASSERT_TRUE(stage->renderTexture());
        EXPECT_EQ(stage->renderTexture()->width, 350);
        EXPECT_EQ(stage->renderTexture()->height, 400);
        EXPECT_EQ(stage->renderTexture()->depthBits, 16);
        ASSERT_TRUE(stage->spotlight);
        // Skin 1 is unlocked by default and skin 3 by the single win; skins 4 and 2 still lack
        // kills and games.
        bool unlocked = order[i] == 1 || order[i] == 3;
        EXPECT_EQ(stage->spotlight->activeSelf(), unlocked) << "locked skins stand in the dark";
    }
    EXPECT_EQ(manager->FindShowcase(3), stages[2]);
    EXPECT_EQ(manager->FindShowcase(9), nullptr);

    // Slot 0 holds skin 1, the one entry in the table that describes models, so the model checks
    // are made there.
    SkinShowcase* first = stages[0];
    ASSERT_TRUE(first->gyroModel());
    EXPECT_EQ(first->gyroModel()->transform().localScale(), Vector3(0.9f, 0.9f, 0.9f));
    EXPECT_EQ(first->gyroModel()->layer(), Layers::Showcase());
    ASSERT_TRUE(first->monsterModel());
    GameObject& monster = *first->monsterModel();
    EXPECT_EQ(monster.transform().localPosition(), Vector3(0, 0.9f, 0));
    // Compared with a tolerance, since an angle read back from a rotation can carry rounding
    // error.
    EXPECT_NEAR(monster.transform().localEulerAngles().y, 180.0f, 1e-3f);
    ASSERT_EQ(monster.transform().childCount(), 2);
    // The layer has to reach the child parts too, not just the model's root, because a layer
    // belongs to a single object and is not inherited by its children.
    for (Transform* part : monster.transform().children())
        EXPECT_EQ(part->gameObject().layer(), Layers::Showcase());

    manager->HideAllSkins();
    EXPECT_FALSE(manager->gameObject().activeSelf());
    // Showing one skin must also switch the hidden manager object back on, as its stages are
    // children of it.
    EXPECT_EQ(manager->ShowSingleSkin(4)->skinId, 4);
    EXPECT_TRUE(manager->gameObject().activeSelf());
    EXPECT_EQ(manager->Showcases(), stages) << "showing again reuses the stages";
    EXPECT_EQ(manager->ShowSingleSkin(9), nullptr);

    first->SetFocus(true);
    EXPECT_TRUE(first->focused());
    first->SetFocus(false);
    EXPECT_FALSE(first->focused());
}

// The unknown id 7 is logged and keeps its place as a null, so slot numbers still match
// skinIdOrder. Code that walks SortedSkins must therefore step over nulls, as FindSkin and
// CheckNewSkinUnlock do here to reach skin 2 behind the gap.
TEST_F(SkinManagerTest, AnOrderIdWithoutASkinLeavesAnEmptySlot) {
    NewScene({1, 7, 2})->Init();
    EXPECT_TRUE(log->Contains(platform::LogLevel::Error, "skin id 7"));
    ASSERT_EQ(manager->SortedSkins().size(), 3u);
    EXPECT_EQ(manager->SortedSkins()[1], nullptr);
    EXPECT_EQ(manager->FindSkin(2)->skinId, 2);
    EXPECT_EQ(manager->FindSkin(7), nullptr);
    profile().gameCount = 5;
    EXPECT_EQ(manager->CheckNewSkinUnlock(), 2);
}

TEST_F(SkinManagerTest, ShippedSettingsShowEverySkinOnce) {
    // Throws away the four-skin table from SetUp, so that the lookups below go to the shipped one.
    ResetRun();
    auto shipped = Database::LoadAsset();
    ASSERT_TRUE(shipped);
    shipped->Load();
    NewScene({});
    ASSERT_TRUE(manager->ApplySettings());
    // A set drops duplicates, so equal sizes mean that no id is listed twice. Matching the number
    // of shipped skins, with each id found in the table, then shows that none is left out.
    std::set<int> ids(manager->skinIdOrder.begin(), manager->skinIdOrder.end());
    EXPECT_EQ(ids.size(), manager->skinIdOrder.size());
    EXPECT_EQ(ids.size(), shipped->skins.size());
    for (int id : ids) EXPECT_TRUE(Database::GetSkinData(id)) << id;

    // Overwrites the copy in the temporary folder, not the shipped asset. The order is a string
    // here instead of a list, and the order read before must survive the refusal.
    WriteAsset("SkinManager.json", "{\"skinIdOrder\":\"1,2\"}");
    EXPECT_FALSE(manager->ApplySettings());
    EXPECT_TRUE(log->Contains(platform::LogLevel::Error, "SkinManager.json"));
    EXPECT_EQ(manager->skinIdOrder.size(), ids.size()) << "damaged settings change nothing";
}

}  // namespace

namespace {

// One refused text: name becomes the test's suffix, and error is a fragment that the message must
// contain.
struct SettingsText {
    const char* name;
    const char* text;
    const char* error;
};

class SkinSettingsTest : public ::testing::TestWithParam<SettingsText> {};

// Settings are filled in place, so a refusal must leave even the good fields of the same text
// unapplied. NoImage shows this: its list [1] is valid, but the zero height means that {3, 1} has
// to stay.
TEST_P(SkinSettingsTest, RefusesValuesOutsideTheirRangeAndChangesNothing) {
    SkinManager::Settings settings{{3, 1}, Vector3(1, 2, 3), Vector3(1, 1, 1), "Stage", 10, 20};
    std::string error;
    EXPECT_FALSE(SkinManager::ReadSettings(GetParam().text, settings, error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    EXPECT_EQ(settings.skinIdOrder, (std::vector<int>{3, 1}));
    EXPECT_EQ(settings.showcaseImageWidth, 10);
}

// The numbers are picked to fail at the target type: 1e38 fits a float but not an int, and 1e300
// is beyond a float though still a valid double.
INSTANTIATE_TEST_SUITE_P(
    Texts, SkinSettingsTest,
    ::testing::Values(
        SettingsText{"IdBeyondAnInt", "{\"skinIdOrder\":[1,1e38]}", "skinIdOrder"},
        SettingsText{"FractionalId", "{\"skinIdOrder\":[1.5]}", "skinIdOrder"},
        SettingsText{"ZeroId", "{\"skinIdOrder\":[0]}", "skinIdOrder: expected a list of skin ids"},
        SettingsText{"OffsetBeyondAFloat", "{\"showcaseOffset\":[1e300,0,0]}", "showcaseOffset"},
        SettingsText{"ScaleOfTwoNumbers", "{\"showcaseGyroScale\":[1,1]}", "showcaseGyroScale"},
        SettingsText{"HugeImage", "{\"showcaseImageWidth\":100000}", "showcaseImageWidth"},
        SettingsText{"NoImage", "{\"skinIdOrder\":[1],\"showcaseImageHeight\":0}", "showcaseImageHeight"},
        SettingsText{"PrefabNumber", "{\"showcasePrefab\":5}", "showcasePrefab"},
        SettingsText{"NotAnObject", "[1,2]", "expected a JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

// The starting values act as defaults: the width goes from 10 to 64 while the height stays 20 and
// the prefab stays "Stage".
TEST(SkinSettingsReadTest, SoundValuesAreTakenAndAbsentOnesKept) {
    SkinManager::Settings settings{{3, 1}, Vector3(1, 2, 3), Vector3(1, 1, 1), "Stage", 10, 20};
    std::string error;
    ASSERT_TRUE(
        SkinManager::ReadSettings("{\"skinIdOrder\":[2,1],\"showcaseImageWidth\":64}", settings, error))
        << error;
    EXPECT_EQ(settings.skinIdOrder, (std::vector<int>{2, 1}));
    EXPECT_EQ(settings.showcaseImageWidth, 64);
    EXPECT_EQ(settings.showcaseImageHeight, 20);
    EXPECT_EQ(settings.showcasePrefab, "Stage");
}

}  // namespace
