// Piece bodies built ahead are taken by new pieces, which behave as newly made ones.
#include <gtest/gtest.h>

#include "combat/CombatFixture.h"
#include "combat/WeaponUnitPool.h"

namespace {

// Follows bodies from the pool into play. SetUp stores two in the current frame, and they can be
// taken only after a step, so a test that wants a kept body must call Steps(1) first. The count
// from Waiting shows whether Make or CreateWeaponUnit used a stored body or built a fresh one.
class WeaponUnitPoolTest : public CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        WeaponUnitPool::Get().Fill(2);
    }
    // Marks a point in the creation order: a body numbered later gets a higher value. The probe is
    // switched off before it gets its body, so it does not act in the scene.
    uint32_t NewestBodyOrder() {
        GameObject* probe = GameObject::Create("probe");
        probe->SetActive(false);
        return probe->AddComponent<Rigidbody>()->creationOrder();
    }
};

TEST_F(WeaponUnitPoolTest, BodiesFilledThisFrameWaitForTheNext) {
    EXPECT_EQ(WeaponUnitPool::Get().Waiting(), 2u);
    GameObject* piece = WeaponUnitPool::Make(CombatTemplates::WEAPON_UNIT, nullptr);
    ASSERT_NE(piece, nullptr);
    // Make still returns a piece, but a newly built one, so both stored bodies remain.
    EXPECT_EQ(WeaponUnitPool::Get().Waiting(), 2u);
}

TEST_F(WeaponUnitPoolTest, ANewPieceTakesAKeptBodyAndLiesLooseOrJoinsItsRing) {
    Steps(1);
    const uint32_t before = NewestBodyOrder();
    const Vector3 at(0, 0.15f, 20);
    GameObject* loose = WeaponUnitPool::Make(CombatTemplates::WEAPON_UNIT, nullptr, &at);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(WeaponUnitPool::Get().Waiting(), 1u);
    EXPECT_EQ(loose->transform().parent(), nullptr);
    EXPECT_EQ(loose->transform().position(), at);
    // The stored body was made before the probe, so it passes only if it is given a new order when
    // taken.
    EXPECT_GT(loose->GetComponent<Rigidbody>()->creationOrder(), before);
    Steps(1);
    auto* unit = loose->GetComponent<WeaponUnit>();
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->IsOnGround()) << "it started as a scattered piece does";
    EXPECT_NE(unit->SkinTransform(), nullptr);
    EXPECT_TRUE(unit->Body()->isKinematic());

    Gyro* top = SpawnGyro(Vector3(0, 0, 0));
    const int count = top->weaponControl->GetWeaponCount();
    // Uses up the last stored body; the call after it finds the pool empty and must still succeed.
    WeaponUnit* grown = top->weaponControl->CreateWeaponUnit();
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(WeaponUnitPool::Get().Waiting(), 0u);
    EXPECT_EQ(grown->transform().parent(), &top->weaponControl->transform());
    EXPECT_EQ(grown->GetOwner(), top);
    EXPECT_EQ(top->weaponControl->GetWeaponCount(), count + 1);
    // The pool spent, pieces are built as before.
    EXPECT_NE(top->weaponControl->CreateWeaponUnit(), nullptr);
}

}  // namespace
