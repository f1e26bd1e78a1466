#include <gmock/gmock.h>

#include "PhysicsFixture.h"
#include "platform/core/Layers.h"
#include "platform/physics/TriggerGroup.h"

namespace physics_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TriggerEvents : public PhysicsFixture {};

TEST_F(TriggerEvents, KinematicTriggersEnterOnceThenStayEveryStep) {
    KinematicTrigger("a", {0, 0, 0});
    KinematicTrigger("b", {0.5f, 0, 0});
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("a enter b", "b enter a"));
    Steps(2);
    EXPECT_THAT(Take(), ElementsAre("a stay b", "b stay a", "a stay b", "b stay a"));
    EXPECT_EQ(physics->lastStep().triggerPairs, 1u);
}

// One side listening is enough for the stays to go out (to that side).
TEST_F(TriggerEvents, StaysReachTheSideThatListens) {
    GameObject* quiet = Object("quiet", {0, 0, 0});
    Body(quiet, true);
    Box(quiet, Vector3(1), true);
    KinematicTrigger("loud", {0.5f, 0, 0});
    Steps(3);
    EXPECT_THAT(Take(), ElementsAre("loud enter quiet", "loud stay quiet", "loud stay quiet"));
    quiet->AddComponent<ContactLog>();  // joins from the next step on
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("quiet stay loud", "loud stay quiet"));
}

TEST_F(TriggerEvents, LeavingAndComingBackIsANewEnter) {
    GameObject* a = KinematicTrigger("a", {0, 0, 0});
    KinematicTrigger("b", {0.5f, 0, 0});
    Steps(1);
    Take();
    a->transform().SetPosition({5, 0, 0});
    Steps(2);
    EXPECT_THAT(Take(), IsEmpty());
    a->transform().SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("a enter b", "b enter a"));
}

// Unity's rule: a trigger pair needs a body on at least one side, and the
// colliders of one body never report each other.
TEST_F(TriggerEvents, WhichPairsReport) {
    GameObject* kinematic = KinematicTrigger("kinematic", {0, 0, 0});
    GameObject* item = Object("item", {0.2f, 0, 0});  // static trigger
    Box(item, Vector3(1), true);
    item->AddComponent<ContactLog>();
    GameObject* wall = Object("wall", {-0.2f, 0, 0});  // static solid
    Box(wall);
    wall->AddComponent<ContactLog>();
    GameObject* part =
        Object("part", {0, 0.2f, 0}, &kinematic->transform());  // another collider of the same body
    Box(part, Vector3(1), true);
    part->AddComponent<ContactLog>();
    Steps(1);
    // No pair of the static item with the static wall, none of the body with its own part;
    // the part's callbacks also reach the object of its body.
    EXPECT_THAT(Take(), ElementsAre("kinematic enter item", "item enter kinematic", "kinematic enter wall",
                                    "wall enter kinematic", "item enter part", "part enter item",
                                    "kinematic enter item", "wall enter part", "part enter wall",
                                    "kinematic enter wall"));
}

TEST_F(TriggerEvents, KinematicTriggerAgainstFallingDynamicBody) {
    GameObject* piece = KinematicTrigger("piece", {0, 0, 0});
    (void)piece;
    GameObject* ball = Object("ball", {0, 3, 0});
    Body(ball, false);
    Sphere(ball, 0.5f);
    ball->AddComponent<ContactLog>();
    int enterStep = -1;
    for (int step = 0; step < 60 && enterStep < 0; ++step) {
        Steps(1);
        for (auto& e : Take())
            if (e == "ball enter piece") enterStep = step;
    }
    // Falling 2 m under gravity takes about 0.64 s, 32 steps.
    EXPECT_NEAR(enterStep, 30, 4);
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("piece stay ball", "ball stay piece"));
}

TEST_F(TriggerEvents, LayerMatrixFiltersPairs) {
    LayerMask::Define(20, "PhysTestA");
    LayerMask::Define(21, "PhysTestB");
    GameObject* a = KinematicTrigger("a", {0, 0, 0});
    GameObject* b = KinematicTrigger("b", {0.5f, 0, 0});
    a->SetLayer(20);
    b->SetLayer(21);
    physics->IgnoreLayerCollision(20, 21);
    EXPECT_TRUE(physics->GetIgnoreLayerCollision(21, 20));
    Steps(2);
    EXPECT_THAT(Take(), IsEmpty());
    physics->IgnoreLayerCollision(20, 21, false);
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("a enter b", "b enter a"));
}

TEST_F(TriggerEvents, GoesToComponentsOfTheBodyObjectEvenWhenDisabled) {
    // A weapon piece: body and logic on the node, the trigger on a child model.
    GameObject* piece = Object("piece", {0, 0, 0});
    Body(piece, true);
    auto* logic = piece->AddComponent<ContactLog>();
    logic->SetEnabled(false);
    GameObject* model = Object("model", {0, 0, 0}, &piece->transform());
    Box(model, Vector3(1), true);
    model->AddComponent<ContactLog>();
    KinematicTrigger("other", {0.5f, 0, 0});
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("model enter other", "piece enter other", "other enter model"));
}

TEST_F(TriggerEvents, GroupMembersIgnoreEachOtherButNotOutsiders) {
    GameObject* ring = Object("ring");
    ring->AddComponent<TriggerGroup>();
    KinematicTrigger("p1", {0, 0, 0}, &ring->transform());
    KinematicTrigger("p2", {0.3f, 0, 0}, &ring->transform());
    KinematicTrigger("loose", {-0.8f, 0, 0});
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("p1 enter loose", "loose enter p1"));
}

// Destroying an object inside a callback: its later callbacks of the step are
// skipped at once, and it never hears from the physics again.
TEST_F(TriggerEvents, DestroyInsideCallbackIsSafe) {
    struct Destroyer : Component {
        void OnTriggerEnter(Collider& other) override { World::Get().Destroy(&other.gameObject()); }
    };
    GameObject* a = KinematicTrigger("a", {0, 0, 0});
    a->AddComponent<Destroyer>();
    KinematicTrigger("b", {0.5f, 0, 0});
    KinematicTrigger("c", {-0.5f, 0, 0});
    Steps(1);
    // a destroys b in its first callback: b hears nothing, a's pair with c goes on.
    EXPECT_THAT(Take(), ElementsAre("a enter b", "a enter c"));
    Steps(2);
    EXPECT_THAT(Take(), IsEmpty());  // c was destroyed by a in the first step as well
}

TEST_F(TriggerEvents, DisabledColliderLeavesAtOnceAndReentersWhenEnabled) {
    struct DisableOther : Component {
        void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
    };
    GameObject* a = KinematicTrigger("a", {0, 0, 0});
    a->AddComponent<DisableOther>();
    GameObject* b = KinematicTrigger("b", {0.5f, 0, 0});
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("a enter b"));
    Steps(1);
    EXPECT_THAT(Take(), IsEmpty());
    b->GetComponent<BoxCollider>()->SetEnabled(true);
    a->GetComponent<DisableOther>()->SetEnabled(false);  // its callback still runs: contacts ignore enabled
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("a enter b"));
}

TEST_F(TriggerEvents, InactiveObjectsGetNoCallbacks) {
    GameObject* a = KinematicTrigger("a", {0, 0, 0});
    KinematicTrigger("b", {0.5f, 0, 0});
    a->SetActive(false);
    Steps(1);
    EXPECT_THAT(Take(), IsEmpty());
    a->SetActive(true);
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("a enter b", "b enter a"));
}

TEST_F(TriggerEvents, ChildOfMovingParentFollowsItsWorldPose) {
    GameObject* ring = Object("ring", {10, 0, 0});
    ring->transform().SetLocalScale(Vector3(2));
    KinematicTrigger("piece", {1, 0, 0}, &ring->transform());  // world x = 12, size 2
    KinematicTrigger("target", {13.4f, 0, 0});                 // reaches down to 12.9
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("piece enter target", "target enter piece"));
    ring->transform().SetLocalRotation(math::Euler(0, 180, 0));  // piece swings to x = 8
    Steps(1);
    EXPECT_THAT(Take(), IsEmpty());
}

// Waves of colliders that come and go, as in match after match in one world:
// the slots kept for creation orders follow the colliders still here instead
// of every collider ever made, and pairs keep being found once old slots go
// (resting triggers included, whose grid still names orders that left).
TEST_F(TriggerEvents, CollidersThatComeAndGoLeaveNoSlotsBehind) {
    constexpr int kWaves = 24, kPerWave = 300;
    size_t mostSlots = 0;
    for (int wave = 0; wave < kWaves; ++wave) {
        std::vector<GameObject*> made;
        for (int i = 0; i < kPerWave; ++i) {
            const Vector3 at(3.0f * i, 0, 3.0f * wave);
            if (i % 2) {
                made.push_back(Object("still", at));
                Box(made.back(), Vector3(1), true);
            } else {
                made.push_back(KinematicTrigger("moving", at));
            }
        }
        made.push_back(KinematicTrigger("a", {0, 5, 0}));
        made.push_back(KinematicTrigger("b", {0.5f, 5, 0}));
        Steps(2);
        EXPECT_THAT(Take(), ElementsAre("a enter b", "b enter a", "a stay b", "b stay a")) << "wave " << wave;
        mostSlots = std::max(mostSlots, physics->lastStep().orderSlots);
        for (GameObject* o : made) World::Get().Destroy(o);
        Steps(1);
        EXPECT_THAT(Take(), IsEmpty()) << "wave " << wave;
    }
    EXPECT_LT(mostSlots, size_t{4} * kPerWave);
}

}  // namespace
}  // namespace physics_test
