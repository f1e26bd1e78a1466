// A top's look comes from its skin: body model, riding character, ring pieces and colour.
#include <gtest/gtest.h>

#include "combat/CombatFixture.h"
#include "progression/Database.h"

namespace {

// Checks that a top takes its models, ring look and colour from the skin record whose id it was
// given. The tests spawn a top that is not yet enabled, set the id, enable it and run a step, and
// then look at what was built; the id has to be in place before that step, because the setup
// builds the models. The fixture registers one skin, number 3, in a database it owns and resets
// the shared database state around each test.
class GyroSkinTest : public CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        Database::ResetForTests();
        auto skin = std::make_shared<SkinData>();
        skin->skinId = 3;
        skin->color = Color(0.2f, 0.4f, 0.6f, 1);
        skin->gyroPrefab.name = "gyro_3";
        skin->gyroPrefab.parts.push_back(ModelPart{"cylinder", Color(), Vector3(0), Vector3(0), Vector3(1)});
        skin->monsterPrefab.name = "monster_3";
        skin->weaponSkinPrefab.name = "weapon_3";
        skin->weaponSkinPrefab.parts.push_back(
            ModelPart{"prism", Color(), Vector3(0), Vector3(0), Vector3(1)});
        skin->monsterPosition = Vector3(0, 1.4f, 0.2f);
        database.skins.push_back(skin);
        // Runs after the push, so that the record is already in the list when the data is loaded.
        database.LoadSkinData();
    }
    void TearDown() override {
        // The database member is destroyed only after TearDown, so the shared state is reset while
        // the object still exists.
        Database::ResetForTests();
        CombatFixture::TearDown();
    }
    Database database;
};

TEST_F(GyroSkinTest, BuildsTheModelsOfItsSkinAtSetup) {
    Gyro* g = SpawnGyro(Vector3(0, 0, 0), false);
    g->SetSkin(3);
    g->SetEnabled(true);
    Steps(1);
    ASSERT_NE(g->gyroSkinTransform, nullptr);
    EXPECT_EQ(g->gyroSkinTransform->parent(), g->foot);
    EXPECT_EQ(g->gyroSkinTransform->gameObject().name(), "gyro_3");
    ASSERT_NE(g->monsterTransform, nullptr);
    EXPECT_EQ(g->monsterTransform->parent(), g->monsterRoot);
    // The skin's offset goes to the root, so the character sits at zero inside it; applied to
    // both, the height would add up to 2.8.
    EXPECT_EQ(g->monsterTransform->localPosition(), Vector3(0));
    EXPECT_EQ(g->monsterRoot->localPosition(), Vector3(0, 1.4f, 0.2f));
    const Color c = g->GetPlayerColor();
    // A top without a skin record is white and would give 1 here.
    EXPECT_FLOAT_EQ(c.b, 0.6f);
}

TEST_F(GyroSkinTest, RingPiecesWearTheSkinsWeaponAndKeepTheirColliderAndTip) {
    Gyro* g = SpawnGyro(Vector3(0, 0, 0), false);
    g->SetSkin(3);
    g->SetEnabled(true);
    Steps(1);
    for (WeaponUnit* unit : g->weaponControl->Units()) {
        ASSERT_NE(unit->SkinTransform(), nullptr);
        EXPECT_NE(unit->SkinTransform()->Find("weapon_3"), nullptr);
        ASSERT_NE(unit->BodyCollider(), nullptr);
        EXPECT_TRUE(unit->BodyCollider()->isTrigger());
        EXPECT_NE(unit->SkinTop(), nullptr);
    }
    // A loose piece collected by this top changes to the same look.
    WeaponUnit* loose = SpawnLoosePiece(Vector3(0, 0.15f, 20));
    EXPECT_EQ(loose->SkinTransform()->Find("weapon_3"), nullptr);
    loose->OnTriggerEnter(BodyOf(g));
    EXPECT_NE(loose->SkinTransform()->Find("weapon_3"), nullptr);
}

TEST_F(GyroSkinTest, AnUnknownSkinKeepsThePlainTopAndWhite) {
    Gyro* g = SpawnGyro(Vector3(0, 0, 0), false);
    g->SetSkin(99);
    g->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(g->gyroSkinTransform, nullptr);
    EXPECT_EQ(g->weaponControl->GetWeaponCount(), 2);
    EXPECT_EQ(g->GetPlayerColor(), Color());
    EXPECT_TRUE(log->Contains(platform::LogLevel::Warning, "No skin data for skin 99"));
}

}  // namespace
