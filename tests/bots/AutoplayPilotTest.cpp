#include <gtest/gtest.h>

#include <cmath>

#include "bots/AutoplayPilot.h"
#include "bots/BotFixture.h"
#include "bots/NormalBotBrain.h"
#include "bots/NormalBotGyro.h"
#include "combat/PlayerGyro.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Joystick.h"
#include "support/CaseName.h"
#include "utilities/MathUtils.h"

namespace {

class AutoplayPilotTest : public BotFixture {
  protected:
    void SetUp() override {
        BotFixture::SetUp();
        platform::PhysicsWorld::Install(*world).SetGravity(Vector3(0));
        joystick = GameObject::Create("Joystick")->AddComponent<platform::Joystick>();
    }
    void TearDown() override {
        // The engine's input is one per process; leave nothing held for the next test.
        platform::Input::State().ReleaseAll();
        platform::Input::State().BeginFrame();
        BotFixture::TearDown();
    }

    // The player's top as the match builds it, steered by PlayerGyro from the stick and `pointerHeld`.
    Gyro* MakePlayer(Vector3 position, bool enginePointer = false) {
        Gyro* top = MakeTop("player", position, true);
        roster.player = top;
        playerGyro = top->gameObject().AddComponent<PlayerGyro>();
        playerGyro->SetJoystick(joystick);
        if (!enginePointer) playerGyro->readPointer = [this] { return PlayerPointer{pointerHeld, 0, false}; };
        return top;
    }

    AutoplayPilot* AttachPilot(Gyro* top, std::vector<Transform*> points, bool enginePointer = false) {
        auto* pilot = top->gameObject().AddComponent<AutoplayPilot>();
        pilot->SetJoystick(joystick);
        pilot->SetRoster(roster);
        pilot->SetSpawnPoints(std::move(points));
        if (!enginePointer) pilot->SetPointerHook([this](bool held) { pointerHeld = held; });
        return pilot;
    }

    platform::Joystick* joystick = nullptr;
    PlayerGyro* playerGyro = nullptr;
    bool pointerHeld = false;
};

struct HeadingCase {
    Vector3 direction;
    float yaw;
};

class PilotHeadingTest : public AutoplayPilotTest, public ::testing::WithParamInterface<HeadingCase> {};

// The stick the pilot gives for a direction turns PlayerGyro's top to that direction's heading.
TEST_P(PilotHeadingTest, StickTurnsThePlayersTopToTheIntendedHeading) {
    const HeadingCase c = GetParam();
    Gyro* top = MakePlayer(Vector3(0));
    const Vector2 stick = AutoplayPilot::StickForDirection(c.direction);
    EXPECT_NEAR(glm::length(stick), 1.0f, 1e-5f);
    EXPECT_NEAR(MathUtils::Vector2ToAngle(-stick.x, stick.y), c.yaw, 0.01f);

    joystick->SetDeflection(stick);
    Seconds(0.1f);
    const Vector3 want = math::SafeNormalize(Flat(c.direction));
    const Vector3 facing = top->root->forward();
    EXPECT_NEAR(facing.x, want.x, 1e-3f);
    EXPECT_NEAR(facing.z, want.z, 1e-3f);
    const Vector3 moved = Flat(top->transform().position());
    EXPECT_GT(glm::dot(moved, want), 0.2f);
    EXPECT_NEAR(glm::length(moved - want * glm::dot(moved, want)), 0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, PilotHeadingTest,
    ::testing::Values(HeadingCase{Vector3(0, 0, 1), 0}, HeadingCase{Vector3(1, 0, 0), 90},
                      HeadingCase{Vector3(0, 0, -3), 180}, HeadingCase{Vector3(-2, 0, 0), 270},
                      HeadingCase{Vector3(1, 0, 1), 45}, HeadingCase{Vector3(-1, 5, 1), 315},
                      HeadingCase{Vector3(3, 0, -4), 143.1301f}),
    [](const auto& info) {
        const auto& c = info.param;
        return CaseName("Yaw", c.yaw);
    });

TEST_F(AutoplayPilotTest, UntoldItMovesPlayerGyrosStickAndWandersBetweenTheBotsPoints) {
    Gyro* top = MakePlayer(Vector3(0));
    auto* playersStick = GameObject::Create("PlayersStick")->AddComponent<platform::Joystick>();
    playerGyro->SetJoystick(playersStick);
    Gyro* botTop = MakeTop("bot", Vector3(0, 0, -40));
    botTop->controlEnabled = false;  // the bot only lends its points here
    auto* bot = botTop->gameObject().AddComponent<NormalBotGyro>();
    bot->SetRoster(roster);
    bot->SetSpawnPoints({MakePoint(Vector3(20, 0, 0)), MakePoint(Vector3(-20, 0, 0))});

    auto* pilot = top->gameObject().AddComponent<AutoplayPilot>();
    pilot->SetRoster(roster);
    pilot->SetPointerHook([this](bool held) { pointerHeld = held; });
    Seconds(1.0f);

    EXPECT_EQ(pilot->Brain().SpawnPoints(), bot->Brain().SpawnPoints());
    EXPECT_EQ(joystick->Direction(), Vector2(0));  // the scene's other stick is left alone
    EXPECT_GT(glm::length(Flat(top->transform().position())), 2.0f);
}

TEST_F(AutoplayPilotTest, AStepWithoutTravelLeavesTheStickAtRest) {
    Gyro* top = MakePlayer(Vector3(0));
    top->controlEnabled = false;
    AttachPilot(top, {MakePoint(Vector3(0, 0, 20))});
    joystick->SetDeflection(Vector2(1, 0));  // left over from before autoplay took over

    Seconds(0.1f);
    EXPECT_EQ(joystick->Direction(), Vector2(0));
    EXPECT_FALSE(pointerHeld);
    EXPECT_FLOAT_EQ(top->transform().position().x, 0);
}

TEST_F(AutoplayPilotTest, DrivesThePlayersTopThroughItsOwnControlsInTheAttackStance) {
    Gyro* top = MakePlayer(Vector3(0));
    AttachPilot(top, {MakePoint(Vector3(0, 0, 20))});
    Seconds(1.0f);

    EXPECT_FALSE(top->isBot);  // still the player's top for the ranking and the match
    EXPECT_TRUE(pointerHeld);
    EXPECT_FALSE(top->weaponControl->IsDefending());
    EXPECT_GT(top->transform().position().z, 2.0f);
    EXPECT_NEAR(top->transform().position().x, 0, 1e-3f);
    EXPECT_GT(joystick->Vertical(), 0.99f);
}

TEST_F(AutoplayPilotTest, DefendingLiftsThePointerAndStopsTheTop) {
    Gyro* top = MakePlayer(Vector3(0));
    MakeTop("threat", Vector3(3, 0, 0));
    AutoplayPilot* pilot = AttachPilot(top, {MakePoint(Vector3(0, 0, 20))});
    Seconds(0.2f);
    ASSERT_TRUE(pointerHeld);

    // Respond until the brain chooses a defence window (it may flee first); the cooldown of the
    // starting stance is long over by then.
    bool defended = false;
    for (int i = 0; i < 400 && !defended; ++i) {
        Seconds(1.3f);
        pilot->Brain().DefendOrRunAway();
        defended = !pointerHeld;
    }
    ASSERT_TRUE(defended);
    Seconds(0.04f);
    EXPECT_TRUE(top->weaponControl->IsDefending());
    EXPECT_EQ(joystick->Direction(), Vector2(0));
    const Vector3 at = top->transform().position();
    Seconds(0.5f);  // shorter than any defence window
    EXPECT_FLOAT_EQ(top->transform().position().x, at.x);
    EXPECT_FLOAT_EQ(top->transform().position().z, at.z);
}

// Pressing the engine's mouse would make the on-screen stick grab the pointer and hold
// its deflection at rest, so by default the pilot hands the held pointer to PlayerGyro
// and leaves the engine's input alone.
TEST_F(AutoplayPilotTest, ByDefaultAttacksThroughPlayerGyroAndTheStickStaysFree) {
    Gyro* top = MakePlayer(Vector3(0), true);
    AutoplayPilot* pilot = AttachPilot(top, {MakePoint(Vector3(0, 0, 20))}, true);
    Seconds(1.0f);
    EXPECT_FALSE(platform::Input::IsPrimaryPointerHeld());
    EXPECT_TRUE(pilot->IsPointerHeld());
    EXPECT_FALSE(top->weaponControl->IsDefending());
    EXPECT_GT(top->transform().position().z, 2.0f);

    // Without the pilot PlayerGyro reads the engine's input again.
    Destroy(pilot);
    Frames(1);
    platform::Input::State().InjectMouseButton(0, true);
    Seconds(0.1f);
    EXPECT_FALSE(top->weaponControl->IsDefending());
    platform::Input::State().InjectMouseButton(0, false);
    Seconds(0.1f);
    EXPECT_TRUE(top->weaponControl->IsDefending());
}

TEST_F(AutoplayPilotTest, WithoutPlayerGyroItHoldsTheEnginesMouseButton) {
    Gyro* top = MakeTop("top", Vector3(0));
    AttachPilot(top, {MakePoint(Vector3(0, 0, 20))}, true);
    Seconds(0.2f);
    EXPECT_TRUE(platform::Input::IsPrimaryPointerHeld());
}

TEST_F(AutoplayPilotTest, AnswersLostPiecesLikeANormalBot) {
    Gyro* top = MakePlayer(Vector3(0));
    MakeTop("other", Vector3(0, 0, -30));
    AutoplayPilot* pilot = AttachPilot(top, {MakePoint(Vector3(0, 0, 20))});
    Seconds(0.2f);
    top->weaponControl->onLoseWeapon.Invoke(top->weaponControl);
    EXPECT_GT(pilot->Brain().RespondCheckTimer(), 0.0f);
}

// The player can be revived, so the pilot lets go at death but keeps running.
TEST_F(AutoplayPilotTest, LetsGoAtDeathAndSteersAgainAfterARevive) {
    Gyro* top = MakePlayer(Vector3(0));
    AutoplayPilot* pilot = AttachPilot(top, {MakePoint(Vector3(0, 0, 20))});
    Seconds(0.5f);
    ASSERT_TRUE(pointerHeld);

    top->Die();
    Frames(2);
    EXPECT_FALSE(pointerHeld);
    EXPECT_EQ(joystick->Direction(), Vector2(0));
    EXPECT_TRUE(pilot->enabled());

    top->Resurrect(MakePoint(Vector3(0, 0, -10)));
    Seconds(1.0f);
    EXPECT_TRUE(pointerHeld);
    EXPECT_GT(top->transform().position().z, -9.0f);
}

}  // namespace
