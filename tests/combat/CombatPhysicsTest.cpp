// Whole contacts found by the physics engine, from touch to outcome.
#include <gtest/gtest.h>

#include "combat/CombatFixture.h"

namespace {

class CombatPhysicsTest : public CombatFixture {
  protected:
    // Drives a top along a direction, one move per physics step, until `done` or the step limit.
    bool Drive(Gyro* g, const Vector3& direction, int maxSteps, const std::function<bool()>& done) {
        for (int i = 0; i < maxSteps; ++i) {
            if (done()) return true;
            g->MoveUpdateInDirection(direction);
            Steps(1);
        }
        return done();
    }
};

TEST_F(CombatPhysicsTest, ATopDrivingAtALoosePieceTakesIt) {
    Gyro* g = SpawnGyro(Vector3(0, 0, 0));
    WeaponUnit* loose = SpawnLoosePiece(Vector3(0, 0.15f, 5));
    ASSERT_TRUE(Drive(g, Vector3(0, 0, 1), 100, [&] { return loose->Control() != nullptr; }));
    EXPECT_EQ(loose->GetOwner(), g);
    Steps(30);
    EXPECT_EQ(g->weaponControl->GetWeaponCount(), 3);
    EXPECT_FALSE(loose->IsPickingUp());
}

TEST_F(CombatPhysicsTest, AnEnemyRingReachingABodyKillsIt) {
    // A full ring, so some piece meets the body whatever the ring's turn.
    Gyro* hunter = SpawnGyro(Vector3(0, 0, 0));
    GrowRing(hunter->weaponControl, 10);
    hunter->weaponControl->SetDefending(false);
    Gyro* prey = SpawnGyro(Vector3(0, 0, 8));
    prey->weaponControl->DropAllWeaponUnits();  // nothing to clash with on the way
    Steps(60);
    ASSERT_TRUE(Drive(hunter, Vector3(0, 0, 1), 200, [&] { return prey->IsDead(); }));
    EXPECT_EQ(prey->HitMeEnemy(), hunter);
    EXPECT_EQ(hunter->KillCount(), 1);
    EXPECT_FALSE(hunter->IsDead());
}

TEST_F(CombatPhysicsTest, AnAttackingRingMeetingADefendingOneLosesItsOwnPieces) {
    Gyro* attacker = SpawnGyro(Vector3(0, 0, 0));
    Gyro* defender = SpawnGyro(Vector3(0, 0, 8));
    GrowRing(attacker->weaponControl, 10);
    GrowRing(defender->weaponControl, 10);
    attacker->weaponControl->SetDefending(false);
    Steps(15);
    int attackerLost = 0, defenderLost = 0;
    attacker->weaponControl->onLoseWeapon.Add([&](WeaponControl*) { ++attackerLost; });
    defender->weaponControl->onLoseWeapon.Add([&](WeaponControl*) { ++defenderLost; });
    ASSERT_TRUE(Drive(attacker, Vector3(0, 0, 1), 100, [&] { return attackerLost > 0; }));
    EXPECT_EQ(defenderLost, 0);
    EXPECT_EQ(defender->weaponControl->GetWeaponCount(), 12);
}

TEST_F(CombatPhysicsTest, AnAttackingRingAlongAnObstacleLosesWhatTouchesItADefendingOneNothing) {
    for (bool defending : {true, false}) {
        Gyro* g = SpawnGyro(Vector3(defending ? -20.0f : 20.0f, 0, 0));
        GrowRing(g->weaponControl, 4);
        g->weaponControl->SetDefending(defending);
        Steps(15);
        GameObject* wall = GameObject::Create("obstacle");
        wall->SetLayer(Layers::Obstacle());
        wall->transform().SetPosition(g->transform().position() + Vector3(2.4f, 1, 0));
        wall->AddComponent<BoxCollider>()->SetSize(Vector3(1, 2, 6));
        Steps(50);  // the turning ring sweeps its pieces past the obstacle
        if (defending)
            EXPECT_EQ(g->weaponControl->GetWeaponCount(), 6);
        else
            EXPECT_LT(g->weaponControl->GetWeaponCount(), 6);
    }
}

}  // namespace
