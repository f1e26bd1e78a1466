/*
 * Follows a mine through its life: it appears disarmed, arms, locks on to a top that is not its
 * owner, chases it, and ends by contact, by the quarry's death or by running out of time. The
 * helpers lead to these phases in order, since a mine must be armed before it can lock on. Tests
 * see the end through a Ref that turns false, and tell a blast from a silent expiry by counting
 * explosion visuals. Steps are 0.02 seconds long, so 50 of them make one second.
 */
#include <gtest/gtest.h>

#include "effects/EffectsFixture.h"

namespace {

class MineTest : public EffectsFixture {
  protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        owner = SpawnBareGyro(Vector3(0, 0, 0));
    }

    Mine* LayMine(const Vector3& at) {
        GameObject* o = Instantiate(EffectTemplates::MINE, at, Quaternion(1, 0, 0, 0));
        Mine* mine = o->GetComponent<Mine>();
        // Set before the first step, so the mine never runs without an owner.
        mine->owner = owner;
        return mine;
    }

    // Past the appear tween, so the mine is armed.
    void UntilArmed() { Steps(14); }

    // Locks a mine at the origin on a top just inside its range and lets the chase begin.
    Gyro* LockOnNewTop(Mine* mine) {
        // Expects an armed mine at the origin that has no target yet; otherwise the check after
        // the next step fails.
        Gyro* quarry = SpawnBareGyro(Vector3(2.3f, 0, 0));
        Steps(1);
        EXPECT_EQ(mine->TargetGyro(), quarry);
        // Covers the pause after locking on, in which the trigger is off, so callers get a mine
        // that is already moving and can be set off by touch.
        Steps(6);
        return quarry;
    }

    Gyro* owner = nullptr;
};

TEST_F(MineTest, AppearsDisarmedAndArmsAtItsDetectionRadius) {
    Mine* mine = LayMine(Vector3(3, 0, 0));
    Steps(1);
    EXPECT_FALSE(mine->explodeTrigger->enabled());
    EXPECT_NEAR(mine->transform().position().y, Mine::GROUND_HEIGHT, 1e-5f);
    EXPECT_LT(mine->transform().localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(mine->BarMaxValue(), mine->lifeTime);
    UntilArmed();
    EXPECT_TRUE(mine->explodeTrigger->enabled());
    EXPECT_FLOAT_EQ(mine->explodeTrigger->radius(), mine->detectionRadius);
    EXPECT_NEAR(mine->transform().localScale().x, 1, 1e-4f);
    EXPECT_FALSE(mine->IsChasing());
}

TEST_F(MineTest, ABotsMineShowsTheDangerLook) {
    Mine* mine = LayMine(Vector3(3, 0, 0));
    Steps(1);
    EXPECT_EQ(mine->FillColor(), mine->dangerColor);
    EXPECT_TRUE(mine->dangerRange->activeSelf());
    EXPECT_FALSE(mine->safeRange->activeSelf());
}

TEST_F(MineTest, TheOwnerNeverLocksItOnOrSetsItOff) {
    Mine* mine = LayMine(Vector3(0, 0, 0));
    UntilArmed();
    // The owner was spawned at the origin too, so it sits right on the armed mine for a whole
    // second.
    Steps(50);
    EXPECT_FALSE(mine->IsChasing());
    EXPECT_FALSE(mine->HasExploded());
}

TEST_F(MineTest, LocksOnToAnotherTopAndChasesWithAFreshLife) {
    Mine* mine = LayMine(Vector3(0, 0, 0));
    UntilArmed();
    Steps(100);  // two seconds of its life gone
    Gyro* quarry = SpawnBareGyro(Vector3(2.3f, 0, 0));
    Steps(1);
    ASSERT_EQ(mine->TargetGyro(), quarry);
    EXPECT_TRUE(mine->IsChasing());
    EXPECT_FALSE(mine->explodeTrigger->enabled()) << "off while it locks on";
    // The radius shrinks while the trigger is still off. Once it is back on, the mine needs a
    // touch and no longer reacts to a top that is merely in range.
    EXPECT_FLOAT_EQ(mine->explodeTrigger->radius(), mine->collisionRadius);
    EXPECT_TRUE(mine->rangeSprite->activeSelf());

    Steps(6);
    EXPECT_TRUE(mine->explodeTrigger->enabled());
    EXPECT_FALSE(mine->rangeSprite->activeSelf());
    // About 2.4 seconds have passed since the mine was laid, so this holds only if its life
    // started over with the chase.
    EXPECT_GT(mine->RemainTime(), mine->lifeTime - 0.1f);
    EXPECT_GT(mine->transform().position().x, 0.1f) << "it moves towards its quarry";
    EXPECT_NEAR(mine->transform().position().y, Mine::GROUND_HEIGHT, 1e-5f);
}

TEST_F(MineTest, ALateLockOnStillLivesAFullLifeFromTheChase) {
    Ref<Mine> mine = LayMine(Vector3(0, 0, 0));
    Gyro* quarry = SpawnBareGyro(Vector3(40, 0, 0));
    // Close to the end of the first life, which AnUntouchedMineExpiresSilently places between 9.9
    // and 10.5 seconds.
    Steps(450);  // nine seconds
    Teleport(quarry, Vector3(2.3f, 0, 0));
    Steps(2);
    ASSERT_TRUE(mine->IsChasing());
    Teleport(quarry, Vector3(60, 0, 0));  // out of reach for a whole life
    // Six more seconds bring the mine to about 15, well past its first life. The 260 steps that
    // follow make 11.2 seconds of chase, enough to use up the second.
    Steps(300);
    ASSERT_TRUE(mine) << "alive well past its first life";
    Steps(260);
    EXPECT_FALSE(mine) << "the chase life has run out";
    EXPECT_EQ(CountObjectsNamed(EffectTemplates::MINE_EXPLODE_VFX), 0) << "expiry is silent";
}

TEST_F(MineTest, AnUntouchedMineExpiresSilently) {
    Ref<Mine> mine = LayMine(Vector3(5, 0, 0));
    Steps(495);
    EXPECT_TRUE(mine);
    Steps(30);
    EXPECT_FALSE(mine);
    EXPECT_EQ(CountObjectsNamed(EffectTemplates::MINE_EXPLODE_VFX), 0);
}

TEST_F(MineTest, TouchingTheQuarryBlowsItAwayAndCreditsTheOwner) {
    // Puts the owner beside the line between mine and quarry, close to the coming blast, so that
    // staying unpushed means something.
    Teleport(owner, Vector3(1.3f, 0, 1.0f));
    Ref<Mine> mine = LayMine(Vector3(0, 0, 0));
    UntilArmed();
    Gyro* quarry = LockOnNewTop(mine.Get());
    // Allows up to two seconds of chase. The mine counts as gone once its Ref turns false.
    ASSERT_TRUE(world->RunUntil([&] { return !mine; }, 100, 0.02f));
    EXPECT_EQ(CountObjectsNamed(EffectTemplates::MINE_EXPLODE_VFX), 1);
    Steps(1);
    EXPECT_GT(quarry->rigidbody()->velocity().x, 5) << "pushed away from the blast";
    EXPECT_TRUE(quarry->IsBouncing());
    EXPECT_EQ(quarry->HitMeEnemy(), owner);
    EXPECT_LT(math::Magnitude(owner->rigidbody()->velocity()), 0.5f) << "the owner is never pushed";
    EXPECT_EQ(owner->HitMeEnemy(), nullptr);
}

TEST_F(MineTest, AnyOtherTopSetsItOffAndEveryOtherTopNearbyIsPushed) {
    Ref<Mine> mine = LayMine(Vector3(0, 0, 0));
    UntilArmed();
    LockOnNewTop(mine.Get());
    Gyro* bystander = SpawnBareGyro(Vector3(0, 0, -20));
    Gyro* shielded = SpawnBareGyro(Vector3(0, 0, -30));
    shielded->SetInvincible(true);
    ASSERT_TRUE(mine);
    // Read after the lock-on because the mine has left the origin by then, and the tops have to be
    // placed around where it is now.
    Vector3 at = mine->transform().position();
    Teleport(bystander, Vector3(at.x - 0.3f, 0, at.z));
    // Offset along z only, so the push on this top shows in its z speed, apart from the
    // bystander's push along x.
    Teleport(shielded, Vector3(at.x, 0, at.z + 1.2f));
    Steps(2);
    EXPECT_FALSE(mine);
    EXPECT_EQ(CountObjectsNamed(EffectTemplates::MINE_EXPLODE_VFX), 1);
    EXPECT_LT(bystander->rigidbody()->velocity().x, -5);
    EXPECT_EQ(bystander->HitMeEnemy(), owner);
    EXPECT_GT(shielded->rigidbody()->velocity().z, 5) << "invincible tops are pushed too";
    EXPECT_EQ(shielded->HitMeEnemy(), nullptr) << "but nobody is credited for them";
}

TEST_F(MineTest, ATopWithTwoBodyCollidersInTheBlastIsPushedOnlyOnce) {
    Ref<Mine> mine = LayMine(Vector3(0, 0, 0));
    UntilArmed();
    LockOnNewTop(mine.Get());
    Gyro* plain = SpawnBareGyro(Vector3(0, 0, -20));
    Gyro* doubled = SpawnBareGyro(Vector3(0, 0, -30));
    // A second body part, found by the blast as a collider of the same top.
    GameObject* part = GameObject::Create("ExtraBody", &doubled->transform());
    // The layer and the GyroCollider link are what make the blast count this part as a body
    // collider of the same top.
    part->SetLayer(Layers::Gyro());
    part->AddComponent<SphereCollider>()->SetRadius(0.3f);
    part->AddComponent<GyroCollider>()->gyro = doubled;
    ASSERT_TRUE(mine);
    Vector3 at = mine->transform().position();
    // The tops stand 0.3 to either side of the mine, so one blast should push both equally hard.
    // The plain one is the yardstick: a second push would roughly double the other's speed, far
    // outside the tolerance of a quarter.
    Teleport(plain, Vector3(at.x, 0, at.z - 0.3f));
    Teleport(doubled, Vector3(at.x, 0, at.z + 0.3f));
    Steps(2);
    ASSERT_FALSE(mine);
    const float plainSpeed = -plain->rigidbody()->velocity().z;
    const float doubledSpeed = doubled->rigidbody()->velocity().z;
    EXPECT_GT(plainSpeed, 5);
    EXPECT_NEAR(doubledSpeed, plainSpeed, 0.25f * plainSpeed) << "pushed once, not once per collider";
}

TEST_F(MineTest, TheQuarrysDeathSetsItOffWhereItIs) {
    Ref<Mine> mine = LayMine(Vector3(0, 0, 0));
    UntilArmed();
    Gyro* quarry = LockOnNewTop(mine.Get());
    quarry->Die();
    // No top touches the mine here; the death of its target alone must set it off.
    Steps(1);
    EXPECT_FALSE(mine);
    EXPECT_EQ(CountObjectsNamed(EffectTemplates::MINE_EXPLODE_VFX), 1);
}

TEST_F(MineTest, AFallAfterTheBlastCountsAsTheOwnersMineKill) {
    Ref<Mine> mine = LayMine(Vector3(0, 0, 0));
    UntilArmed();
    Gyro* quarry = LockOnNewTop(mine.Get());
    ASSERT_TRUE(world->RunUntil([&] { return !mine; }, 100, 0.02f));
    Gyro* laterHitter = SpawnBareGyro(Vector3(0, 0, 30));
    Gyro* other = SpawnBareGyro(Vector3(0, 0, -30));
    ASSERT_EQ(quarry->HitMeEnemy(), owner);

    // The quarry dies without a killer being named, so the kill goes to the last one who hit it,
    // the mine's owner, and also counts as a mine kill.
    quarry->Die();
    EXPECT_EQ(owner->KillCount(), 1);
    EXPECT_EQ(items->MineKills(), 1);

    // A blast victim later killed by someone else is that one's kill, not the mine's.
    items->RecordMineHit(other, owner);
    // Makes the owner the last to have hit this top, just as a real blast would. The weapon kill
    // that follows names another killer and must win over the recorded mine hit.
    other->BeginStunned(0, owner);
    other->WeaponKill(laterHitter);
    EXPECT_EQ(items->MineKills(), 1);
}

TEST_F(MineTest, TwoTopsTouchingInOneStepExplodeItOnce) {
    // Moves the owner off the origin, away from the mine and the two tops.
    Teleport(owner, Vector3(-10, 0, 0));
    Ref<Mine> mine = LayMine(Vector3(0, 0, 0));
    UntilArmed();
    LockOnNewTop(mine.Get());
    Gyro* a = SpawnBareGyro(Vector3(0, 0, -20));
    Gyro* b = SpawnBareGyro(Vector3(0, 0, -30));
    Vector3 at = mine->transform().position();
    // Apart from each other, so only the blast pushes them.
    Teleport(a, Vector3(at.x - 0.6f, 0, at.z));
    // The tops end up 1.2 apart with the mine midway, so a single blast should give them equal and
    // opposite speeds along x.
    Teleport(b, Vector3(at.x + 0.6f, 0, at.z));
    Steps(2);
    EXPECT_FALSE(mine);
    EXPECT_EQ(CountObjectsNamed(EffectTemplates::MINE_EXPLODE_VFX), 1);
    EXPECT_LT(a->rigidbody()->velocity().x, -5);
    EXPECT_NEAR(a->rigidbody()->velocity().x, -b->rigidbody()->velocity().x, 1.0f)
        << "each top pushed by one blast only";
}

}  // namespace

namespace {

// The engine may hand over several contacts of one step before the mine is gone.
TEST_F(MineTest, ContactsDeliveredTogetherStillExplodeItOnce) {
    Ref<Mine> mine = LayMine(Vector3(0, 0, 0));
    UntilArmed();
    LockOnNewTop(mine.Get());
    Gyro* a = SpawnBareGyro(Vector3(0, 0, -20));
    Gyro* b = SpawnBareGyro(Vector3(0, 0, -30));
    Mine* raw = mine.Get();  // still allocated until the end of the frame
    // Both tops are still 20 or more units away, so these two calls are their only contacts. The
    // second arrives after the mine has exploded but before it is gone, and must not cause another
    // blast.
    raw->OnTriggerEnter(BodyOf(a));
    raw->OnTriggerEnter(BodyOf(b));
    Steps(1);
    EXPECT_FALSE(mine);
    EXPECT_EQ(CountObjectsNamed(EffectTemplates::MINE_EXPLODE_VFX), 1);
}

}  // namespace
