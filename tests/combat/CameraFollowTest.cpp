// The camera rig: following the player's top and zooming with its ring.
#include <gtest/gtest.h>

#include "combat/CameraFollow.h"
#include "combat/CombatFixture.h"

namespace {

class CameraFollowTest : public CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        GameObject* rig = GameObject::Create("cameraRig");
        rig->transform().SetPosition(Vector3(0, 7, 0));
        cameraRig = rig->AddComponent<CameraFollow>();
        player = SpawnGyro(Vector3(3, 0, 4));
    }
    // Steps until the zoom settles.
    void Settle() {
        // If no zoom is under way the condition already holds, so a change must have reached the
        // rig before this is called. The wait is bounded at 200 frames of 0.02 s, or 4 s.
        world->RunUntil([&] { return !cameraRig->IsChangingSize(); }, 200, 0.02f);
    }

    CameraFollow* cameraRig = nullptr;
    Gyro* player = nullptr;
};

TEST_F(CameraFollowTest, PublishesItselfWhileItLives) {
    EXPECT_EQ(CameraFollow::instance, cameraRig);
    // The static pointer must be cleared with the object, or later code would reach a destroyed
    // rig through it.
    Destroy(&cameraRig->gameObject());
    Frames(1);
    EXPECT_EQ(CameraFollow::instance, nullptr);
}

TEST_F(CameraFollowTest, LetsGoOfItselfWhenTheWorldEnds) {
    // No frame runs here, so the rig has to let go during teardown. The fixture's cameraRig and
    // player pointers dangle from this point on and must not be used.
    world.reset();
    EXPECT_EQ(CameraFollow::instance, nullptr);
}

TEST_F(CameraFollowTest, SetTargetJumpsToTheTopAndAimsTheZoomAtTheRing) {
    cameraRig->SetTarget(player);
    // The jump takes the top's height as well: the rig drops from 7 to 0.
    EXPECT_NEAR(glm::length(cameraRig->transform().position() - player->transform().position()), 0, 1e-4f);
    // Two pieces, defending: no radius progress yet.
    EXPECT_FLOAT_EQ(cameraRig->TargetSize(), 10.0f);
}

TEST_F(CameraFollowTest, FollowsWithoutLagAtItsOwnHeightAheadOfTheTop) {
    cameraRig->forwardThreshold = 2;
    cameraRig->SetTarget(player);
    // SetTarget has just put the rig at the top's height. Following keeps whatever height the rig
    // has, so it is lifted back to 7 to make that visible.
    cameraRig->transform().SetPosition(Vector3(0, 7, 0));
    player->rigidbody()->SetPosition(Vector3(-5, 0, 9));
    Steps(1);
    // Read after the step, since the position must match where physics left the top, not where it
    // was placed.
    const Vector3 at = player->transform().position();
    const Vector3 rig = cameraRig->transform().position();
    const Vector3 ahead = player->transform().forward() * 2.0f;
    EXPECT_NEAR(rig.x, at.x + ahead.x, 1e-4f);
    EXPECT_NEAR(rig.z, at.z + ahead.z, 1e-4f);
    EXPECT_NEAR(rig.y, 7 + ahead.y, 1e-4f);
}

TEST_F(CameraFollowTest, ZoomTargetFollowsStanceAndRadius) {
    const struct {
        bool defending;
        float progress;
        float size;
    } cases[] = {{true, 0, 10}, {false, 0, 15}, {true, 1.394f, 12.788f}, {false, 0.5f, 16}};
    for (const auto& c : cases) {
        cameraRig->SetDefendView(c.defending, 3, c.progress);
        EXPECT_NEAR(cameraRig->TargetSize(), c.size, 1e-3f);
        EXPECT_TRUE(cameraRig->IsChangingSize());
    }
}

TEST_F(CameraFollowTest, EasesToTheNewSizeAndSnapsWhenClose) {
    cameraRig->SetTarget(player);
    player->weaponControl->SetDefending(false);
    // The rig needs a frame to take up the new stance before its target size is read.
    Frames(1);
    EXPECT_FLOAT_EQ(cameraRig->TargetSize(), 15.0f);
    Steps(2);
    const float early = cameraRig->OrthographicSize();
    EXPECT_GT(early, 10.0f);
    EXPECT_LT(early, 15.0f);
    Settle();
    // Exact equality holds only because of the final snap; easing alone would just come close.
    EXPECT_FLOAT_EQ(cameraRig->OrthographicSize(), 15.0f);
    // A critically damped 0.2 s ease reaches within 0.1 in well under a second.
    EXPECT_FALSE(cameraRig->IsChangingSize());
}

TEST_F(CameraFollowTest, PickingUpAPieceWhileAttackingRetargetsTheZoom) {
    cameraRig->SetTarget(player);
    player->weaponControl->SetDefending(false);
    GrowRing(player->weaponControl, 18);  // 20 pieces
    Settle();
    EXPECT_NEAR(cameraRig->TargetSize(), 15 + 2 * player->weaponControl->GetRadiusProgress(), 1e-4f);
    EXPECT_NEAR(cameraRig->OrthographicSize(), cameraRig->TargetSize(), 1e-4f);
    // Keeps the test meaningful: with no progress the expected size would be 15, which the stance
    // change alone gives.
    EXPECT_GT(player->weaponControl->GetRadiusProgress(), 0.19f);
}

TEST_F(CameraFollowTest, AReviveMovesTheRigAtOnceAndResetsTheZoomForTwoPieces) {
    cameraRig->SetTarget(player);
    GrowRing(player->weaponControl, 28);
    player->Die();
    Transform* spawn = &GameObject::Create("spawn")->transform();
    spawn->SetPosition(Vector3(-12, 0, -8));
    player->Resurrect(spawn);
    // No frame runs between the revival and the checks, so the rig must jump within this call. The
    // target falls back to 10 because the 30-piece ring is gone.
    cameraRig->SetTarget(player);
    EXPECT_NEAR(glm::length(cameraRig->transform().position() - spawn->position()), 0, 1e-4f);
    EXPECT_FLOAT_EQ(cameraRig->TargetSize(), 10.0f);
}

TEST_F(CameraFollowTest, KeepsWatchingADeadTopWhereItFell) {
    cameraRig->SetTarget(player);
    const Vector3 at = player->transform().position();
    player->Die();
    Steps(5);
    EXPECT_NEAR(cameraRig->transform().position().x, at.x, 1e-3f);
    EXPECT_NEAR(cameraRig->transform().position().z, at.z, 1e-3f);
}

}  // namespace
