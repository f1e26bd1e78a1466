/*
 * Checks how rigid bodies move in fixed steps of 0.02 s and which body a collider belongs to. The
 * motion tests set up one or two bodies, run a counted number of steps and compare speed, position
 * or rotation with values worked out by hand. The attachment tests change the hierarchy or remove
 * a body, then look at the collider's body and at the trigger events logged in the next step.
 * Parameterized suites cover drag, force modes and the ways a body can go.
 */
#include <gmock/gmock.h>

#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"
#include "support/CaseName.h"

namespace physics_test {
namespace {

class Bodies : public PhysicsFixture {
  protected:
    // A free body far from anything, without gravity unless asked.
    Rigidbody* Free(float mass = 1, bool gravity = false) {
        GameObject* o = Object("free", {0, 10, 0});
        Sphere(o, 0.5f);
        Rigidbody* rb = Body(o, false, gravity);
        rb->SetMass(mass);
        return rb;
    }
};

struct DragCase {
    float drag;
    float expectedSpeed;  // after one 0.02 s step from 10
};

class Drag : public Bodies, public ::testing::WithParamInterface<DragCase> {};

// Speed is multiplied by 1 - drag * 0.02: a drag of 0.6 gives 10 * 0.988 = 9.88, and 5 gives 10 *
// 0.9 = 9. A drag of 100 would give a factor of -1, which has to be held at 0.
TEST_P(Drag, ScalesVelocityByOneMinusDragTimesStep) {
    Rigidbody* rb = Free();
    rb->SetDrag(GetParam().drag);
    rb->SetVelocity({10, 0, 0});
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, GetParam().expectedSpeed, 1e-4f);
    // The body moves by the speed left after drag, not the speed it began the step with: 9.88 *
    // 0.02 = 0.1976.
    EXPECT_NEAR(rb->position().x, GetParam().expectedSpeed * 0.02f, 1e-4f);
}

// 0.6 is a top's body drag; a drag beyond 1/dt stops the body instead of reversing it.
INSTANTIATE_TEST_SUITE_P(Values, Drag,
                         ::testing::Values(DragCase{0, 10}, DragCase{0.6f, 9.88f}, DragCase{5, 9},
                                           DragCase{100, 0}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return CaseName("Drag", c.drag);
                         });

// Force is scaled by time and divided by mass, 10 * 0.02 / 2 = 0.1; Acceleration leaves out the
// mass, 10 * 0.02 = 0.2; Impulse leaves out the time, 10 / 2 = 5; VelocityChange uses neither,
// giving 10.
struct ForceCase {
    ForceMode mode;
    float expectedSpeed;  // mass 2, 10 units along x, one step of 0.02 s
};

class Forces : public Bodies, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(Forces, ApplyOverOneStepAndThenStop) {
    Rigidbody* rb = Free(2);
    rb->AddForce({10, 0, 0}, GetParam().mode);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, GetParam().expectedSpeed, 1e-5f);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, GetParam().expectedSpeed, 1e-5f);  // no second push
}

// Indexed by a case's position in the Values list below, not by the enum's value, so both lists
// must keep the same order.
const char* const kModeNames[] = {"Force", "Acceleration", "Impulse", "VelocityChange"};
INSTANTIATE_TEST_SUITE_P(Modes, Forces,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.1f},
                                           ForceCase{ForceMode::Acceleration, 0.2f},
                                           ForceCase{ForceMode::Impulse, 5},
                                           ForceCase{ForceMode::VelocityChange, 10}),
                         [](const auto& info) { return std::string(kModeNames[info.index]); });

TEST_F(Bodies, ForcesOnAKinematicBodyAreIgnored) {
    Rigidbody* rb = Free();
    rb->SetIsKinematic(true);
    // On a dynamic body this would add 100 units per second whatever the mass, or 2 units per
    // step, so a force that slipped through would show clearly.
    rb->AddForce({100, 0, 0}, ForceMode::VelocityChange);
    Steps(3);
    EXPECT_EQ(rb->position(), Vector3(0, 10, 0));
}

TEST_F(Bodies, GravityPullsOnlyBodiesThatUseIt) {
    Rigidbody* falling = Free(1, true);
    Rigidbody* floating = Free(1, false);
    // Free puts both bodies at the same spot; moving one aside keeps them from touching.
    floating->transform().SetPosition({5, 10, 0});
    Steps(1);
    EXPECT_NEAR(falling->velocity().y, -9.81f * 0.02f, 1e-5f);
    EXPECT_EQ(floating->velocity().y, 0.0f);
    // With gravity gone the falling body must keep the speed it gained in the first step, neither
    // gaining more nor losing it.
    Physics::SetGravity({0, 0, 0});
    Steps(1);
    EXPECT_NEAR(falling->velocity().y, -9.81f * 0.02f, 1e-5f);
}

// A top steps itself with MovePosition while pushes it got keep acting.
TEST_F(Bodies, MovePositionOfADynamicBodyKeepsItsVelocity) {
    Rigidbody* rb = Free();
    rb->SetVelocity({1, 0, 0});
    // The target has x = 0, yet x ends at 0.02: the step applies the requested move and then still
    // adds velocity * 0.02 on top. The jump of 2 along z must not turn into velocity either.
    rb->MovePosition({0, 10, 2});
    Steps(1);
    EXPECT_NEAR(rb->position().z, 2.0f, 1e-5f);
    EXPECT_NEAR(rb->position().x, 0.02f, 1e-5f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
}

TEST_F(Bodies, TransformMovedByTheGameTeleportsADynamicBody) {
    Rigidbody* rb = Free();
    // Runs a step at the old place first, so the transform is changed on a body already simulated
    // there; the next step must start from the new position instead of restoring the old one.
    Steps(1);
    rb->transform().SetPosition({4, 1, 4});
    Steps(1);
    EXPECT_NEAR(rb->position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(rb->position().y, 1.0f, 1e-5f);
}

TEST_F(Bodies, FrozenAxesDoNotMove) {
    Rigidbody* rb = Free(1, true);
    // Gravity is on, so y would drop without the freeze, while x stays free and covers 10 * 0.02 *
    // 1 = 0.2. Freezing rotation also clears the angular velocity set below, rather than just
    // leaving it without effect.
    rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    rb->SetVelocity({1, 0, 0});
    rb->SetAngularVelocity({0, 90, 0});
    Steps(10);
    EXPECT_NEAR(rb->position().y, 10.0f, 1e-6f);
    EXPECT_NEAR(rb->position().x, 0.2f, 1e-4f);
    EXPECT_EQ(rb->angularVelocity(), Vector3(0));
}

TEST_F(Bodies, AngularVelocityIsInDegreesPerSecond) {
    Rigidbody* rb = Free();
    // Without drag the spin stays at 360, so the angle after 0.1 s is exactly 36 degrees.
    rb->SetAngularDrag(0);
    rb->SetAngularVelocity({0, 360, 0});
    Steps(5);  // 0.1 s: a tenth of a turn
    EXPECT_NEAR(rb->angularVelocity().y, 360.0f, 0.01f);
    EXPECT_NEAR(math::Angle(rb->rotation(), math::Euler(0, 36, 0)), 0.0f, 0.1f);
}

TEST_F(Bodies, KinematicMovePositionLandsOnTheTransformAtTheStep) {
    GameObject* o = Object("k", {0, 0, 0});
    Rigidbody* rb = Body(o, true);
    Box(o, Vector3(1), true);
    rb->MovePosition({1, 2, 3});
    // The move is only a request until the step runs; the transform must not change before it.
    EXPECT_EQ(o->transform().position(), Vector3(0));
    Steps(1);
    EXPECT_EQ(o->transform().position(), Vector3(1, 2, 3));
}

TEST_F(Bodies, ColliderBelongsToTheNearestBodyAbove) {
    GameObject* top = Object("top");
    Rigidbody* rb = Body(top, false, false);
    GameObject* mid = Object("mid", {}, &top->transform());
    GameObject* leaf = Object("leaf", {}, &mid->transform());
    BoxCollider* box = Box(leaf);
    // The middle node has no body yet, so the search goes on up to the top.
    EXPECT_EQ(box->attachedRigidbody(), rb);
    // A nearer body takes the collider over at once, without a step.
    Rigidbody* inner = Body(mid, true);
    EXPECT_EQ(box->attachedRigidbody(), inner);
    // Destroys the body component alone, leaving its object in the hierarchy; after a step the
    // collider falls back to the top body.
    World::Get().Destroy(inner);
    Steps(1);
    EXPECT_EQ(box->attachedRigidbody(), rb);
}

// A collider moved to another parent keeps the body it was attached to until that
// body goes; then it must belong to whatever body is above it now, or none, and
// nothing may still name the one that went.
enum class BodyGoes { ObjectDestroyed, BodyDestroyed, BodyDisabled };

struct MovedAway {
    BodyGoes goes;
    bool trigger;
    bool newParentHasBody;
};

// Each case gives the way the old body goes, whether the moved collider is a trigger, and whether
// a body waits above it at its new place.
class CollidersMovedAway : public PhysicsFixture, public ::testing::WithParamInterface<MovedAway> {};

TEST_P(CollidersMovedAway, BelongToTheirNewParentOnceTheirOldBodyGoes) {
    const MovedAway p = GetParam();
    GameObject* old = Object("old");
    Rigidbody* oldBody = Body(old, true);
    GameObject* part = Object("part", {}, &old->transform());
    BoxCollider* box = Box(part, Vector3(1), p.trigger);
    part->AddComponent<ContactLog>();
    GameObject* carrier = nullptr;
    Rigidbody* carrierBody = nullptr;
    if (p.newParentHasBody) {
        carrier = Object("carrier", {20, 0, 0});
        carrierBody = Body(carrier, true);
        carrier->AddComponent<ContactLog>();
    }
    // Lets physics run once with the part still below the old body, so the move affects a collider
    // already in use.
    Steps(1);
    // Keeps the part's world position: it stays at the origin although the carrier is at x = 20,
    // which the contacts checked below rely on. The move comes before the old object is destroyed,
    // so the part does not go with it.
    part->transform().SetParent(carrier ? &carrier->transform() : nullptr, true);
    switch (p.goes) {
        case BodyGoes::ObjectDestroyed:
            World::Get().Destroy(old);
            break;
        case BodyGoes::BodyDestroyed:
            World::Get().Destroy(oldBody);
            break;
        case BodyGoes::BodyDisabled:
            oldBody->SetEnabled(false);
            break;
    }
    Steps(2);  // the old body is freed in between
    EXPECT_EQ(box->attachedRigidbody(), carrierBody);

    // A piece touches the part from above, a static pickup from below: the pickup
    // pairs with the part only while a body carries it.
    KinematicTrigger("probe", {0, 0.6f, 0});
    GameObject* item = Object("item", {0, -0.6f, 0});
    // Being a trigger, the item forms a trigger pair with the part even in the cases where the
    // part is solid.
    Box(item, Vector3(1), true);
    item->AddComponent<ContactLog>();
    // Drops whatever was logged so far, so that the lists below hold the events of the next step
    // alone.
    Take();
    Steps(1);
    // The carrier hears both contacts of the part it carries, besides the two objects in each
    // pair, which makes six events. Without a carrier neither the part nor the item has a body, so
    // that pair is silent and just the probe's contact remains.
    if (p.newParentHasBody) {
        EXPECT_THAT(Take(), ::testing::UnorderedElementsAre("probe enter part", "part enter probe",
                                                            "carrier enter probe", "item enter part",
                                                            "part enter item", "carrier enter item"));
    } else {
        EXPECT_THAT(Take(), ::testing::UnorderedElementsAre("probe enter part", "part enter probe"));
    }
}

std::string MovedAwayName(const ::testing::TestParamInfo<MovedAway>& info) {
    // Indexed by the enum's value, so the names must stay in the order of BodyGoes.
    static const char* const kGoes[] = {"ObjectDestroyed", "BodyDestroyed", "BodyDisabled"};
    const MovedAway& c = info.param;
    return CaseName(kGoes[static_cast<int>(c.goes)], c.trigger ? "Trigger" : "Solid",
                    c.newParentHasBody ? "ToABody" : "ToNoBody");
}

// Destroying the object is tried in all four combinations; the other two ways get two cases each,
// chosen so that each still meets a trigger and a solid, and a new parent with and without a body.
INSTANTIATE_TEST_SUITE_P(Cases, CollidersMovedAway,
                         ::testing::Values(MovedAway{BodyGoes::ObjectDestroyed, true, false},
                                           MovedAway{BodyGoes::ObjectDestroyed, true, true},
                                           MovedAway{BodyGoes::ObjectDestroyed, false, false},
                                           MovedAway{BodyGoes::ObjectDestroyed, false, true},
                                           MovedAway{BodyGoes::BodyDestroyed, true, false},
                                           MovedAway{BodyGoes::BodyDestroyed, false, true},
                                           MovedAway{BodyGoes::BodyDisabled, true, true},
                                           MovedAway{BodyGoes::BodyDisabled, false, false}),
                         MovedAwayName);

}  // namespace
}  // namespace physics_test
