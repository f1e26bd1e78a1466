// A body lying still keeps its children's shapes in the simulation as they
// were; any change to a child must still reach the simulation.
#include <functional>
#include <string>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

struct ChildChange {
    const char* name;
    std::function<void(GameObject& child, BoxCollider& box)> apply;
};

class BodyChildren : public PhysicsFixture, public ::testing::WithParamInterface<ChildChange> {};

// A ball comes to rest on a kinematic platform whose box sits on a child
// object; then one thing about that child changes so that the box is no
// longer under the ball, which must fall.
TEST_P(BodyChildren, AChangeToAChildOfABodyAtRestReachesTheSimulation) {
    GameObject* platform = Object("platform");
    Body(platform, true);
    GameObject* child = Object("slab", {0, 0, 0}, &platform->transform());
    BoxCollider* box = Box(child, {4, 0.2f, 4});
    GameObject* ball = Object("ball", {1.5f, 2, 0});  // off the slab's middle
    Rigidbody* rb = Body(ball, false);
    Sphere(ball, 0.5f);

    Steps(100);
    ASSERT_NEAR(rb->position().y, 0.6f, 0.1f) << "the ball rests on the slab";
    GetParam().apply(*child, *box);
    Steps(60);
    EXPECT_LT(rb->position().y, -1.0f);
}

INSTANTIATE_TEST_SUITE_P(Changes, BodyChildren,
                         ::testing::Values(ChildChange{"ChildMoved",
                                                       [](GameObject& c, BoxCollider&) {
                                                           c.transform().SetLocalPosition({10, 0, 0});
                                                       }},
                                           ChildChange{"ChildScaled",
                                                       [](GameObject& c, BoxCollider&) {
                                                           c.transform().SetLocalScale({0.01f, 1, 0.01f});
                                                       }},
                                           ChildChange{"ChildTurned",
                                                       [](GameObject& c, BoxCollider&) {
                                                           c.transform().SetLocalEulerAngles({0, 0, 90});
                                                       }},
                                           ChildChange{"BoxShrunk",
                                                       [](GameObject&, BoxCollider& b) {
                                                           b.SetSize({0.01f, 1, 0.01f});
                                                       }},
                                           ChildChange{"BoxCentreMoved",
                                                       [](GameObject&, BoxCollider& b) {
                                                           b.SetCenter({10, 0, 0});
                                                       }},
                                           ChildChange{"LayerThatMissesTheBall",
                                                       [](GameObject& c, BoxCollider&) {
                                                           PhysicsWorld::Current()->IgnoreLayerCollision(0,
                                                                                                         5);
                                                           c.SetLayer(5);
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
