/*
 * Steps the easy brain by hand and checks its choices between wandering, fleeing and defending.
 * The clock is set directly and FixedStep is called once per moment, so each test can land just
 * before or just after a deadline that it reads back from the brain's own timers. Those deadlines
 * are absolute times drawn at random, which is why tests check ranges, repeat trials or retry
 * until the wanted situation comes up. The shared helper starts the brain at time 0 and spends the
 * first steered step, so tests begin with the starting defence already over.
 */
#include <gtest/gtest.h>

#include "bots/BotFixture.h"
#include "bots/EasyBotBrain.h"

namespace {

using StepResult = BotBrain::StepResult;

class EasyBotBrainTest : public BrainFixture {
  protected:
    void SetUp() override {
        BrainFixture::SetUp();
        self = MakeTop("self", Vector3(0, 0, 0));
        // The points lie on opposite sides of the top, so the sign of x alone tells which one it
        // is heading for.
        points = {MakePoint(Vector3(30, 0, 0)), MakePoint(Vector3(-30, 0, 0))};
    }

    // A bot that became active at time 0 and, at `steerAt`, takes its first steered step.
    std::unique_ptr<EasyBotBrain> SteeringBrain(float steerAt = 1.0f) {
        return Steering(std::make_unique<EasyBotBrain>(controls), steerAt);
    }
};

TEST_F(EasyBotBrainTest, DoesNothingUntilSteeringIsAllowedAndStopsWhenDead) {
    EasyBotBrain brain(controls);
    // Begin is not called here; the result of FixedStep has to follow from the state of the top
    // alone.
    Wire(brain);
    self->controlEnabled = false;
    SetNow(5);
    EXPECT_EQ(brain.FixedStep(), StepResult::Waiting);
    EXPECT_EQ(controls.stanceCalls, 0);
    EXPECT_EQ(controls.moves, 0);

    self->controlEnabled = true;
    self->Die();
    self->controlEnabled = true;  // even if something re-allows steering, a dead top stays put
    EXPECT_EQ(brain.FixedStep(), StepResult::TopDead);
    EXPECT_EQ(controls.moves, 0);
}

TEST_F(EasyBotBrainTest, FirstSteeredStepOnlyEndsTheStartingDefenceAndRestartsTheDefenceTimer) {
    auto brain = SteeringBrain(1.0f);

    EXPECT_FALSE(controls.defending);
    EXPECT_EQ(controls.moves, 0);
    EXPECT_EQ(brain->Target(), nullptr);
    // The step ran at time 1, and the next defence is drawn 10 to 30 s later, so it falls between
    // 11 and 31. The cool-down is a fixed 10 s, which gives exactly 11.
    EXPECT_GE(brain->CheckDefenseTimer(), 11.0f);
    EXPECT_LE(brain->CheckDefenseTimer(), 31.0f);
    EXPECT_FLOAT_EQ(brain->DefenseCoolDownTimer(), 11.0f);
}

TEST_F(EasyBotBrainTest, WandersToASpawnPointWatchingTheNearestTopAndDropsItOnTime) {
    // At 50 away this top is no threat, so the brain wanders but still has somebody to watch.
    Gyro* other = MakeTop("other", Vector3(0, 0, 50));
    auto brain = SteeringBrain(1.0f);

    SetNow(1.02f);
    brain->FixedStep();
    ASSERT_TRUE(IsSpawnPoint(brain->Target()));
    EXPECT_EQ(brain->TargetGyro(), other);
    EXPECT_GE(brain->ChangeTargetTimer(), 1.02f + 1.5f);
    EXPECT_LE(brain->ChangeTargetTimer(), 1.02f + 3.0f);
    EXPECT_EQ(controls.moves, 0);  // picking is the whole step

    SetNow(1.04f);
    brain->FixedStep();
    EXPECT_EQ(controls.moves, 1);
    // The product is positive only when the move and the point lie on the same side, whichever
    // point was drawn.
    EXPECT_GT(controls.lastDirection.x * brain->Target()->position().x, 0);

    // Past its lifetime the point is given up after one last move.
    SetNow(brain->ChangeTargetTimer() + 0.01f);
    brain->FixedStep();
    EXPECT_EQ(brain->Target(), nullptr);
}

TEST_F(EasyBotBrainTest, TheDeathOfTheWatchedTopDropsTheWanderTarget) {
    Gyro* other = MakeTop("other", Vector3(0, 0, 50));
    auto brain = SteeringBrain(1.0f);
    SetNow(1.02f);
    brain->FixedStep();
    ASSERT_NE(brain->Target(), nullptr);

    other->Die();
    controls.ForgetMoves();
    SetNow(1.04f);
    brain->FixedStep();
    // Dropped before moving; a new point comes at once.
    EXPECT_EQ(controls.moves, 0);
    EXPECT_TRUE(IsSpawnPoint(brain->Target()));
}

// Threat checks are drawn every 1.5 to 3 s; with the first one due at once, a
// top within 10 units makes about half of the bots flee, and the flight of a
// bot with no wander target yet lasts a single step.
TEST_F(EasyBotBrainTest, FleesFromACloseTopAboutHalfTheTimeForASingleStepWithoutAWanderTarget) {
    Gyro* other = MakeTop("other", Vector3(6, 0, 8));  // 10 away would not count; this is just under
    // The distance is now sqrt(34.81 + 62.41), about 9.86, just inside the limit of 10.
    other->transform().SetPosition(Vector3(5.9f, 0, 7.9f));
    const int trials = 400;
    int fled = 0;
    for (int i = 0; i < trials; ++i) {
        // Building a new brain also resets the controls, so the move count below belongs to this
        // trial alone.
        auto brain = SteeringBrain(1.0f);
        SetNow(1.02f);
        brain->FixedStep();
        // No move means the brain chose not to flee and spent the step picking a point, since
        // picking does not move the top.
        if (controls.moves == 0) {
            EXPECT_TRUE(IsSpawnPoint(brain->Target()));
            continue;
        }
        ++fled;
        // The threat is on the positive side of both x and z, so fleeing means that both parts of
        // the direction are negative.
        EXPECT_LT(controls.lastDirection.x, 0);
        EXPECT_LT(controls.lastDirection.z, 0);
        EXPECT_FALSE(brain->IsRunningAway());
        EXPECT_EQ(brain->Target(), nullptr);
        EXPECT_GE(brain->CheckNearestTimer(), 1.02f + 1.5f);
    }
    // With even odds about 200 of 400 flee, with a spread of 10. The bounds of 160 and 240 are
    // four spreads away, so a chance failure is very rare.
    EXPECT_GT(fled, trials * 4 / 10);
    EXPECT_LT(fled, trials * 6 / 10);
}

TEST_F(EasyBotBrainTest, NeverFleesFromATopTenUnitsAwayOrMore) {
    // Exactly 10 away, because 6, 8 and 10 form a right triangle; the limit itself does not count
    // as close.
    MakeTop("other", Vector3(6, 0, 8));
    // One quiet trial would prove little, as a bot ignores even a close threat about half the
    // time; a hundred in a row leave practically no room for luck.
    for (int i = 0; i < 100; ++i) {
        auto brain = SteeringBrain(1.0f);
        SetNow(1.02f);
        brain->FixedStep();
        EXPECT_FALSE(brain->IsRunningAway());
        EXPECT_TRUE(IsSpawnPoint(brain->Target()));
    }
}

TEST_F(EasyBotBrainTest, FlightWithAWanderTargetLastsUntilTheEarlierOfItsDeadlines) {
    Gyro* chaser = MakeTop("chaser", Vector3(0, 0, 60));
    bool staged = false;
    // The situation depends on random draws, so it is tried up to 200 times. `staged` records that
    // it came up at least once; without the check after the loop the test could pass having tested
    // nothing.
    for (int trial = 0; trial < 200 && !staged; ++trial) {
        chaser->transform().SetPosition(Vector3(0, 0, 60));
        auto brain = SteeringBrain(1.0f);
        SetNow(1.02f);
        brain->FixedStep();  // wander target; the far chaser is no threat
        ASSERT_TRUE(IsSpawnPoint(brain->Target()));
        // Wanted: the next threat check comes while the wander target is still live, and the bot flees.
        const float checkAt = brain->CheckNearestTimer() + 0.001f;
        // The wander target would run out before the next threat check, so this draw cannot give a
        // flight that has one.
        if (checkAt >= brain->ChangeTargetTimer()) continue;
        chaser->transform().SetPosition(Vector3(0, 0, 4));
        SetNow(checkAt);
        brain->FixedStep();
        // The brain saw the threat and chose to ignore it, which is a valid outcome but not the
        // one wanted here.
        if (!brain->IsRunningAway()) continue;
        staged = true;

        EXPECT_EQ(brain->TargetGyro(), chaser);
        EXPECT_GE(brain->RunAwayTimer(), checkAt + 1.5f);
        EXPECT_LE(brain->RunAwayTimer(), checkAt + 3.0f);
        // Whichever timer runs out first ends the flight. For example, with a wander target
        // lasting until 4.02 and a flight until 4.03, the flight ends at 4.02.
        const float deadline = std::min(brain->ChangeTargetTimer(), brain->RunAwayTimer());

        controls.ForgetMoves();
        // One millisecond before the deadline the bot must still flee, and one millisecond after
        // it must have stopped, which pins the end to that moment.
        SetNow(deadline - 0.001f);
        brain->FixedStep();
        EXPECT_TRUE(brain->IsRunningAway());
        EXPECT_EQ(controls.moves, 1);
        EXPECT_LT(controls.lastDirection.z, 0);

        SetNow(deadline + 0.001f);
        brain->FixedStep();
        EXPECT_FALSE(brain->IsRunningAway());
        EXPECT_EQ(brain->Target(), nullptr);
    }
    EXPECT_TRUE(staged);
}

TEST_F(EasyBotBrainTest, StandsStillInTheDefendStanceWhenItsTimerComes) {
    MakeTop("other", Vector3(0, 0, 50));
    auto brain = SteeringBrain(1.0f);
    // Somewhere between 11 and 31. The clock jumps there straight from 1, past the other timers,
    // so this also shows that a due defence comes before picking a target.
    const float defendAt = brain->CheckDefenseTimer() + 0.01f;

    controls.ForgetMoves();
    SetNow(defendAt);
    brain->FixedStep();
    ASSERT_TRUE(controls.defending);
    EXPECT_EQ(controls.moves, 0);
    EXPECT_GE(brain->EndDefenseTimer(), defendAt + 1.5f);
    EXPECT_LE(brain->EndDefenseTimer(), defendAt + 3.0f);

    SetNow(brain->EndDefenseTimer() - 0.01f);
    brain->FixedStep();
    EXPECT_TRUE(controls.defending);
    EXPECT_EQ(controls.moves, 0);

    // Saved before the step because the next defence is drawn from this moment: ending at 20, for
    // instance, puts it between 30 and 50.
    const float endAt = brain->EndDefenseTimer() + 0.01f;
    SetNow(endAt);
    brain->FixedStep();
    EXPECT_FALSE(controls.defending);
    EXPECT_GE(brain->CheckDefenseTimer(), endAt + 10.0f);
    EXPECT_LE(brain->CheckDefenseTimer(), endAt + 30.0f);
}

TEST_F(EasyBotBrainTest, NeverChasesATopAndIgnoresLostPieces) {
    MakeTop("player", Vector3(40, 0, 40));
    // Making the only other top the player checks that the easy brain does not go after the player
    // either.
    roster.player = roster.gyros.back();
    auto brain = SteeringBrain(1.0f);
    // Read before the call, so the test compares the timer with itself and needs no knowledge of
    // its starting value.
    const float respond = brain->RespondCheckTimer();
    brain->OnLoseWeapons(self->weaponControl);
    EXPECT_EQ(brain->RespondCheckTimer(), respond);

    float now = 1.0f;
    // 500 steps of 0.02 s cover 10 s, enough for several wander targets, as each lasts 3 s at
    // most.
    for (int step = 0; step < 500; ++step) {
        now += 0.02f;
        SetNow(now);
        brain->FixedStep();
        Transform* t = brain->Target();
        // Between two points there is no target, and during a flight the target need not be a
        // spawn point, so both cases are left out.
        if (t && !brain->IsRunningAway()) {
            EXPECT_TRUE(IsSpawnPoint(t));
        }
    }
}

}  // namespace
