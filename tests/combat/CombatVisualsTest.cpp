// The small visual parts: character animation switches, attack flourish,
// camera tilt and the separate weapon-ring visual.
#include <gtest/gtest.h>

#include "combat/AnimationController.h"
#include "combat/CameraRotationInit.h"
#include "combat/CombatFixture.h"
#include "combat/FlyingWeapon.h"
#include "combat/MonsterAttack.h"
#include "combat/WeaponRing.h"

namespace {

using CombatVisualsTest = CombatFixture;

TEST_F(CombatVisualsTest, AnimationStatesSetTheirParameters) {
    auto* anim = GameObject::Create("monster")->AddComponent<AnimationController>();
    anim->EnterState(AnimationController::State::Attack);
    EXPECT_EQ(anim->GetInteger("State"), 1);
    anim->EnterState(AnimationController::State::Idle);
    EXPECT_EQ(anim->GetInteger("State"), 0);
    // Appear fires a one-shot trigger instead of writing State, which keeps the 0 that Idle left.
    anim->EnterState(AnimationController::State::Appear);
    EXPECT_EQ(anim->TriggerCount("Appear"), 1);
    EXPECT_EQ(anim->GetInteger("State"), 0);
    anim->EnterState(AnimationController::State::Still);
    EXPECT_EQ(anim->GetInteger("State"), 2);
    EXPECT_EQ(anim->CurrentState(), "Still");
}

// A start event shows the effects only when the attack was told to wait for one. StartAttacking
// needs no such preparation and shows them directly.
TEST_F(CombatVisualsTest, AttackEffectsShowOnAStartEventOnlyAfterWaiting) {
    GameObject* monster = GameObject::Create("monster");
    GameObject* effects = GameObject::Create("effects", &monster->transform());
    auto* attack = monster->AddComponent<MonsterAttack>();
    attack->attackEffects = effects;
    // The first step hides the effects, which were created active.
    Steps(1);
    EXPECT_FALSE(effects->activeSelf());
    attack->StartAttackEvent();
    EXPECT_FALSE(effects->activeSelf());
    attack->WaitForStartEvent();
    attack->StartAttackEvent();
    EXPECT_TRUE(effects->activeSelf());
    attack->StopAttacking();
    EXPECT_FALSE(effects->activeSelf());
    // With waiting clear after a stop, a start event that arrives late finds nothing to start.
    EXPECT_FALSE(attack->waiting);
    attack->StartAttacking();
    EXPECT_TRUE(effects->activeSelf());
}

TEST_F(CombatVisualsTest, TheCameraRigTakesItsTiltOnCreation) {
    GameObject* rig = world->Build([] {
        GameObject* o = GameObject::Create("rig");
        // The angles are filled in after the component is added, so the tilt has to be taken later
        // than AddComponent. They are checked below without a call to Steps or Frames.
        o->AddComponent<CameraRotationInit>()->startAngles = Vector3(40, 15, 0);
        return o;
    });
    const Vector3 e = rig->transform().eulerAngles();
    EXPECT_NEAR(e.x, 40, 1e-3f);
    EXPECT_NEAR(e.y, 15, 1e-3f);
}

TEST_F(CombatVisualsTest, TheWeaponRingVisualTakesItsOwnerAndScalesItsIndicator) {
    Gyro* g = SpawnGyro(Vector3(0, 0, 0));
    GameObject* node = GameObject::Create("weaponRing");
    GameObject* range = GameObject::Create("range");
    auto* blade = GameObject::Create("blade", &node->transform())->AddComponent<FlyingWeapon>();
    auto* ring = node->AddComponent<WeaponRing>();
    // The list must be filled before Init, which hands the owner to the blades it finds there.
    ring->weapons.push_back(blade);
    ring->Init(g, Vector3(0, 0.3f, 0), &range->transform());
    EXPECT_EQ(blade->owner, g);
    EXPECT_EQ(node->transform().localPosition(), Vector3(0, 0.3f, 0));
    ring->SetSize(2);
    EXPECT_FLOAT_EQ(node->transform().localScale().x, 2.0f);
    // The indicator is 1.3 times the ring's size, so 2 gives 2.6. It is not a child of the ring
    // node, so the ring's own scale does not multiply into it.
    EXPECT_FLOAT_EQ(range->transform().localScale().x, 2.6f);
}

// The collider sits on the top layer but has no Gyro to be found. The message names the object two
// levels up, part to parent to grand, so the test needs the full chain.
TEST_F(CombatVisualsTest, AVisualBladeTouchingAnUnlinkedTopNamesItsGrandparent) {
    GameObject* grand = GameObject::Create("grand");
    grand->transform().SetPosition(Vector3(0, 0, 50));
    GameObject* parent = GameObject::Create("parent", &grand->transform());
    GameObject* part = GameObject::Create("part", &parent->transform());
    part->SetLayer(Layers::Gyro());
    auto* collider = part->AddComponent<SphereCollider>();
    auto* blade = GameObject::Create("blade")->AddComponent<FlyingWeapon>();
    // Called directly, so the outcome does not depend on a physics step finding the contact.
    blade->OnTriggerEnter(*collider);
    EXPECT_TRUE(log->Contains(platform::LogLevel::Error, "Failed to get component Gyro in parent! grand"));
}

}  // namespace
