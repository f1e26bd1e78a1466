// The top and piece templates: what the match and the contact rules rely on.
#include <gtest/gtest.h>

#include "combat/CombatFixture.h"
#include "combat/GyroRotating.h"
#include "combat/RingTurner.h"
#include "platform/physics/TriggerGroup.h"

namespace {

using TemplateTest = CombatFixture;

// A collider on a child node is tied to its top through a GyroCollider, so each collider attached
// to the top's body must carry one that points back to this top.
TEST_F(TemplateTest, TheTopIsADynamicBodyOnTheGyroLayerWithLinkedColliders) {
    Gyro* g = SpawnGyro(Vector3(0, 0, 0));
    EXPECT_EQ(g->gameObject().layer(), Layers::Gyro());
    auto* body = g->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FLOAT_EQ(body->mass(), 1.0f);
    EXPECT_FLOAT_EQ(body->drag(), 0.6f);
    std::vector<Collider*> colliders;
    g->gameObject().GetComponentsInChildren<Collider>(colliders);
    int bodyColliders = 0, triggers = 0;
    for (Collider* c : colliders) {
        if (c->attachedRigidbody() != body) continue;  // the ring's pieces have bodies of their own
        ASSERT_EQ(c->gameObject().layer(), Layers::Gyro()) << c->gameObject().name();
        auto* link = c->gameObject().GetComponent<GyroCollider>();
        ASSERT_NE(link, nullptr) << c->gameObject().name();
        EXPECT_EQ(link->gyro, g);
        (c->isTrigger() ? triggers : bodyColliders)++;
    }
    // Exactly one solid shape and one trigger: a second of either could report the same touch
    // twice.
    EXPECT_EQ(bodyColliders, 1);
    EXPECT_EQ(triggers, 1);
    for (auto* node : {g->root, g->center, g->foot, g->monsterRoot}) EXPECT_NE(node, nullptr);
    EXPECT_NE(g->rotating, nullptr);
    EXPECT_EQ(g->weaponControl->owner, g);
    EXPECT_FALSE(g->crown->activeSelf());
    EXPECT_FALSE(g->speedUpVfx->activeSelf());
}

// The ring's angle is read before the root turns by 90 degrees, so any heading passed on would
// show up in the difference. At 120 degrees a second, 25 steps of 0.02 s give 60; with the heading
// mixed in it would be 150 or 30.
TEST_F(TemplateTest, TheRingFollowsTheTopButNotItsHeadingAndTurnsOnItsOwn) {
    Gyro* g = SpawnGyro(Vector3(0, 0, 0));
    Transform& ring = g->weaponControl->transform();
    EXPECT_NE(ring.gameObject().GetComponent<platform::TriggerGroup>(), nullptr);
    EXPECT_FALSE(ring.IsChildOf(*g->root));
    const float before = ring.eulerAngles().y;
    g->root->SetRotation(math::Euler(0, 90, 0));
    Steps(25);  // half a second
    // The sign is dropped because the direction of the turn is not part of the rule.
    EXPECT_NEAR(std::fabs(math::DeltaAngle(before, ring.eulerAngles().y)), 60.0f, 0.5f);
}

// Contacts are looked for once per step, so a piece that moved too far between two steps could
// skip over something thin.
TEST_F(TemplateTest, TheWidestRingMovesAPieceLessThanHalfItsLengthPerStep) {
    GameObject* piece = Instantiate(CombatTemplates::DEFAULT_WEAPON_SKIN, Vector3(0), Quaternion(1, 0, 0, 0));
    const float length = piece->GetComponent<BoxCollider>()->size().z;
    // Arc length is angle in radians times radius: 120 degrees a second for 0.02 s is about 0.042
    // rad, so a radius of 10 would give 0.42. The 120 must match the ring's real turning speed.
    const float perStep = 120.0f * math::kDeg2Rad * WeaponControl::CalcRadius(900) * 0.02f;
    EXPECT_LT(perStep, length / 2);
}

TEST_F(TemplateTest, APieceModelHasATriggerBoxOnTheWeaponLayerAndATip) {
    WeaponUnit* loose = SpawnLoosePiece(Vector3(0, 0.15f, 10));
    EXPECT_TRUE(loose->Body()->isKinematic());
    ASSERT_NE(loose->BodyCollider(), nullptr);
    EXPECT_TRUE(loose->BodyCollider()->isTrigger());
    EXPECT_EQ(loose->BodyCollider()->gameObject().layer(), Layers::Weapon());
    ASSERT_NE(loose->SkinTop(), nullptr);
    // A piece's length runs along local z, so its tip must lie on the positive side.
    EXPECT_GT(loose->SkinTop()->localPosition().z, 0);
}

TEST_F(TemplateTest, TheSpinVisualTurnsAtSevenHundredTwentyDegreesAndWraps) {
    Gyro* g = SpawnGyro(Vector3(0, 0, 0));
    Steps(1);
    const float a0 = g->rotating->Angles().y;
    Steps(5);
    // Five steps are 0.1 s, or 72 degrees. DeltaAngle keeps the result right when the angle wraps
    // in between.
    EXPECT_NEAR(math::DeltaAngle(a0, g->rotating->Angles().y), 720 * 0.1f, 1e-2f);
    // Two more seconds make four full turns, 1440 degrees, so an angle that was merely summed up
    // would leave the range checked below.
    Steps(100);
    EXPECT_GT(g->rotating->Angles().y, -180.0f);
    EXPECT_LE(g->rotating->Angles().y, 180.0f);
    // Losing stability halves the speed and tilts the top by 10 degrees at once, with no frame
    // needed, and the opposite call undoes both.
    g->rotating->SetStableState(false);
    EXPECT_FLOAT_EQ(g->rotating->RotateSpeed(), 360.0f);
    EXPECT_FLOAT_EQ(g->rotating->Angles().x, 10.0f);
    g->rotating->SetStableState(true);
    EXPECT_FLOAT_EQ(g->rotating->RotateSpeed(), 720.0f);
    EXPECT_FLOAT_EQ(g->rotating->Angles().x, 0.0f);
}

}  // namespace
