// The top itself: moving, bouncing, dying, kill credit, crowning and revival.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/CombatFixture.h"
#include "combat/RespawnEffect.h"

namespace {

// Checks the life of a top: its delayed setup, steering, the push after a collision, death by
// falling or by call, credit for the kill, and revival. The tests drive a top through its public
// methods and the physics steps, and count its events with small lambdas. Most movement tests use
// bare tops, while those about kills and revival use fully spawned ones. The revival tests build
// on the same helpers, but start from a player that an enemy has already killed.
class GyroTest : public CombatFixture {
  protected:
    // Moves the physics body and also puts x and z at 0. The top notices its new height only
    // during a step, so callers run one before they check for death.
    static void DropBelow(Gyro* g, float y) { g->rigidbody()->SetPosition(Vector3(0, y, 0)); }
};

TEST_F(GyroTest, WaitsWithItsSetupUntilTheMatchLetsItIn) {
    Gyro* g = SpawnGyro(Vector3(0, 0, 0), false);
    Steps(3);
    EXPECT_FALSE(g->enabled());
    // The two pieces of the ring appear with the setup, which runs in the first step after the top
    // is enabled, so a waiting top has none.
    EXPECT_EQ(g->weaponControl->GetWeaponCount(), 0);
    g->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(g->weaponControl->GetWeaponCount(), 2);
    EXPECT_FLOAT_EQ(g->rigidbody()->mass(), 1.0f);
    EXPECT_FLOAT_EQ(g->rigidbody()->drag(), 0.6f);
    EXPECT_FLOAT_EQ(g->CurrentSpeed(), 4.0f);
}

TEST_F(GyroTest, MovesFlatAtItsSpeedInTheGivenDirection) {
    Gyro* g = BareGyro(Vector3(0, 0, 0));
    const Vector3 start = g->transform().position();
    for (int i = 0; i < 10; ++i) {
        g->MoveUpdateInDirection(Vector3(0, 5, 3));  // the vertical part is dropped
        Steps(1);
    }
    const Vector3 moved = g->transform().position() - start;
    // Ten steps of 0.02 seconds at 4 units per second make 0.8 units. If the vertical part were
    // still there when the direction is normalised, z would get just 3/√34 of the speed, and the
    // top would move about 0.41.
    EXPECT_NEAR(moved.z, 10 * 4.0f * 0.02f, 1e-3f);
    EXPECT_NEAR(moved.x, 0, 1e-4f);
}

TEST_F(GyroTest, AZeroOrVerticalDirectionDoesNotMoveNorPoison) {
    Gyro* g = BareGyro(Vector3(0, 0, 0));
    const Vector3 start = g->transform().position();
    g->MoveUpdateInDirection(Vector3(0, 0, 0));
    Steps(1);
    // Flattened, this direction has length zero as well; normalising it would give NaN, which
    // would then spread into the position.
    g->MoveUpdateInDirection(Vector3(0, 1, 0));
    Steps(1);
    const Vector3 now = g->transform().position();
    EXPECT_FALSE(std::isnan(now.x) || std::isnan(now.y) || std::isnan(now.z));
    EXPECT_NEAR(now.x, start.x, 1e-4f);
    EXPECT_NEAR(now.z, start.z, 1e-4f);
}

TEST_F(GyroTest, SpeedingUpRaisesTheSpeedAndShowsTheEffect) {
    Gyro* g = BareGyro(Vector3(0, 0, 0));
    g->SetSpeedingUp(true);
    EXPECT_FLOAT_EQ(g->CurrentSpeed(), 4.8f);
    EXPECT_TRUE(g->speedUpVfx->activeSelf());
    g->SetSpeedingUp(false);
    EXPECT_FLOAT_EQ(g->CurrentSpeed(), 4.0f);
    EXPECT_FALSE(g->speedUpVfx->activeSelf());
}

TEST_F(GyroTest, TwoTopsMeetingHeadOnArePushedApartAndCannotSteerForAQuarterSecond) {
    Gyro* left = BareGyro(Vector3(-1.5f, 0, 0));
    Gyro* right = BareGyro(Vector3(1.5f, 0, 0));
    bool met = false;
    // The centres start 3 units apart and close in by 2 × 4 × 0.02 = 0.16 a step, so the tops must
    // touch within 19 steps. The limit of 100 merely ends the loop if they never do.
    for (int i = 0; i < 100 && !met; ++i) {
        left->MoveUpdateInDirection(Vector3(1, 0, 0));
        right->MoveUpdateInDirection(Vector3(-1, 0, 0));
        Steps(1);
        met = left->IsBouncing() || right->IsBouncing();
    }
    ASSERT_TRUE(met);
    EXPECT_TRUE(left->IsBouncing());
    EXPECT_TRUE(right->IsBouncing());
    Steps(1);  // the push is applied over the next step
    EXPECT_LT(left->rigidbody()->velocity().x, -1.0f);
    EXPECT_GT(right->rigidbody()->velocity().x, 1.0f);

    // Steering is ignored while bouncing, but the push still carries the top.
    const float x = left->transform().position().x;
    // With the step above, these five bring the time since the contact to about 0.12 seconds,
    // still inside the quarter second; the ten steps further down bring it to about 0.32, which is
    // past it.
    for (int i = 0; i < 5; ++i) {
        left->MoveUpdateInDirection(Vector3(1, 0, 0));
        Steps(1);
    }
    EXPECT_LT(left->transform().position().x, x);
    EXPECT_TRUE(left->IsBouncing());
    Steps(10);
    EXPECT_FALSE(left->IsBouncing());
    EXPECT_FALSE(right->IsBouncing());
}

TEST_F(GyroTest, AContactStraightBelowTheCentrePushesNowhere) {
    Gyro* g = BareGyro(Vector3(0, 0, 0));
    Gyro* other = BareGyro(Vector3(0, 0, 30));
    // The collision is built by hand, with the other top 30 units away, so no real contact
    // interferes. Its point is the top's own position, which leaves no horizontal direction to
    // push in: the top still counts as bouncing, but the zero-length direction must not be
    // normalised.
    platform::Collision hit;
    hit.gameObject = &other->gameObject();
    hit.collider = &BodyOf(other);
    platform::ContactPoint contact;
    contact.point = g->transform().position();
    hit.contacts.push_back(contact);
    g->OnCollisionEnter(hit);
    EXPECT_TRUE(g->IsBouncing());
    Steps(1);
    const Vector3 v = g->rigidbody()->velocity();
    EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.z));
    EXPECT_NEAR(v.x, 0, 1e-4f);
    EXPECT_NEAR(v.z, 0, 1e-4f);
}

TEST_F(GyroTest, FallingBelowTheDeathHeightKillsOnce) {
    Gyro* g = SpawnGyro(Vector3(0, 0, 0));
    // A bot's game is finished by its death, so onFinishGame is expected below; for a player's top
    // that event waits for a call to FinishGame.
    g->isBot = true;
    g->SetDeathY(-5);
    int died = 0, finished = 0;
    g->onDie.Add([&](Gyro*) { ++died; });
    g->onFinishGame.Add([&](Gyro*) { ++finished; });
    Steps(5);
    EXPECT_FALSE(g->IsDead());
    DropBelow(g, -6);
    Steps(1);
    EXPECT_TRUE(g->IsDead());
    EXPECT_FALSE(g->enabled());
    EXPECT_FALSE(g->controlEnabled);
    EXPECT_FALSE(g->gameObject().activeSelf());
    // Dying again must change nothing: both counters stay at 1, although Die is called directly on
    // a top that is already dead.
    g->Die();
    EXPECT_EQ(died, 1);
    EXPECT_EQ(finished, 1);
}

TEST_F(GyroTest, WithoutAnArenaHeightATopNeverDiesOfFalling) {
    Gyro* g = SpawnGyro(Vector3(0, 0, 0));
    // SetDeathY was not called on this top, so even a height of -1000 does not count as a fall out
    // of the arena.
    DropBelow(g, -1000);
    Steps(1);
    EXPECT_FALSE(g->IsDead());
}

TEST_F(GyroTest, ThePlayersTopIsNotFinishedByItsDeath) {
    Gyro* g = SpawnGyro(Vector3(0, 0, 0));
    int finished = 0;
    g->onFinishGame.Add([&](Gyro*) { ++finished; });
    g->Die();
    EXPECT_EQ(finished, 0);
    g->FinishGame();
    EXPECT_EQ(finished, 1);
}

TEST_F(GyroTest, AMineHitCreditsItsOwnerWithALaterFall) {
    Gyro* victim = SpawnGyro(Vector3(0, 0, 0));
    Gyro* mineOwner = SpawnGyro(Vector3(30, 0, 0));
    victim->SetDeathY(-5);
    victim->BeginStunned(3, mineOwner);
    // 200 steps are 4 seconds, longer than the stun of 3, so the credit has to outlast the stun
    // itself.
    Steps(200);
    DropBelow(victim, -6);
    Steps(1);
    EXPECT_TRUE(victim->IsDead());
    EXPECT_EQ(mineOwner->KillCount(), 1);
    victim->Die();
    // The second Die must not pay the credit out again, even though the last hitter is still
    // recorded.
    EXPECT_EQ(mineOwner->KillCount(), 1);
}

TEST_F(GyroTest, NoLastHitterMeansNoCredit) {
    Gyro* g = SpawnGyro(Vector3(0, 0, 0));
    Gyro* other = SpawnGyro(Vector3(30, 0, 0));
    g->Die();
    EXPECT_EQ(g->HitMeEnemy(), nullptr);
    EXPECT_EQ(other->KillCount(), 0);
}

TEST_F(GyroTest, AStunOnAnInvincibleTopLeavesItsLastHitter) {
    Gyro* g = SpawnGyro(Vector3(0, 0, 0));
    Gyro* first = SpawnGyro(Vector3(30, 0, 0));
    Gyro* second = SpawnGyro(Vector3(-30, 0, 0));
    g->BeginStunned(1, first);
    g->SetInvincible(true);
    // The hit has to be refused before the hitter is stored; otherwise a later fall would credit a
    // top whose mine did nothing.
    g->BeginStunned(1, second);
    EXPECT_EQ(g->HitMeEnemy(), first);
}

TEST_F(GyroTest, TheWinnersCrownGrowsIntoPlace) {
    Gyro* g = SpawnGyro(Vector3(0, 0, 0));
    ASSERT_FALSE(g->crown->activeSelf());
    g->SetWinner();
    EXPECT_TRUE(g->crown->activeSelf());
    // The crown is active from the first moment but at a hundredth of its size, and reaches full
    // size within 0.6 seconds.
    EXPECT_FLOAT_EQ(g->crown->transform().localScale().x, 0.01f);
    Seconds(0.6f);
    EXPECT_NEAR(g->crown->transform().localScale().x, 1.0f, 1e-4f);
}

TEST(GyroNameTest, LongNamesAreShortenedWithAnEllipsis) {
    struct Case {
        const char* name;
        int max;
        const char* shown;
    };
    // A name of at most max characters is shown whole; a longer one keeps its first max - 2
    // characters and gets three dots. With max 12, 15 letters become 10 plus the dots, while 12
    // letters stay as they are. With max 3, a name of four three-byte characters keeps one
    // character, that is, three bytes.
    const Case cases[] = {
        {"abcdefghijklmno", 12, "abcdefghij..."},
        {"abcdefghijkl", 12, "abcdefghijkl"},
        {"", 12, ""},
        {"abcdefghijklmnop", 14, "abcdefghijkl..."},
        // Characters, not bytes: a name is never cut inside a character.
        {"\xe5\xb0\x8f\xe6\x98\x8e\xe5\x90\x8c\xe5\xad\xa6", 3, "\xe5\xb0\x8f..."},
        {"\xe5\xb0\x8f\xe6\x98\x8e\xe5\x90\x8c\xe5\xad\xa6", 4,
         "\xe5\xb0\x8f\xe6\x98\x8e\xe5\x90\x8c\xe5\xad\xa6"},
    };
    // This test has no fixture, so it makes its own world before it creates the first object.
    platform::World world;
    GameObject* o = GameObject::Create("top");
    Gyro* g = o->AddComponent<Gyro>();
    for (const Case& c : cases) {
        g->SetPlayerName(c.name);
        EXPECT_EQ(g->GetBriefPlayerName(c.max), c.shown) << c.name;
    }
}

// --- revival

class ReviveTest : public GyroTest {
  protected:
    // Leaves the player dead, the enemy stored as its last hitter and one kill on the enemy's
    // count. The tests then call Resurrect themselves, each at the moment it needs.
    void SetUp() override {
        GyroTest::SetUp();
        player = SpawnGyro(Vector3(0, 0, 0));
        enemy = SpawnGyro(Vector3(30, 0, 0));
        player->SetDeathY(-5);
        player->controlEnabled = true;
        spawn = &GameObject::Create("spawn")->transform();
        spawn->SetPosition(Vector3(-20, 0, 5));
        // Killed by the enemy, then revived.
        enemy->weaponControl->Units()[0]->OnTriggerEnter(BodyOf(player));
        model = GameObject::Create("model", player->foot);
        // An empty object serves as the body model, so that the blinking has something to switch
        // on and off. It is attached after the death and before any revival.
        player->gyroSkinTransform = &model->transform();
    }
    Gyro* player = nullptr;
    Gyro* enemy = nullptr;
    Transform* spawn = nullptr;
    GameObject* model = nullptr;
};

TEST_F(ReviveTest, BringsTheTopBackAtTheSpawnPointWithTwoFreshPieces) {
    ASSERT_TRUE(player->IsDead());
    int revived = 0;
    player->onResurrect.Add([&](Gyro*) { ++revived; });
    player->Resurrect(spawn);
    EXPECT_FALSE(player->IsDead());
    EXPECT_TRUE(player->gameObject().activeSelf());
    EXPECT_TRUE(player->enabled());
    EXPECT_TRUE(player->controlEnabled);
    EXPECT_EQ(player->weaponControl->GetWeaponCount(), 2);
    EXPECT_NEAR(glm::length(player->transform().position() - spawn->position()), 0, 1e-4f);
    EXPECT_EQ(revived, 1);
    // What it achieved and who last hit it stay.
    EXPECT_EQ(player->HitMeEnemy(), enemy);
    EXPECT_EQ(enemy->KillCount(), 1);
}

TEST_F(ReviveTest, AFallenTopDoesNotKeepFalling) {
    player->Resurrect(spawn);
    // The top is still invincible from the revival just before, yet the fall kills it:
    // invincibility holds off hits, not the death height.
    DropBelow(player, -6);
    player->rigidbody()->SetVelocity(Vector3(0, -30, 0));
    Steps(1);
    ASSERT_TRUE(player->IsDead());
    player->Resurrect(spawn);
    // Without a reset, the fall at 30 units per second would carry on from the spawn point.
    EXPECT_EQ(player->rigidbody()->velocity(), Vector3(0));
}

TEST_F(ReviveTest, GivesThreeSecondsOfInvincibility) {
    player->Resurrect(spawn);
    EXPECT_TRUE(player->IsInvincible());
    // 2.9 seconds lie just inside the 3 seconds of protection, and the further 0.2 take the time
    // to 3.1, just past them. The same hit is tried on both sides of that limit.
    Seconds(2.9f);
    enemy->weaponControl->Units()[0]->OnTriggerEnter(BodyOf(player));
    EXPECT_FALSE(player->IsDead());
    EXPECT_EQ(player->HitMeEnemy(), enemy);
    Seconds(0.2f);
    EXPECT_FALSE(player->IsInvincible());
    enemy->weaponControl->Units()[0]->OnTriggerEnter(BodyOf(player));
    EXPECT_TRUE(player->IsDead());
}

TEST_F(ReviveTest, BlinksTheTopModelEveryTenthOfASecondAndEndsVisible) {
    player->Resurrect(spawn);
    // Resurrect hides the model at once. That first switch happens before the loop, so it is not
    // among the toggles counted there.
    EXPECT_FALSE(model->activeSelf());
    int toggles = 0;
    bool shown = model->activeSelf();
    for (int frame = 0; frame < 200; ++frame) {
        Frames(1);
        if (model->activeSelf() != shown) ++toggles;
        shown = model->activeSelf();
    }
    // 3 seconds of 0.1-second halves, give or take the frame grid.
    EXPECT_GE(toggles, 20);
    // Three seconds hold 30 tenths, so about 30 switches are the most to expect. Frames that do
    // not fall exactly on a tenth delay a switch and lower the number, which is why the lower
    // limit is much looser.
    EXPECT_LE(toggles, 31);
    EXPECT_TRUE(model->activeSelf());
    EXPECT_TRUE(player->monsterRoot->gameObject().activeSelf());
}

TEST_F(ReviveTest, ASecondReviveReusesTheEffect) {
    player->Resurrect(spawn);
    Seconds(3.5f);
    enemy->weaponControl->Units()[0]->OnTriggerEnter(BodyOf(player));
    ASSERT_TRUE(player->IsDead());
    player->Resurrect(spawn);
    // The effect component stays on the top after the first revival; adding another each time
    // would leave two of them blinking the same model.
    EXPECT_EQ(player->gameObject().GetComponents<RespawnEffect>().size(), 1u);
    EXPECT_TRUE(player->IsInvincible());
}

}  // namespace
