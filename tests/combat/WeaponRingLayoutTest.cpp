// Ring geometry: radius by piece count, the size pattern of big rings, even
// spacing, and one layout per frame.
#include <gtest/gtest.h>

#include "combat/CombatFixture.h"
#include "support/CaseName.h"

namespace {

// Checks the ring numbers in two ways: static calculations (radius, group count, angle wrapping)
// are called directly with tables of inputs, while layout is read back from real pieces on a loose
// ring. MakeRing lays the ring out at once, so those tests can read radius, azimuth and skin scale
// without running a frame. Tests that add pieces afterwards must call Steps(1) first, because such
// changes only mark the ring for a layout in the next frame.
struct RadiusCase {
    int pieces;
    float radius;
};

class RingRadiusTest : public ::testing::TestWithParam<RadiusCase> {};

TEST_P(RingRadiusTest, FollowsTheTwoEasingCurves) {
    EXPECT_NEAR(WeaponControl::CalcRadius(GetParam().pieces), GetParam().radius, 0.001f);
}

// The rows 29 and 30 sit on both sides of the switch between the curves, where the radius goes
// from 3.343 to 3.4. The case name is built from the piece count alone, and gtest needs unique
// names, so two rows must not share a count.
INSTANTIATE_TEST_SUITE_P(Table, RingRadiusTest,
                         ::testing::Values(RadiusCase{0, 1.5f}, RadiusCase{2, 1.648f}, RadiusCase{10, 2.209f},
                                           RadiusCase{20, 2.840f}, RadiusCase{29, 3.343f},
                                           RadiusCase{30, 3.4f}, RadiusCase{72, 3.869f},
                                           RadiusCase{100, 4.156f}, RadiusCase{180, 4.873f},
                                           RadiusCase{300, 5.685f}, RadiusCase{900, 6.8f}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return CaseName("Pieces", c.pieces);
                         });

TEST(RingRadiusTest, KeepsRisingPastNineHundredPieces) {
    EXPECT_GT(WeaponControl::CalcRadius(1000), WeaponControl::CalcRadius(900));
}

// The expected values follow total / 12 rounded up, then held between 6 and 15: 73 / 12 gives 7,
// 100 / 12 gives 9, and 181 would give 16 but stays at 15.
TEST(RingGroupTest, CountsGroupsOfTwelveWithinSixToFifteen) {
    const std::pair<int, int> cases[] = {{0, 6},   {30, 6},   {72, 6},   {73, 7},
                                         {100, 9}, {180, 15}, {181, 15}, {5000, 15}};
    for (auto [total, groups] : cases) EXPECT_EQ(WeaponControl::CalcGroupNumber(total), groups) << total;
}

// A ring node of its own, with real pieces cloned from the template.
class RingLayoutTest : public CombatFixture {
  protected:
    // Calls the layout directly instead of waiting for the frame that would run it, so the ring is
    // ready to read on return.
    WeaponControl* MakeRing(int pieces) {
        WeaponControl* ring = MakeLooseRing(pieces);
        ring->LayoutWeaponUnits();
        return ring;
    }
    static float SizeOf(WeaponUnit* unit) { return unit->SkinTransform()->localScale().x; }
};

// Below a radius of 2.2 the progress is held at 0, as for 2 pieces at 1.648. Above it the expected
// values fit (radius - 2.2) / 3.3: 30 pieces have radius 3.4, so 1.2 / 3.3 = 0.364.
TEST_F(RingLayoutTest, ProgressStartsAtRadiusTwoPointTwo) {
    const std::pair<int, float> cases[] = {{0, 0},       {2, 0},       {10, 0.003f}, {20, 0.194f},
                                           {29, 0.346f}, {30, 0.364f}, {72, 0.506f}};
    for (auto [pieces, progress] : cases) {
        WeaponControl* ring = MakeRing(pieces);
        EXPECT_NEAR(ring->Radius(), WeaponControl::CalcRadius(pieces), 1e-5f);
        EXPECT_NEAR(ring->GetRadiusProgress(), progress, 0.001f) << pieces;
    }
}

// Piece i sits at -360 * i / count degrees, wrapped into the range from -180 up to but not
// including 180. With four pieces the last one is at -270, which reads as 90.
TEST_F(RingLayoutTest, SpreadsPiecesEvenlyInListOrder) {
    WeaponControl* ring = MakeRing(4);
    const float expected[] = {0, -90, -180, 90};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(ring->Units()[i]->Azimuth(), expected[i]);
}

TEST_F(RingLayoutTest, SmallRingsKeepEveryPieceAtSizeOne) {
    WeaponControl* ring = MakeRing(29);
    for (WeaponUnit* unit : ring->Units()) EXPECT_FLOAT_EQ(SizeOf(unit), 1.0f);
}

struct PatternCase {
    int pieces;
    int cycle;
};

// Takes the parameter through WithParamInterface rather than TestWithParam, because RingLayoutTest
// already brings in the gtest base class and a second copy would be ambiguous.
class RingSizePatternTest : public RingLayoutTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(RingSizePatternTest, RunsASawToothThroughTheList) {
    const auto [pieces, cycle] = GetParam();
    WeaponControl* ring = MakeRing(pieces);
    for (int i = 0; i < pieces; ++i) {
        // Sizes climb from 1 in steps of 0.75 / cycle and drop back to 1 at each new cycle, so
        // 1.75 itself is never reached. A cycle of 5 gives 1, 1.15, 1.3, 1.45, 1.6, then 1 again.
        const float expected = 1.0f + (0.75f / static_cast<float>(cycle)) * static_cast<float>(i % cycle);
        ASSERT_NEAR(SizeOf(ring->Units()[i]), expected, 1e-5f) << "piece " << i;
    }
}

// Each cycle is the piece count divided by the group number, rounded down: 100 pieces in 9 groups
// give 11. The remainder starts another cycle, so with 100 pieces the last one is back at size 1.
INSTANTIATE_TEST_SUITE_P(Table, RingSizePatternTest,
                         ::testing::Values(PatternCase{30, 5}, PatternCase{73, 10}, PatternCase{100, 11},
                                           PatternCase{180, 12}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return CaseName("Pieces", c.pieces);
                         });

// At 30 pieces there are 6 groups of 5, so index 4 ends the first group at 1 + 4 * 0.15 = 1.6 and
// index 5 opens the second at 1.
TEST_F(RingLayoutTest, TheThirtiethPieceSwitchesToTheGroupedRing) {
    WeaponControl* ring = MakeRing(29);
    ring->CreateWeaponUnit();
    Steps(1);
    EXPECT_FLOAT_EQ(ring->Radius(), 3.4f);
    EXPECT_FLOAT_EQ(SizeOf(ring->Units()[4]), 1.6f);
    EXPECT_FLOAT_EQ(SizeOf(ring->Units()[5]), 1.0f);
}

TEST_F(RingLayoutTest, ChangesWithinOneFrameCauseOneLayoutInTheNextFrame) {
    WeaponControl* ring = MakeRing(2);
    WeaponUnit* moved = ring->Units()[1];
    ring->CreateWeaponUnit();
    ring->CreateWeaponUnit();
    ring->CreateWeaponUnit();
    // Nothing is laid out until the frame runs.
    EXPECT_FLOAT_EQ(ring->Radius(), WeaponControl::CalcRadius(2));
    // Second of two pieces, so half a turn round; after the layout for five it is at -360 / 5 =
    // -72.
    EXPECT_FLOAT_EQ(moved->Azimuth(), -180.0f);
    Steps(1);
    EXPECT_FLOAT_EQ(ring->Radius(), WeaponControl::CalcRadius(5));
    EXPECT_FLOAT_EQ(moved->Azimuth(), -72.0f);
}

// The listener is told before RemoveWeaponUnit returns, as no frame runs in between. It fires once
// even though the count stays at 3, so a listener must not take the call as proof that the ring
// shrank.
TEST_F(RingLayoutTest, RemovingAPieceNotInTheRingStillLaysOutAndTells) {
    WeaponControl* ring = MakeRing(3);
    WeaponControl* other = MakeRing(1);
    int lost = 0;
    ring->onLoseWeapon.Add([&](WeaponControl* r) {
        EXPECT_EQ(r, ring);
        ++lost;
    });
    ring->RemoveWeaponUnit(other->Units()[0]);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(ring->GetWeaponCount(), 3);
}

// The upper end is excluded: 180 becomes -180, while -180 stays as it is.
TEST(WeaponUnitAngleTest, WrapsByOneTurnIntoHalfOpenRange) {
    const std::pair<float, float> cases[] = {
        {0, 0}, {179.5f, 179.5f}, {180, -180}, {-180, -180}, {-180.5f, 179.5f}, {270, -90}, {-270, 90}};
    for (auto [in, out] : cases) EXPECT_FLOAT_EQ(WeaponUnit::ClampAngleRange(in), out) << in;
}

}  // namespace
