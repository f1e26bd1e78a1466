/*
 * The looks put on tops, riders, ring pieces and death effects are inspected inside a running
 * match. The fixture plays the match up to the fight, and each test then reads the scene, or
 * changes it and runs a few frames so the dressing can catch up. Two concerns return throughout:
 * things must be dressed once and not again after time, revival or reuse, and equal pieces must
 * share their mesh and material objects. Tests that kill, revive or add pieces switch the autoplay
 * director off first.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "combat/CombatTemplates.h"
#include "combat/WeaponControl.h"
#include "combat/WeaponUnit.h"
#include "platform/render/BlobShadow.h"
#include "progression/Database.h"
#include "visuals/BurstLook.h"
#include "visuals/LookLibrary.h"
#include "visuals/MatchLooksFixture.h"
#include "visuals/Palette.h"
#include "visuals/TopLook.h"

namespace {

using GyroDresserTest = MatchLooksFixture;

// The mesh of every part of a recipe model, in the recipe's order.
void ExpectRecipeDressed(const Transform* model, const ModelRecipe& recipe, const char* what) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller carries
    // on with its next check.
    ASSERT_NE(model, nullptr) << what;
    // The model may have further children after the recipe's parts, but the first ones must match
    // the recipe in order.
    ASSERT_GE(model->children().size(), recipe.parts.size()) << what;
    for (size_t i = 0; i < recipe.parts.size(); ++i) {
        const GameObject& part = model->children()[i]->gameObject();
        auto renderers = part.GetComponents<platform::MeshRenderer>();
        // Two renderers on one part would mean it had been dressed twice.
        ASSERT_EQ(renderers.size(), 1u) << what << " part " << i;
        EXPECT_EQ(renderers[0]->mesh, LookLibrary::Shape(recipe.parts[i].shape)) << what << " part " << i;
    }
}

// Meshes of the top's own look (body, rider, crown, glow), leaving out the ring, whose pieces come and go.
int LookRenderers(const Gyro& gyro) {
    return MatchLooksFixture::RenderersUnder(gyro.root->gameObject());
}

TEST_F(GyroDresserTest, EveryTopWearsItsSkinOnceWithAShadow) {
    ASSERT_FALSE(Tops().empty());
    std::vector<int> before;
    for (Gyro* gyro : Tops()) {
        const SkinData* skin = Database::GetSkinData(gyro->Skin());
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(gyro->gameObject().GetComponents<TopLook>().size(), 1u);
        EXPECT_EQ(gyro->gameObject().GetComponents<platform::BlobShadow>().size(), 1u);
        ExpectRecipeDressed(gyro->gyroSkinTransform, skin->gyroPrefab, "body");
        ExpectRecipeDressed(gyro->monsterTransform, skin->monsterPrefab, "rider");
        // Stored in the order of Tops(), because the second loop compares by index.
        before.push_back(LookRenderers(*gyro));
    }
    // A second and a half of play, long enough for a look that is rebuilt each frame or on a state
    // change to show up in the counts.
    Frames(90);
    for (size_t i = 0; i < Tops().size(); ++i) {
        EXPECT_EQ(LookRenderers(*Tops()[i]), before[i]) << "top " << i << " was dressed again";
        EXPECT_EQ(Tops()[i]->GetComponent<TopLook>()->BodyDressCount(), 1) << "top " << i;
    }
}

TEST_F(GyroDresserTest, ARevivedTopKeepsItsOneLook) {
    Gyro* player = GameManager::instance->PlayerGyro();
    ASSERT_NE(player, nullptr);
    harness->director->SetEnabled(false);
    // The count is taken while the player is still alive, so the look after revival can be
    // compared with it.
    const int looks = LookRenderers(*player);
    player->Die();
    // The match needs some frames after the death before it waits for the player's decision, and
    // ResurrectPlayer is called only once that state is confirmed.
    Frames(10);
    ASSERT_TRUE(GameManager::instance->WaitingPlayerResurrect());
    GameManager::instance->ResurrectPlayer();
    Frames(60);
    ASSERT_FALSE(player->IsDead());
    EXPECT_EQ(LookRenderers(*player), looks);
    EXPECT_EQ(player->gameObject().GetComponents<TopLook>().size(), 1u);
    EXPECT_EQ(player->gameObject().GetComponents<platform::BlobShadow>().size(), 1u);
    EXPECT_EQ(player->GetComponent<TopLook>()->BodyDressCount(), 1);
}

TEST_F(GyroDresserTest, RevivedRiderPopsUpThenFollowsTheRingStance) {
    Gyro* player = GameManager::instance->PlayerGyro();
    harness->director->SetEnabled(false);
    auto* look = player->GetComponent<TopLook>();
    player->Die();
    Frames(10);
    GameManager::instance->ResurrectPlayer();
    Frames(1);
    // One frame after revival the rider must already be in its pop-up state.
    EXPECT_EQ(look->RiderState(), AnimationController::State::Appear);
    // Turns the pop-up time from seconds into frames at 60 per second, with five frames to spare.
    Frames(static_cast<int>(TopLook::APPEAR_TIME * 60) + 5);
    using State = AnimationController::State;
    // The ring may be in either stance by now, so the expected state is read from it at this
    // moment.
    EXPECT_EQ(look->RiderState(), player->weaponControl->IsDefending() ? State::Idle : State::Attack);
    player->Die();
    // No frame runs after Die, so the state must be right immediately.
    EXPECT_EQ(look->RiderState(), State::Still);
}

TEST_F(GyroDresserTest, PiecesOfOneRingShareOneMeshAndMaterialPerPart) {
    std::set<const platform::Material*> ringMaterials;
    int checked = 0;
    for (Gyro* gyro : Tops()) {
        // Dead tops and tops without a ring have no pieces to compare.
        if (gyro->IsDead() || !gyro->weaponControl) continue;
        const SkinData* skin = Database::GetSkinData(gyro->Skin());
        // Collects the distinct mesh and material pairs of one ring. With ten pieces of two parts
        // each, sharing leaves two pairs, while private copies would leave twenty.
        std::set<std::pair<const platform::Mesh*, const platform::Material*>> looks;
        for (WeaponUnit* unit : gyro->weaponControl->Units()) {
            std::vector<platform::MeshRenderer*> found;
            unit->SkinTransform()->gameObject().GetComponentsInChildren(found, true);
            ASSERT_EQ(found.size(), skin->weaponSkinPrefab.parts.size())
                << "a piece of top " << gyro->PlayerId();
            for (auto* r : found) looks.insert({r->mesh.get(), r->material.get()});
            ++checked;
        }
        // Equal looks in one instanced draw need the very same mesh and material objects.
        EXPECT_LE(looks.size(), skin->weaponSkinPrefab.parts.size()) << "top " << gyro->PlayerId();
        for (auto& look : looks) ringMaterials.insert(look.second);
    }
    // Guards against a pass in which the loop found no piece at all.
    EXPECT_GT(checked, 0);
    EXPECT_GT(ringMaterials.size(), 1u) << "every ring wears the same colour";
}

TEST_F(GyroDresserTest, LoosePiecesOnTheFloorAreDressedToo) {
    int loose = 0;
    for (GameObject* root : World::Get().RootObjects()) {
        auto* unit = root->GetComponent<WeaponUnit>();
        // A loose piece is a scene root that belongs to no ring. Inactive ones are passed over
        // because they aren't lying in the arena.
        if (!unit || unit->Control() || !root->activeInHierarchy()) continue;
        ASSERT_NE(unit->SkinTransform(), nullptr);
        EXPECT_GE(RenderersUnder(unit->SkinTransform()->gameObject()), 1);
        ++loose;
    }
    EXPECT_GT(loose, 0);
}

TEST_F(GyroDresserTest, NewRingPiecesAreDressedTheFrameAfterTheyJoin) {
    Gyro* player = GameManager::instance->PlayerGyro();
    harness->director->SetEnabled(false);
    WeaponUnit* unit = player->weaponControl->CreateWeaponUnit();
    ASSERT_NE(unit, nullptr);
    // Dressing isn't part of CreateWeaponUnit's promise: the piece has one frame to get its look.
    Frames(1);
    ASSERT_NE(unit->SkinTransform(), nullptr);
    EXPECT_GE(RenderersUnder(unit->SkinTransform()->gameObject()), 1);
}

// Death effects are kept in a pool: one that plays again, for another top,
// wears that top's colour, chunks and shock ring alike.
TEST_F(GyroDresserTest, ADeathEffectPlayedAgainWearsTheColourOfTheTopThatDied) {
    harness->director->SetEnabled(false);
    // The first living bot is taken as it comes, and later ones only if their colour differs from
    // the first. The two used below therefore differ, which the colour check needs in order to
    // mean anything.
    std::vector<Gyro*> bots;
    for (Gyro* gyro : Tops())
        if (gyro->isBot && !gyro->IsDead() &&
            (bots.empty() || gyro->GetPlayerColor() != bots.front()->GetPlayerColor()))
            bots.push_back(gyro);
    ASSERT_GE(bots.size(), 2u) << "two living bots of different colours";
    // Finds the effect by name, active state and exact position, so the caller must pass the very
    // position the top had when it died.
    auto playingAt = [](const Vector3& at) -> BurstLook* {
        for (GameObject* root : World::Get().RootObjects())
            if (root->name() == CombatTemplates::GYRO_DIE_VFX && root->activeSelf() &&
                root->transform().position() == at)
                return root->GetComponent<BurstLook>();
        return nullptr;
    };
    std::set<const BurstLook*> played;
    for (Gyro* bot : {bots[0], bots[1]}) {
        SCOPED_TRACE(bot->PlayerName());
        // Read before Die, so that nothing done to the top afterwards can move the spot being
        // searched.
        const Vector3 at = bot->transform().position();
        bot->Die();
        Frames(1);
        BurstLook* look = playingAt(at);
        ASSERT_NE(look, nullptr);
        played.insert(look);
        const Color tone = bot->GetPlayerColor();
        EXPECT_EQ(look->tone(), tone);
        std::vector<platform::MeshRenderer*> renderers;
        look->gameObject().GetComponentsInChildren(renderers, true);
        // Counts renderers whose material is one of the three made from this top's colour: plain,
        // lightened, or glowing. The total must equal the number of renderers, so a single part
        // left in the previous top's colour fails the test.
        int toned = 0;
        for (platform::MeshRenderer* r : renderers)
            toned += r->material == LookLibrary::Solid(tone) ||
                     r->material == LookLibrary::Solid(Palette::Lighten(tone, 0.7f)) ||
                     r->material == LookLibrary::Glow(Palette::Lighten(tone, 0.5f));
        EXPECT_EQ(toned, static_cast<int>(renderers.size()));
        // A replay that added chunks to the old ones would exceed the style's count.
        EXPECT_EQ(look->ChunkCount(), BurstLook::StyleOf(BurstLook::Kind::Death).chunks) << "dressed once";
        // Waits out the effect's life plus ten frames. It has to be back in the pool before the
        // next bot dies, or the second death would need another effect and the set would hold two.
        Frames(static_cast<int>(Gyro::DIE_VFX_LIFE_TIME * 60) + 10);
        EXPECT_FALSE(look->gameObject().activeSelf());
    }
    EXPECT_EQ(played.size(), 1u) << "the second death replays the effect the first gave back";
}

}  // namespace
