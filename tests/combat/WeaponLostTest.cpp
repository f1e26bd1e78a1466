// A weapon piece knocked past the walls in a real match: once it has fallen
// out of view below the arena it is left to the simulation, which goes on
// moving it, while the match goes on and ends and reloads cleanly.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/Gyro.h"
#include "combat/WeaponControl.h"
#include "combat/WeaponUnit.h"
#include "match/GameManager.h"
#include "match/Map.h"
#include "platform/physics/Rigidbody.h"
#include "support/GameHarness.h"

namespace {

TEST(WeaponLostTest, APieceFallenOutOfViewIsNoLongerFollowedAndTheMatchGoesOn) {
    GameHarness game(TempFolder("lost-piece"), 3);
    GameObject* host = GameObject::Create("Autoplay");
    DontDestroyOnLoad(host);
    game.director = host->AddComponent<AutoplayDirector>();
    game.director->matchesToPlay = 2;
    SceneManager::LoadScene(GameScene::NAME);
    ASSERT_TRUE(game.world->RunUntil(
        [] {
            return GameManager::instance && GameManager::instance->CurrentState() == GameState::GameStarted;
        },
        60 * 30));
    GameManager* gm = GameManager::instance;
    ASSERT_NE(gm->CurrentMap(), nullptr);
    const float deathY = gm->CurrentMap()->GetDeathY();
    Gyro* owner = gm->Gyros().front();
    ASSERT_FALSE(owner->weaponControl->Units().empty());
    WeaponUnit* piece = owner->weaponControl->Units().front();

    // Knocked loose and carried far past the walls, just under the floor.
    piece->FlyOut(Vector3(1, 0, 0));
    piece->Body()->SetPosition(Vector3(300, -0.2f, 300));

    // Still in view: followed and seen falling.
    game.world->RunFrames(20);
    ASSERT_FALSE(piece->IsLost());
    EXPECT_LT(piece->transform().position().y, -0.2f);
    ASSERT_TRUE(game.world->RunUntil([&] { return piece->IsLost(); }, 60 * 20));
    EXPECT_TRUE(piece->Body()->isLeftToFall());
    const Vector3 lostAt = piece->transform().position();
    EXPECT_LT(lostAt.y, deathY - WeaponUnit::OUT_OF_VIEW_BELOW_DEATH_Y);
    EXPECT_GT(lostAt.y, deathY - WeaponUnit::OUT_OF_VIEW_BELOW_DEATH_Y - 5.0f);

    // Still simulated, and sinking ever faster, but its transform stays put.
    const float vy = piece->Body()->velocity().y;
    game.world->RunFrames(30);
    EXPECT_LT(piece->Body()->velocity().y, vy - 1.0f);
    EXPECT_EQ(piece->transform().position(), lostAt);
    EXPECT_TRUE(piece->Body()->enabled());
    EXPECT_EQ(piece->Control(), nullptr);

    // This match ends and the next one loads over it.
    ASSERT_TRUE(game.world->RunUntil([&] { return game.director->Done(); }, 60 * 60 * 30));
    EXPECT_FALSE(game.director->Stuck());
    EXPECT_EQ(game.director->Records().size(), 2u);
}

}  // namespace
