/*
 * Checks sphere overlaps and raycasts against small scenes that each test builds through the
 * fixture. No physics step is run, so colliders have to be visible to queries as soon as they are
 * made, and gone as soon as they are destroyed or inactive. Triggers are placed in the way
 * throughout and must not be reported.
 */
#include <gmock/gmock.h>

#include "PhysicsFixture.h"
#include "platform/core/Layers.h"
#include "platform/physics/Physics.h"

namespace physics_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Queries : public PhysicsFixture {};

TEST_F(Queries, OverlapSphereFindsSolidsOfTheMaskInCreationOrder) {
    LayerMask::Define(23, "PhysTestTops");
    const unsigned topsMask = 1u << 23;
    // Made first and on the right layer, so only its distance keeps it out of the result.
    GameObject* far = Object("far", {3, 0, 0});
    Box(far)->gameObject().SetLayer(23);
    GameObject* top1 = Object("top1", {1.2f, 0, 0});  // reaches to 0.7
    Body(top1, false, false);
    Sphere(top1, 0.5f);
    top1->SetLayer(23);
    GameObject* trigger = Object("trigger", {0, 0, 0});
    Box(trigger, Vector3(1), true);
    trigger->SetLayer(23);
    GameObject* other = Object("otherLayer", {0, 0, 0});
    Box(other);
    GameObject* top2 = Object("top2", {0, 0, -0.5f});
    Box(top2);
    top2->SetLayer(23);

    auto found = Physics::OverlapSphere(Vector3(0), 1.0f, topsMask);
    std::vector<std::string> names;
    for (Collider* c : found) names.push_back(c->gameObject().name());
    EXPECT_THAT(names, ElementsAre("top1", "top2"));
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0), 1.0f).size(), 3u);  // every layer, still no trigger

    World::Get().Destroy(top1);  // gone from queries at once, not at the end of the frame
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0), 1.0f, topsMask).size(), 1u);
    top2->SetActive(false);
    EXPECT_THAT(Physics::OverlapSphere(Vector3(0), 1.0f, topsMask), IsEmpty());
}

TEST_F(Queries, RaycastHitsTheNearestSolidFace) {
    GameObject* ground = Object("ground");
    Box(ground, {10, 1, 10});
    GameObject* trigger = Object("trigger", {0, 2, 0});
    // Lies across the ray above the ground, so a query that counted triggers would stop here
    // first.
    Box(trigger, Vector3(1), true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, ground->GetComponent<BoxCollider>());
    // The ground is 1 high and centred on 0, so its top is at 0.5: 5 - 0.5 = 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-6f);
    // A limit of 4 ends the ray at y = 1, short of that face.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 4.0f));
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 1, 0}, hit));
}

}  // namespace
}  // namespace physics_test
