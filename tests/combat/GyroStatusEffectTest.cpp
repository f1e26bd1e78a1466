// The top as host of timed effects: one of a kind, ticked every frame,
// returned to the pools when they end or when the top dies.
#include <gtest/gtest.h>

#include "combat/CombatFixture.h"
#include "effects/StatusEffect.h"
#include "effects/StatusEffectResource.h"

namespace {

// Checks how a top keeps its timed effects from start to end. The tests start effects on the top,
// let simulated time pass, and read the list of active effects and the speed that results from
// them. Starting a kind that already runs resets its time, different kinds stand side by side, and
// an effect leaves the list when its time is up or the top dies.
class GyroStatusEffectTest : public CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        gyro = SpawnGyro(Vector3(0, 0, 0));
        speedUp.statusEffectType = StatusEffectType::SpeedUp;
        circle.statusEffectType = StatusEffectType::WeaponCircle;
    }
    void TearDown() override {
        // Effects go back to their pools, which outlive the test.
        gyro->CleanStatusEffects();
        CombatFixture::TearDown();
    }
    Gyro* gyro = nullptr;
    StatusEffectResource speedUp, circle;
};

TEST_F(GyroStatusEffectTest, ASecondPickUpRefreshesInsteadOfStacking) {
    gyro->StartStatusEffect(&speedUp);
    EXPECT_FLOAT_EQ(gyro->CurrentSpeed(), 4.8f);
    Seconds(4);
    gyro->StartStatusEffect(&speedUp);
    ASSERT_EQ(gyro->ActiveEffects().size(), 1u);
    // After 4 seconds 6 would be left; the second start sets the time back to 10 and does not add
    // up to 16.
    EXPECT_NEAR(gyro->ActiveEffects()[0]->RemainTime(), 10.0f, 1e-4f);
    // Still fast until the refreshed time runs out.
    Seconds(9.5f);
    // This is 13.5 seconds after the first start, so an effect that had not been refreshed would
    // have ended 3.5 seconds ago.
    EXPECT_FLOAT_EQ(gyro->CurrentSpeed(), 4.8f);
    Seconds(1);
    EXPECT_TRUE(gyro->ActiveEffects().empty());
    EXPECT_FLOAT_EQ(gyro->CurrentSpeed(), 4.0f);
}

TEST_F(GyroStatusEffectTest, KindsAreKeptInTheOrderTheyStarted) {
    gyro->StartStatusEffect(&circle);
    gyro->StartStatusEffect(&speedUp);
    ASSERT_EQ(gyro->ActiveEffects().size(), 2u);
    EXPECT_EQ(gyro->ActiveEffects()[0]->GetStatusEffectType(), StatusEffectType::WeaponCircle);
    EXPECT_EQ(gyro->ActiveEffects()[1]->GetStatusEffectType(), StatusEffectType::SpeedUp);
}

TEST_F(GyroStatusEffectTest, EffectsEndingInTheSameFrameAreAllRemoved) {
    gyro->StartStatusEffect(&circle);
    gyro->StartStatusEffect(&speedUp);
    // Both effects started together, so their time runs out together; a removal that skipped the
    // next entry of the list would leave one behind.
    Seconds(10.1f);
    EXPECT_TRUE(gyro->ActiveEffects().empty());
    EXPECT_FLOAT_EQ(gyro->CurrentSpeed(), 4.0f);
}

TEST_F(GyroStatusEffectTest, DeathEndsEveryEffectSoARevivedTopIsNormalAgain) {
    gyro->StartStatusEffect(&speedUp);
    gyro->Die();
    // No step runs after Die, so the effects have to end inside that call and not on a later
    // frame.
    EXPECT_TRUE(gyro->ActiveEffects().empty());
    EXPECT_FLOAT_EQ(gyro->CurrentSpeed(), 4.0f);
    EXPECT_FALSE(gyro->speedUpVfx->activeSelf());
    Transform* spawn = &GameObject::Create("spawn")->transform();
    gyro->Resurrect(spawn);
    EXPECT_FLOAT_EQ(gyro->CurrentSpeed(), 4.0f);
}

TEST_F(GyroStatusEffectTest, AKindWithoutAPoolIsLoggedAndNotAdded) {
    StatusEffectResource none;
    gyro->StartStatusEffect(&none);
    EXPECT_TRUE(gyro->ActiveEffects().empty());
    EXPECT_TRUE(log->Contains(platform::LogLevel::Error, "No pooled status effect for type: None"));
}

TEST_F(GyroStatusEffectTest, AStoppedTopFreezesItsEffects) {
    gyro->StartStatusEffect(&speedUp);
    gyro->SetEnabled(false);
    Seconds(12);
    ASSERT_EQ(gyro->ActiveEffects().size(), 1u);
    // Twelve seconds exceed the whole duration, yet the full 10 remain, because a disabled top
    // does not tick its effects.
    EXPECT_NEAR(gyro->ActiveEffects()[0]->RemainTime(), 10.0f, 1e-4f);
}

}  // namespace
