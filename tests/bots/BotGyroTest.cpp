/*
 * Runs the same tests on the Easy, Normal and Hard bot components, each attached to a real top in
 * a world with physics but no gravity. The fixture attaches the bot first and then hands it the
 * roster and spawn points, and the tests let time pass and look at where the top went, its stance
 * and its timers. Only the reaction to a lost piece differs between the kinds, so that expectation
 * is part of the parameter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "bots/BotBrain.h"
#include "bots/BotFixture.h"
#include "bots/EasyBotGyro.h"
#include "bots/HardBotGyro.h"
#include "bots/NormalBotGyro.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

struct BotKind {
    const char* name;
    std::function<BotGyro*(GameObject&)> attach;
    bool answersLostPieces;
};

// GoogleTest finds this by argument lookup and uses it to name the kind in failure messages;
// without it the parameter would be printed as raw bytes.
void PrintTo(const BotKind& k, std::ostream* os) {
    *os << k.name;
}

const BotKind kKinds[] = {
    {"Easy", [](GameObject& o) -> BotGyro* { return o.AddComponent<EasyBotGyro>(); }, false},
    {"Normal", [](GameObject& o) -> BotGyro* { return o.AddComponent<NormalBotGyro>(); }, true},
    {"Hard", [](GameObject& o) -> BotGyro* { return o.AddComponent<HardBotGyro>(); }, true},
};

class BotGyroTest : public BotFixture, public ::testing::WithParamInterface<BotKind> {
  protected:
    void SetUp() override {
        BotFixture::SetUp();
        // Without gravity a top with a body moves only through its steering, so the position
        // checks need no floor.
        platform::PhysicsWorld::Install(*world).SetGravity(Vector3(0));
    }

    BotGyro* MakeBot(Gyro* top, std::vector<Transform*> points) {
        BotGyro* bot = GetParam().attach(top->gameObject());
        bot->SetRoster(roster);
        bot->SetSpawnPoints(std::move(points));
        return bot;
    }
};

TEST_P(BotGyroTest, MarksItsTopAsABotAndListensToItsRingUntilDestroyed) {
    Gyro* top = MakeTop("bot", Vector3(0));
    WeaponControl* ring = top->weaponControl;
    BotGyro* bot = MakeBot(top, {});
    EXPECT_TRUE(top->isBot);
    EXPECT_EQ(ring->onLoseWeapon.Count(), 1u);

    // The component is gone only after the next frame, so the listener count is read after
    // Frames(1).
    Destroy(bot);
    Frames(1);
    EXPECT_EQ(ring->onLoseWeapon.Count(), 0u);
}

TEST_P(BotGyroTest, WaitsForTheCountdownThenSteersItsOwnTopToAPoint) {
    Gyro* top = MakeTop("bot", Vector3(0), true);
    top->controlEnabled = false;
    MakeBot(top, {MakePoint(Vector3(20, 0, 0))});

    // Steering is still forbidden, as during the countdown, so the bot must neither move nor leave
    // the starting stance.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(top->transform().position().x, 0);
    EXPECT_TRUE(top->weaponControl->IsDefending());

    top->controlEnabled = true;
    Seconds(1.0f);
    // 4 units a second, less the steps spent ending the defence and picking the point.
    EXPECT_GT(top->transform().position().x, 3.0f);
    EXPECT_NEAR(top->transform().position().z, 0, 1e-3f);
    EXPECT_FALSE(top->weaponControl->IsDefending());
    // The point lies straight along x, so a top steering to it faces (1, 0, 0).
    Vector3 facing = Flat(top->root->forward());
    EXPECT_NEAR(facing.x, 1, 1e-3f);
}

TEST_P(BotGyroTest, OnlyNormalAndHardBotsAnswerALostPiece) {
    Gyro* top = MakeTop("bot", Vector3(0));
    MakeTop("other", Vector3(0, 0, 30));
    BotGyro* bot = MakeBot(top, {MakePoint(Vector3(20, 0, 0))});
    Seconds(0.2f);

    top->weaponControl->onLoseWeapon.Invoke(top->weaponControl);
    // Compares two yes-or-no values, so it cuts both ways: Normal and Hard bots must set the timer
    // above 0, while an Easy bot must leave it at 0 or below.
    EXPECT_EQ(bot->Brain().RespondCheckTimer() > 0, GetParam().answersLostPieces);
}

TEST_P(BotGyroTest, ADeadTopsBotStopsForGood) {
    Gyro* top = MakeTop("bot", Vector3(0), true);
    BotGyro* bot = MakeBot(top, {MakePoint(Vector3(20, 0, 0))});
    Seconds(0.2f);
    top->Die();
    // Even if its object came back with steering allowed, the bot stays off.
    top->controlEnabled = true;
    top->gameObject().SetActive(true);
    Frames(3);
    EXPECT_FALSE(bot->enabled());
    // Taken only now, because the top may already have travelled during the 0.2 s before it died.
    const float x = top->transform().position().x;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(top->transform().position().x, x);
}

INSTANTIATE_TEST_SUITE_P(BotKinds, BotGyroTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<BotKind>& info) { return info.param.name; });

}  // namespace
