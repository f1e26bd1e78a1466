// A body left to fall costs no write-back any more, while the simulation
// moves it, and everything around it, exactly as if it were still followed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/PhysicsScene.h"

namespace physics_test {
namespace {

struct Outcome {
    std::vector<Vector3> balls;
    Vector3 pieceVelocity{0};
    Vector3 pieceAt{0};
    Vector3 pieceAtLeave{0};
    size_t followedBefore = 0, followedAfter = 0;
    bool leftAfterRejoin = true;
};

// Balls bouncing on a floor and off each other; a spinning piece far to
// the side falls past the floor forever, left to fall after a few steps.
Outcome RunScene(bool leave) {
    Outcome out;
    World world;
    PhysicsWorld& physics = PhysicsWorld::Install(world);
    GameObject::Create("ground")->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    std::vector<GameObject*> balls;
    for (int i = 0; i < 8; ++i) {
        GameObject* b = GameObject::Create("ball" + std::to_string(i));
        b->transform().SetLocalPosition({0.3f * (i % 3), 1 + i * 0.7f, 0.2f * (i % 2)});
        b->AddComponent<Rigidbody>()->SetDrag(0.1f);
        b->AddComponent<SphereCollider>()->SetRadius(0.4f);
        balls.push_back(b);
    }
    GameObject* piece = GameObject::Create("piece");
    piece->transform().SetLocalPosition({40, -1, 0});
    Rigidbody* body = piece->AddComponent<Rigidbody>();
    body->SetDrag(0.2f);
    body->SetVelocity({3, -0.7f, 1});
    body->SetAngularVelocity({0, 360, 90});
    piece->AddComponent<BoxCollider>()->SetSize({0.3f, 0.2f, 1});

    for (int i = 0; i < 10; ++i) world.Tick(0.02f);
    out.followedBefore = physics.scene().stats.bodiesFollowed;
    out.pieceAtLeave = piece->transform().position();
    if (leave) body->LeaveToFall();
    for (int i = 0; i < 150; ++i) world.Tick(0.02f);
    out.followedAfter = physics.scene().stats.bodiesFollowed;
    for (GameObject* b : balls) out.balls.push_back(b->transform().position());
    out.pieceVelocity = body->velocity();
    out.pieceAt = piece->transform().position();
    // Out of the scene and back: a new body, followed as any other.
    body->SetEnabled(false);
    body->SetEnabled(true);
    out.leftAfterRejoin = body->isLeftToFall();
    return out;
}

TEST(LeftToFallTest, TheSimulationMovesEverythingAsBeforeWhileTheTransformStopsFollowing) {
    const Outcome followed = RunScene(false);
    const Outcome left = RunScene(true);
    // Bit for bit: the contacts of the others did not notice.
    EXPECT_EQ(left.balls, followed.balls);
    EXPECT_EQ(left.pieceVelocity, followed.pieceVelocity);
    EXPECT_LT(followed.pieceVelocity.y, -20.0f);

    EXPECT_LT(followed.pieceAt.y, followed.pieceAtLeave.y - 30.0f);
    EXPECT_EQ(left.pieceAt, left.pieceAtLeave);
    EXPECT_EQ(followed.followedAfter, followed.followedBefore);
    EXPECT_EQ(left.followedAfter, left.followedBefore - 1);
    EXPECT_FALSE(left.leftAfterRejoin);
}

}  // namespace
}  // namespace physics_test
