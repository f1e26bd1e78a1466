// Stances: where pieces rest in each, how a change ripples through the ring,
// and when the shield follows.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/CombatFixture.h"
#include "support/CaseName.h"

namespace {

// Drives a ring between its defending and attacking stances and measures the pieces' local yaw and
// distance from the centre, at rest and during the change. MakeRing first lets a frame lay the
// ring out and then snaps the pieces to their rest poses, so a test begins with nothing in motion.
// SetDefending gives the pieces their delays and targets, and Steps then plays the glide. The
// shield tests use a spawned top instead, since there the shield also depends on whether the top
// may steer.
class WeaponStanceTest : public CombatFixture {
  protected:
    // A ring that stands still, so local poses are easy to read.
    WeaponControl* MakeRing(int pieces) {
        WeaponControl* ring = MakeLooseRing(pieces);
        Steps(1);  // the ring lays itself out
        // Skips the glide the layout may have started; otherwise the first poses read would be
        // somewhere on the way.
        for (WeaponUnit* unit : ring->Units()) unit->UpdateImmediately();
        return ring;
    }
    // Wrapped into the same half-open range as Azimuth, so the two can be compared directly.
    static float Yaw(WeaponUnit* unit) {
        return WeaponUnit::ClampAngleRange(unit->transform().localEulerAngles().y);
    }
    // Distance from the ring's centre in the horizontal plane; height is left out.
    static float Reach(WeaponUnit* unit) {
        Vector3 p = unit->transform().localPosition();
        return std::sqrt(p.x * p.x + p.z * p.z);
    }
};

struct WaveCase {
    int pieces;
    float step;
};

class StanceWaveTest : public WeaponStanceTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(StanceWaveTest, NeighboursStartOneStepApart) {
    const auto [pieces, step] = GetParam();
    WeaponControl* ring = MakeRing(pieces);
    ring->SetDefending(false);
    for (int i = 0; i < pieces; ++i) EXPECT_NEAR(ring->Units()[i]->Delay(), i * step, 1e-6f) << "piece " << i;
}

// The expected step is 1/60 s, or 0.2 s divided by the piece count where that is shorter; the two
// meet at 12 pieces. With 40 pieces it is 0.2 / 40 = 0.005, so the wave through a big ring starts
// its last piece within 0.2 s.
INSTANTIATE_TEST_SUITE_P(Table, StanceWaveTest,
                         ::testing::Values(WaveCase{2, 1.0f / 60}, WaveCase{12, 1.0f / 60},
                                           WaveCase{40, 0.005f}, WaveCase{60, 0.2f / 60}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return CaseName("Pieces", c.pieces);
                         });

TEST_F(WeaponStanceTest, DefendPointsOutwardWithTheTipOnTheCircle) {
    WeaponControl* ring = MakeRing(6);
    ASSERT_TRUE(ring->IsDefending());
    for (WeaponUnit* unit : ring->Units()) {
        EXPECT_NEAR(Yaw(unit), unit->Azimuth(), 1e-3f);
        // The piece's origin lies inside the circle by the length to its tip, so origin distance
        // plus tip offset gives the radius.
        EXPECT_NEAR(Reach(unit) + unit->SkinTop()->localPosition().z, ring->Radius(), 1e-4f);
    }
}

TEST_F(WeaponStanceTest, AttackLiesAlongTheCircleJustInside) {
    WeaponControl* ring = MakeRing(6);
    ring->SetDefending(false);
    Steps(30);
    for (WeaponUnit* unit : ring->Units()) {
        EXPECT_FALSE(unit->NeedsUpdate());
        // DeltaAngle is needed because the sum can leave the wrapped range: azimuth 120 plus 90 is
        // 210, while the yaw reads -150.
        EXPECT_NEAR(std::fabs(math::DeltaAngle(Yaw(unit), unit->Azimuth() + 90)), 0, 1e-3f);
        EXPECT_NEAR(Reach(unit), ring->Radius() - WeaponUnit::DEFAULT_WEAPON_HALF_WIDTH, 1e-4f);
    }
}

TEST_F(WeaponStanceTest, EachPieceSwingsAQuarterTurnWithinItsGlideAfterItsDelay) {
    WeaponControl* ring = MakeRing(60);
    ring->SetDefending(false);
    WeaponUnit* last = ring->Units().back();
    // The change first snaps the piece a quarter turn back from where it is going.
    EXPECT_NEAR(math::DeltaAngle(Yaw(last), last->TargetAngleY()), 90, 1e-3f);
    // For the last of 60 pieces this is 59 * 0.2 / 60, about 0.197 s. At 0.02 s a step, the wait
    // below is 9 - 1 = 8 steps, or 0.16 s, which still lies inside the delay.
    const float delay = last->Delay();
    // Still waiting out its delay: it has not moved.
    Steps(static_cast<int>(delay / 0.02f) - 1);
    EXPECT_NEAR(math::DeltaAngle(Yaw(last), last->TargetAngleY()), 90, 1e-3f);
    // Half way through the glide it is half way round, on the short arc.
    Steps(1 + 4);
    // After 13 steps, 0.26 s, the piece is about 0.06 s into its glide. The bounds of 10 and 80
    // only ask that it is clearly between start and end, leaving the exact easing free.
    const float left = math::DeltaAngle(Yaw(last), last->TargetAngleY());
    EXPECT_GT(left, 10);
    EXPECT_LT(left, 80);
    Steps(5);
    for (WeaponUnit* unit : ring->Units()) {
        EXPECT_FALSE(unit->NeedsUpdate());
        EXPECT_NEAR(math::DeltaAngle(Yaw(unit), unit->TargetAngleY()), 0, 1e-3f);
    }
}

// The ring is defending already, so asking for that stance again must not restart the wave.
TEST_F(WeaponStanceTest, TheCurrentStanceSendsNothingToThePieces) {
    WeaponControl* ring = MakeRing(5);
    ring->SetDefending(true);
    for (WeaponUnit* unit : ring->Units()) EXPECT_FALSE(unit->NeedsUpdate());
}

// The stance belongs to the ring itself, so it changes even with no piece to pass it on to.
TEST_F(WeaponStanceTest, AnEmptyRingChangesStanceQuietly) {
    WeaponControl* ring = MakeRing(0);
    ring->SetDefending(false);
    EXPECT_FALSE(ring->IsDefending());
}

class ShieldTest : public CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        gyro = SpawnGyro(Vector3(0, 0, 0));
        ring = gyro->weaponControl;
        shield = ring->sheildObject;
    }
    Gyro* gyro = nullptr;
    WeaponControl* ring = nullptr;
    GameObject* shield = nullptr;
};

// The ring does take the new stance here; only the shield is held back while controlEnabled is
// false.
TEST_F(ShieldTest, StaysAsItWasUntilTheTopMaySteer) {
    ASSERT_FALSE(gyro->controlEnabled);
    ring->SetDefending(true);
    EXPECT_FALSE(shield->activeSelf());
    ring->SetDefending(false);
    EXPECT_FALSE(ring->IsDefending());
    EXPECT_FALSE(shield->activeSelf());
}

TEST_F(ShieldTest, FollowsTheStanceOnceSteeringIsAllowedEvenWithoutAChange) {
    gyro->controlEnabled = true;
    ring->SetDefending(true);
    EXPECT_TRUE(shield->activeSelf());
    ring->SetDefending(false);
    EXPECT_FALSE(shield->activeSelf());
    ring->SetDefending(true);
    EXPECT_TRUE(shield->activeSelf());
}

// The sizes and the ring's growth are settled before SetDefending shows the shield, so the scale
// can take them in. It runs linearly from the smallest to the largest size: 2 + (4 - 2) * 0.194 =
// 2.388.
TEST_F(ShieldTest, ScalesItsRingWithTheWeaponRingWhenShown) {
    auto* defendRing = shield->GetComponent<DefendRing>();
    ASSERT_NE(defendRing, nullptr);
    defendRing->minRingSize = 2;
    defendRing->maxRingSize = 4;
    GrowRing(ring, 18);  // 20 pieces: progress 0.194
    gyro->controlEnabled = true;
    ring->SetDefending(true);
    EXPECT_NEAR(defendRing->ring->localScale().x, 2 + 2 * ring->GetRadiusProgress(), 1e-4f);
}

}  // namespace
