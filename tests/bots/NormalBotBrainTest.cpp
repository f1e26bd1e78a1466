/*
 * Checks a bot's decisions by moving the clock by hand and stepping its brain, with each test run
 * once for each row of kClasses. A test builds a brain that has just left its starting defence,
 * sets the time, calls FixedStep or a response method, and then reads the brain's timers and
 * target and the moves recorded in the shared controls. The time must be set before the call,
 * since the timers are compared with it. Random choices are either counted over many fresh brains
 * or redrawn until the wanted one comes up.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "bots/BotFixture.h"
#include "bots/NormalBotBrain.h"

namespace {

// Expected behaviour of one bot class, written out beside its tuning so that the tests compare
// outcomes with fixed numbers instead of reading them back from the tuning.
struct BotClassCase {
    const char* name;
    BotTuning tuning;
    float respondInterval;
    float coolDown;
    float defendChance;
    // Tells what becomes of a defend draw made during the cooldown: true turns it into a flight,
    // false leaves the bot standing.
    bool fleesWhileCoolingDown;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BotClassCase; without it a failed case would print as raw bytes.
void PrintTo(const BotClassCase& c, std::ostream* os) {
    *os << c.name;
}

// The result becomes the last part of the test's name, as in ResponsesAreRateLimited/Hard, so
// names in the table must be unique and hold only letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<BotClassCase>& info) {
    return info.param.name;
}

// A new row runs through every TEST_P here. Its cooldown must be longer than one second, because
// the cooldown test starts it at 1.0 and asks for a response at 2.0.
const BotClassCase kClasses[] = {
    {"Normal", BotTuning::Normal(), 1.2f, 10.0f, 0.1f, true},
    {"Hard", BotTuning::Hard(), 0.4f, 5.0f, 0.3f, false},
};

class NormalBotBrainTest : public BrainFixture, public ::testing::WithParamInterface<BotClassCase> {
  protected:
    // The base setup comes first because the tops are made in its world. Seen from self at the
    // origin, the player is 20 away and the other top 40, so the farthest top is never the player.
    // Only the player lies at +x, which the dead-player test relies on.
    void SetUp() override {
        BrainFixture::SetUp();
        player = MakeTop("player", Vector3(20, 0, 0));
        roster.player = player;
        self = MakeTop("self", Vector3(0, 0, 0));
        furthest = MakeTop("furthest", Vector3(0, 0, -40));
        points = {MakePoint(Vector3(0, 0, 30)), MakePoint(Vector3(-30, 0, 0))};
    }

    // A bot whose first steered step (ending the starting defence) was at `steerAt`.
    std::unique_ptr<NormalBotBrain> SteeringBrain(float steerAt = 1.0f) {
        return Steering(std::make_unique<NormalBotBrain>(controls, GetParam().tuning), steerAt);
    }

    Gyro* player = nullptr;
    Gyro* furthest = nullptr;
};

TEST_P(NormalBotBrainTest, FirstSteeredStepEndsTheStartingDefenceAndStartsTheCooldown) {
    auto brain = SteeringBrain(2.0f);
    EXPECT_FALSE(controls.defending);
    EXPECT_EQ(controls.moves, 0);
    // The cooldown counts from the step that ended the defence: steered at 2.0, a normal bot may
    // defend again after 12.0 and a hard one after 7.0.
    EXPECT_FLOAT_EQ(brain->DefenseCoolDownTimer(), 2.0f + GetParam().coolDown);
    EXPECT_GE(brain->CheckDefenseTimer(), 2.0f + GetParam().tuning.nextCheckMin);
    EXPECT_LE(brain->CheckDefenseTimer(), 2.0f + GetParam().tuning.nextCheckMax);
}

TEST_P(NormalBotBrainTest, PicksThePlayerTheFarthestTopOrASpawnPointInProportion) {
    const int trials = 1000;
    int chosePlayer = 0, choseFurthest = 0, chosePoint = 0;
    for (int i = 0; i < trials; ++i) {
        // A brain keeps its target for seconds, so each trial needs a new one to get an
        // independent draw.
        auto brain = SteeringBrain(1.0f);
        SetNow(1.02f);
        brain->FixedStep();
        Transform* target = brain->Target();
        ASSERT_NE(target, nullptr);
        EXPECT_GE(brain->ChangeTargetTimer(), 1.02f + 3.0f);
        EXPECT_LE(brain->ChangeTargetTimer(), 1.02f + 6.0f);
        if (target == &player->transform()) {
            ++chosePlayer;
            EXPECT_EQ(brain->TargetGyro(), player);
        } else if (target == &furthest->transform()) {
            ++choseFurthest;
            EXPECT_EQ(brain->TargetGyro(), furthest);
        } else {
            ASSERT_TRUE(IsSpawnPoint(target));
            ++chosePoint;
            // A spawn point has no top of its own, so the brain names the bot's own top instead.
            EXPECT_EQ(brain->TargetGyro(), self);
        }
    }
    // The margins are about three and a half standard deviations: for 100 in 1000 the deviation is
    // sqrt(1000 * 0.1 * 0.9), about 9.5, and 35 is 3.7 of those.
    EXPECT_NEAR(chosePlayer, 100, 35);
    EXPECT_NEAR(choseFurthest, 200, 45);
    EXPECT_NEAR(chosePoint, 700, 50);
}

TEST_P(NormalBotBrainTest, DrivesAtItsTargetAndDropsItOnArrival) {
    // With a single point straight ahead, whichever draw ends the loop gives a target at +z, so
    // the sign of the direction can be checked.
    points = {MakePoint(Vector3(0, 0, 30))};
    player->transform().SetPosition(Vector3(0, 0, 10));
    // Keep drawing until a spawn point is the target, then close in on it.
    std::unique_ptr<NormalBotBrain> brain;
    float now = 1.0f;
    do {
        brain = SteeringBrain(1.0f);
        now = 1.02f;
        SetNow(now);
        brain->FixedStep();
    } while (!IsSpawnPoint(brain->Target()));

    // The controls outlive the brains built in the loop, so earlier moves are cleared before
    // counting.
    controls.ForgetMoves();
    SetNow(now += 0.02f);
    brain->FixedStep();
    EXPECT_EQ(controls.moves, 1);
    EXPECT_GT(controls.lastDirection.z, 0);

    self->transform().SetPosition(Vector3(0, 0, 28));  // within 2.25 of the point
    controls.ForgetMoves();
    SetNow(now += 0.02f);
    brain->FixedStep();
    // Arrival costs a step: the target is dropped without a move, and a new one is drawn on the
    // step after.
    EXPECT_EQ(controls.moves, 0);
    EXPECT_EQ(brain->Target(), nullptr);

    SetNow(now += 0.02f);
    brain->FixedStep();
    EXPECT_NE(brain->Target(), nullptr);
}

TEST_P(NormalBotBrainTest, GivesUpATargetItHasNotReachedWhenItsTimeIsUp) {
    auto brain = SteeringBrain(1.0f);
    SetNow(1.02f);
    brain->FixedStep();
    ASSERT_NE(brain->Target(), nullptr);
    const float expiry = brain->ChangeTargetTimer();

    SetNow(expiry);
    brain->FixedStep();
    EXPECT_NE(brain->Target(), nullptr);  // still live at its last moment

    controls.ForgetMoves();
    SetNow(expiry + 0.01f);
    brain->FixedStep();
    // Unlike arrival, running out of time still yields one move in the step that drops the target.
    EXPECT_EQ(controls.moves, 1);
    EXPECT_EQ(brain->Target(), nullptr);
}

TEST_P(NormalBotBrainTest, ResponsesAreRateLimited) {
    auto brain = SteeringBrain(1.0f);
    const float interval = GetParam().respondInterval;
    EXPECT_FLOAT_EQ(GetParam().tuning.respondInterval, interval);

    // Three pieces lost within the interval: one response.
    SetNow(2.0f);
    brain->OnLoseWeapons(self->weaponControl);
    const float limit = brain->RespondCheckTimer();
    EXPECT_FLOAT_EQ(limit, 2.0f + interval);
    // The kind of response is random, so the state after the first one is stored and compared
    // later. A second flight would push the target timer back and show up here.
    const bool fleeing = brain->IsRunningAway();
    const float flightEnd = brain->ChangeTargetTimer();
    SetNow(2.0f + interval * 0.5f);
    brain->OnLoseWeapons(self->weaponControl);
    // The limit itself still counts as too early: for a normal bot a loss at 3.2 is ignored, while
    // one at 3.21 is answered and moves the limit to 4.41.
    SetNow(2.0f + interval);
    brain->OnLoseWeapons(self->weaponControl);
    EXPECT_EQ(brain->RespondCheckTimer(), limit);
    EXPECT_EQ(brain->IsRunningAway(), fleeing);
    EXPECT_EQ(brain->ChangeTargetTimer(), flightEnd);

    SetNow(2.0f + interval + 0.01f);
    brain->OnLoseWeapons(self->weaponControl);
    EXPECT_FLOAT_EQ(brain->RespondCheckTimer(), 2.0f + interval + 0.01f + interval);
}

// During the cooldown a normal bot always flees, a hard bot flees or holds still.
TEST_P(NormalBotBrainTest, ThreatResponsesDuringTheCooldownNeverDefend) {
    const int trials = 600;
    int fled = 0;
    for (int i = 0; i < trials; ++i) {
        auto brain = SteeringBrain(1.0f);
        // One second into the cooldown, which lasts until 11.0 for a normal bot and 6.0 for a hard
        // one.
        SetNow(2.0f);
        brain->DefendOrRunAway();
        EXPECT_FALSE(controls.defending);
        if (brain->IsRunningAway()) ++fled;
    }
    // A hard bot that draws defence holds still, so it flees in 1 - 0.3 = 0.7 of the trials; a
    // normal bot flees in all of them.
    const float expected = GetParam().fleesWhileCoolingDown ? 1.0f : 1.0f - GetParam().defendChance;
    EXPECT_NEAR(static_cast<float>(fled) / trials, expected, 0.05f);
}

TEST_P(NormalBotBrainTest, AfterTheCooldownAResponseDefendsWithTheClassChance) {
    const int trials = 1000;
    int defended = 0;
    // Half a second past the cooldown that began at 1.0, so 11.5 for a normal bot and 6.5 for a
    // hard one.
    const float at = 1.0f + GetParam().coolDown + 0.5f;
    for (int i = 0; i < trials; ++i) {
        auto brain = SteeringBrain(1.0f);
        SetNow(at);
        brain->DefendOrRunAway();
        if (controls.defending) {
            ++defended;
            EXPECT_FALSE(brain->IsRunningAway());
            EXPECT_GE(brain->EndDefenseTimer(), at + 1.5f);
            EXPECT_LE(brain->EndDefenseTimer(), at + 3.0f);
        } else {
            // Once the cooldown is over, holding still is no longer an outcome: whoever does not
            // defend flees.
            EXPECT_TRUE(brain->IsRunningAway());
        }
    }
    EXPECT_NEAR(static_cast<float>(defended) / trials, GetParam().defendChance, 0.04f);
}

TEST_P(NormalBotBrainTest, StandsStillWhileDefendingAndThenWaitsForTheNextCheck) {
    const float at = 1.0f + GetParam().coolDown + 0.5f;
    std::unique_ptr<NormalBotBrain> brain;
    // Defence is drawn with the class chance, so a normal bot needs about ten rounds on average
    // and a hard one three or four.
    do {
        brain = SteeringBrain(1.0f);
        SetNow(at);
        brain->DefendOrRunAway();
    } while (!controls.defending);

    controls.ForgetMoves();
    SetNow(brain->EndDefenseTimer() - 0.01f);
    brain->FixedStep();
    EXPECT_TRUE(controls.defending);
    EXPECT_EQ(controls.moves, 0);

    // Read before the step. The new cooldown and the next check count from the moment of the step
    // that ends the defence, 0.01 after the planned end.
    const float endAt = brain->EndDefenseTimer() + 0.01f;
    SetNow(endAt);
    brain->FixedStep();
    EXPECT_FALSE(controls.defending);
    EXPECT_EQ(controls.moves, 0);
    EXPECT_FLOAT_EQ(brain->DefenseCoolDownTimer(), endAt + GetParam().coolDown);
    EXPECT_GE(brain->CheckDefenseTimer(), endAt + GetParam().tuning.nextCheckMin);
    EXPECT_LE(brain->CheckDefenseTimer(), endAt + GetParam().tuning.nextCheckMax);
}

TEST_P(NormalBotBrainTest, FleesFromTheNearestTopForHalfASecondThenPicksANewTarget) {
    Gyro* threat = MakeTop("threat", Vector3(2, 0, 2));
    std::unique_ptr<NormalBotBrain> brain;
    // A trial counts only if the bot was heading for a spawn point and then fled, so that the
    // threat as its target must come from the flight. The bound turns endless bad luck into a
    // failure at the assertion below.
    for (int trial = 0; trial < 200; ++trial) {
        brain = SteeringBrain(1.0f);
        SetNow(1.02f);
        brain->FixedStep();  // the defence check is not due yet, so a target is picked
        if (!IsSpawnPoint(brain->Target())) continue;
        SetNow(1.04f);
        brain->DefendOrRunAway();
        if (brain->IsRunningAway()) break;
    }
    ASSERT_TRUE(brain->IsRunningAway());

    EXPECT_EQ(brain->TargetGyro(), threat);
    // A flight borrows the target timer, ending at 1.54, and puts the next defence check at 2.54
    // or later, so no check disturbs the steps below.
    EXPECT_FLOAT_EQ(brain->ChangeTargetTimer(), 1.04f + 0.5f);
    EXPECT_GE(brain->CheckDefenseTimer(), 1.04f + 1.5f);
    EXPECT_LE(brain->CheckDefenseTimer(), 1.04f + 3.0f);

    controls.ForgetMoves();
    SetNow(1.3f);
    brain->FixedStep();
    EXPECT_TRUE(brain->IsRunningAway());
    EXPECT_EQ(controls.moves, 1);
    // The threat stands at +x and +z, so away from it is negative on both axes.
    EXPECT_LT(controls.lastDirection.x, 0);
    EXPECT_LT(controls.lastDirection.z, 0);

    SetNow(1.55f);
    brain->FixedStep();  // one last step away, then the flight is over
    EXPECT_FALSE(brain->IsRunningAway());
    EXPECT_EQ(brain->Target(), nullptr);

    SetNow(1.57f);
    brain->FixedStep();
    EXPECT_NE(brain->Target(), nullptr);
    EXPECT_FALSE(brain->IsRunningAway());
}

TEST_P(NormalBotBrainTest, ADueDefenceCheckRespondsOnlyToATopWithinThreeRingRadii) {
    Gyro* other = MakeTop("other", Vector3(0, 0, 4.6f));  // 3 radii of an empty ring are 4.5
    auto brain = SteeringBrain(1.0f);
    const float checkAt = brain->CheckDefenseTimer() + 0.01f;
    SetNow(checkAt);
    brain->FixedStep();
    // Zero means no response has been made yet. The check is used up all the same and gets a new
    // time.
    EXPECT_EQ(brain->RespondCheckTimer(), 0.0f);
    EXPECT_GE(brain->CheckDefenseTimer(), checkAt + 1.5f);
    EXPECT_LE(brain->CheckDefenseTimer(), checkAt + 3.0f);

    other->transform().SetPosition(Vector3(0, 0, 4.4f));
    const float nextAt = brain->CheckDefenseTimer() + 0.01f;
    SetNow(nextAt);
    brain->FixedStep();
    // The timer is tested instead of the stance because the response is random and may leave a
    // hard bot standing still.
    EXPECT_FLOAT_EQ(brain->RespondCheckTimer(), nextAt + GetParam().respondInterval);
}

TEST_P(NormalBotBrainTest, TheLastLivingBotDropsADeadPlayerTargetAtTheNextStep) {
    player->Die();
    furthest->Die();
    std::unique_ptr<NormalBotBrain> brain;
    float now = 1.02f;
    for (int i = 0; i < 500; ++i) {
        brain = SteeringBrain(1.0f);
        now = 1.02f;
        SetNow(now);
        brain->FixedStep();
        // The dead player is still drawn, in about one trial in ten, so 500 trials practically
        // always find it.
        if (brain->TargetGyro() == player) break;
    }
    ASSERT_EQ(brain->TargetGyro(), player);
    EXPECT_EQ(brain->Target(), &player->transform());

    controls.ForgetMoves();
    SetNow(now += 0.02f);
    brain->FixedStep();
    EXPECT_EQ(controls.moves, 0);
    EXPECT_EQ(brain->FindNearestGyro(), nullptr);

    // However often the dead player is drawn again, the bot never drives at it (it lies at +x).
    for (int step = 0; step < 300; ++step) {
        SetNow(now += 0.02f);
        brain->FixedStep();
        EXPECT_LE(controls.lastDirection.x, 0.0f);
    }
    // Guards against an empty pass: the direction check above would also hold for a bot that never
    // moved.
    EXPECT_GT(controls.moves, 0);
}

// Bots answer lost pieces only while they steer: a dying top empties its ring
// after steering is switched off, and a bot does not act before the countdown.
TEST_P(NormalBotBrainTest, LostPiecesGetNoAnswerWhenNotSteeringOrDead) {
    auto brain = SteeringBrain(1.0f);
    // Past the cooldown of both classes and with no earlier response, so neither timer can be what
    // keeps the bot silent.
    SetNow(20.0f);
    self->controlEnabled = false;
    brain->OnLoseWeapons(self->weaponControl);
    EXPECT_EQ(brain->RespondCheckTimer(), 0.0f);

    // Switched back on first, so that the silence below comes from the death and not from the flag
    // set above.
    self->controlEnabled = true;
    self->Die();
    brain->OnLoseWeapons(self->weaponControl);
    EXPECT_EQ(brain->RespondCheckTimer(), 0.0f);
    EXPECT_FALSE(controls.defending);
}

INSTANTIATE_TEST_SUITE_P(BotClasses, NormalBotBrainTest, ::testing::ValuesIn(kClasses), CaseName);

}  // namespace
