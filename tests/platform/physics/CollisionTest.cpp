#include <gmock/gmock.h>

#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"

namespace physics_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Collisions : public PhysicsFixture {
  protected:
    // A 10 x 1 x 10 floor whose top is at y = 0.5, and a ball above it.
    void SetUp() override {
        PhysicsFixture::SetUp();
        ground = Object("ground", {0, 0, 0});
        Box(ground, {10, 1, 10});
        groundLog = ground->AddComponent<ContactLog>();
        ball = Object("ball", {0, 2, 0});
        ballBody = Body(ball, false);
        Sphere(ball, 0.5f);
        ballLog = ball->AddComponent<ContactLog>();
    }
    GameObject *ground = nullptr, *ball = nullptr;
    Rigidbody* ballBody = nullptr;
    ContactLog *groundLog = nullptr, *ballLog = nullptr;
};

TEST_F(Collisions, FallingBallHitsOnceWithNormalsSeenFromEachSide) {
    Steps(60);
    EXPECT_THAT(Take(), ElementsAre("ground hit ball", "ball hit ground"));
    ASSERT_EQ(ballLog->hits.size(), 1u);
    const Collision& seenByBall = ballLog->hits[0];
    ASSERT_GE(seenByBall.contactCount(), 1);
    // From the other collider towards the receiver: up for the ball, down for the floor.
    EXPECT_NEAR(seenByBall.contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(seenByBall.contacts[0].point.y, 0.5f, 0.05f);
    EXPECT_EQ(seenByBall.gameObject, ground);
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_EQ(seenByBall.contacts[0].thisCollider, ball->GetComponent<SphereCollider>());
    ASSERT_EQ(groundLog->hits.size(), 1u);
    EXPECT_NEAR(groundLog->hits[0].contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(groundLog->hits[0].rigidbody, ballBody);
    // Resting on the floor: still in contact, no new enters.
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.05f);
    Steps(100);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(physics->lastStep().collisionPairs, 1u);
}

TEST_F(Collisions, IgnoredLayersPassThrough) {
    LayerMask::Define(22, "PhysTestGhost");
    ball->SetLayer(22);
    physics->IgnoreLayerCollision(22, 0);
    Steps(60);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_LT(ball->transform().position().y, -2.0f);
}

// The pair found before the layer changed must go away with the change.
TEST_F(Collisions, LayerChangedWhileRestingDropsThePair) {
    LayerMask::Define(22, "PhysTestGhost");
    physics->IgnoreLayerCollision(22, 0);
    Steps(60);
    Take();
    ball->SetLayer(22);
    Steps(40);
    EXPECT_LT(ball->transform().position().y, -0.5f);
}

TEST_F(Collisions, BallsMeetingHeadOnEachSeeTheOtherComingFromTheirSide) {
    ball->transform().SetPosition({-1, 3, 0});
    ballBody->SetUseGravity(false);
    ballBody->SetVelocity({5, 0, 0});
    GameObject* other = Object("other", {1, 3, 0});
    Rigidbody* otherBody = Body(other, false, false);
    otherBody->SetVelocity({-5, 0, 0});
    Sphere(other, 0.5f);
    auto* otherLog = other->AddComponent<ContactLog>();
    Steps(20);
    EXPECT_THAT(Take(), ElementsAre("ball hit other", "other hit ball"));
    EXPECT_LT(ballLog->hits[0].contacts[0].normal.x, -0.99f);  // the other ball is to the right
    EXPECT_GT(otherLog->hits[0].contacts[0].normal.x, 0.99f);
    EXPECT_LT(ballBody->velocity().x, 0.0f);  // bounced back or at least stopped pushing
}

TEST_F(Collisions, KinematicSweepPushesADynamicBody) {
    ballBody->SetUseGravity(false);
    GameObject* paddle = Object("paddle", {-2, 2, 0});
    Rigidbody* paddleBody = Body(paddle, true);
    Box(paddle, {1, 1, 1});
    paddle->AddComponent<ContactLog>();
    for (int i = 1; i <= 30; ++i) {
        paddleBody->MovePosition({-2 + 0.1f * i, 2, 0});
        Steps(1);
    }
    EXPECT_NEAR(paddle->transform().position().x, 1.0f, 1e-4f);
    EXPECT_GT(ball->transform().position().x, 1.0f);  // pushed ahead of the paddle
    auto log = Take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "ball hit paddle"), 1);
    // A kinematic body against the static floor reports nothing.
    EXPECT_EQ(std::count(log.begin(), log.end(), "paddle hit ground"), 0);
}

// A weapon piece knocked loose: a kinematic trigger turns into a solid dynamic body.
TEST_F(Collisions, KinematicTriggerTurnedDynamicFallsAndLands) {
    GameObject* piece = Object("piece", {3, 3, 0});
    Rigidbody* body = Body(piece, true);
    GameObject* model = Object("model", {0, 0, 0}, &piece->transform());
    BoxCollider* box = Box(model, {0.2f, 0.2f, 1}, true);
    piece->AddComponent<ContactLog>();
    Steps(5);
    EXPECT_NEAR(piece->transform().position().y, 3.0f, 1e-6f);
    body->SetIsKinematic(false);
    box->SetIsTrigger(false);
    body->SetVelocity({0, -0.7f, 0});
    Steps(80);
    auto log = Take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "piece hit ground"), 1);
    EXPECT_NEAR(piece->transform().position().y, 0.6f, 0.05f);
    EXPECT_EQ(box->attachedRigidbody(), body);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// A collision callback that destroys the other side: the other side hears nothing.
TEST_F(Collisions, DestroyingTheOtherSideInsideACollisionCallback) {
    struct Smash : Component {
        void OnCollisionEnter(const Collision& c) override { World::Get().Destroy(c.gameObject); }
    };
    ground->AddComponent<Smash>();
    Steps(60);
    EXPECT_THAT(Take(), ElementsAre("ground hit ball"));
    EXPECT_THAT(Physics::OverlapSphere({0, 1.2f, 0}, 0.3f), ElementsAre());  // the ball is gone
}

}  // namespace
}  // namespace physics_test
