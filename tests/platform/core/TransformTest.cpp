/*
 * Pins down the rotation conventions and the parent-child arithmetic of transforms. The maths
 * tests compare Euler conversion with explicitly composed quaternions, by effect on a vector and,
 * in one case, bit for bit. The hierarchy tests build small object trees through the world fixture
 * and check how position, rotation and scale pass between local and world space, and how children
 * are ordered, found and moved. Refused or degenerate input, such as cycles and zero directions,
 * must leave usable values.
 */
#include <cstdint>
#include <cstring>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "support/WorldFixture.h"

using namespace platform;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public WorldFixture {};

TEST_F(TransformTest, EulerAnglesFollowTheZThenXThenYOrder) {
    // Yaw 90 faces +x; pitch 90 faces down; roll turns "up" towards -x.
    ExpectNear(math::Euler(0, 90, 0) * Vector3(0, 0, 1), {1, 0, 0});
    ExpectNear(math::Euler(90, 0, 0) * Vector3(0, 0, 1), {0, -1, 0});
    ExpectNear(math::Euler(0, 0, 90) * Vector3(0, 1, 0), {-1, 0, 0});
    // z first, then x, then y: roll 90 then yaw 90 moves "up" to... up stays rolled then yawed.
    Quaternion q = math::Euler(0, 90, 90);
    // In a quaternion product the right factor acts first. Roll takes up (0, 1, 0) to (-1, 0, 0),
    // then yaw takes that to (0, 0, 1); swapping the factors would leave it at (-1, 0, 0).
    Quaternion manual = math::AngleAxis(90, {0, 1, 0}) * math::AngleAxis(90, {0, 0, 1});
    ExpectNear(q * Vector3(0, 1, 0), manual * Vector3(0, 1, 0));
}

TEST(EulerBitsTest, SameBitsAsTheThreeTurnsComposedInFull) {
    // Replays and the physics compare rotations bit for bit, zero signs included: an axis that
    // does not turn, turned by plus or minus zero, must leave the same quaternion as the full product.
    const float nz = -0.0f;
    // Mixes positive and negative zeros on different axes, one, two or three real turns, and
    // angles so tiny that 1e-40f is already subnormal.
    const Vector3 cases[] = {{0, 0, 0},    {nz, nz, nz}, {0, 37.5f, 0},      {nz, -120, 0},
                             {0, 200, nz}, {90, 0, 0},   {0, 0, -45},        {nz, 0, 33},
                             {12, 0, 7},   {30, 45, 60}, {-90, 1e-30f, 180}, {1e-40f, 0, -1e-40f}};
    // Compares raw bits because == treats 0.0f and -0.0f as equal and would miss a changed sign.
    auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    for (const Vector3& e : cases) {
        const float r = math::kDeg2Rad;
        // The reference keeps all three factors, even for a zero angle, since multiplying by an
        // unturned axis can still alter the sign of a zero.
        const Quaternion full = glm::angleAxis(e.y * r, Vector3(0, 1, 0)) *
                                glm::angleAxis(e.x * r, Vector3(1, 0, 0)) *
                                glm::angleAxis(e.z * r, Vector3(0, 0, 1));
        const Quaternion q = math::Euler(e.x, e.y, e.z);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(bits(q[i]), bits(full[i])) << e.x << ", " << e.y << ", " << e.z << " component " << i;
    }
}

TEST_F(TransformTest, EulerRoundTripsThroughTheQuaternion) {
    const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 180, 5}, {45, 270, 300}, {80, 10, 170}};
    for (const Vector3& e : cases) {
        Quaternion q = math::Euler(e);
        // Compares rotations, not angles, because different triples can describe the same turn: a
        // pitch of 350 may come back as -10.
        Quaternion back = math::Euler(math::ToEuler(q));
        EXPECT_LT(math::Angle(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST_F(TransformTest, WorldValuesComposeThroughParents) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", &parent->transform());
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    child->transform().SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0), then shifted by
    // 10 to (12, 0, 0).
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().forward(), {1, 0, 0});
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});

    child->transform().SetPosition({10, 5, 0});
    // The way back undoes this in reverse: minus the parent's position leaves (0, 5, 0), the yaw
    // does not affect y, and dividing by the scale of 2 gives 2.5.
    ExpectNear(child->transform().localPosition(), {0, 2.5f, 0});
    ExpectNear(parent->transform().InverseTransformPoint(parent->transform().TransformPoint({1, 2, 3})),
               {1, 2, 3});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
    auto* parent = GameObject::Create("p");
    parent->transform().SetPosition({5, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    auto* a = GameObject::Create("a");
    a->transform().SetPosition({1, 1, 1});
    // With true the world pose stays and the local values are recomputed; with false, as for b
    // below, the local values stay and the object moves in the world.
    a->transform().SetParent(&parent->transform(), true);
    ExpectNear(a->transform().position(), {1, 1, 1});

    auto* b = GameObject::Create("b");
    b->transform().SetPosition({1, 1, 1});
    b->transform().SetParent(&parent->transform(), false);
    ExpectNear(b->transform().localPosition(), {1, 1, 1});
    EXPECT_EQ(parent->transform().childCount(), 2);

    // A null parent detaches the object to the top level, again without moving it in the world.
    a->transform().SetParent(nullptr, true);
    ExpectNear(a->transform().position(), {1, 1, 1});
    EXPECT_EQ(parent->transform().childCount(), 1);
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndCanBeFound) {
    auto* root = GameObject::Create("root");
    for (const char* n : {"a", "b", "c"}) GameObject::Create(n, &root->transform());
    Transform& r = root->transform();
    EXPECT_EQ(r.GetChild(1)->gameObject().name(), "b");
    r.Find("c")->SetAsFirstSibling();
    EXPECT_EQ(r.GetChild(0)->gameObject().name(), "c");
    // Moving c to the front shifts the others back, giving c, a, b, so a is now at index 1.
    EXPECT_EQ(r.Find("a")->GetSiblingIndex(), 1);
    GameObject::Create("deep", r.Find("b"));
    EXPECT_NE(r.Find("b/deep"), nullptr);
    EXPECT_EQ(r.Find("deep"), nullptr) << "Find looks at direct children unless given a path";
    // An index past the last child gives null rather than failing.
    EXPECT_EQ(r.GetChild(5), nullptr);
}

TEST_F(TransformTest, ParentingRefusesCycles) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", &a->transform());
    // b is already a's child, so this call must change nothing and leave a at the top level.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST_F(TransformTest, ZeroDirectionsNeverProduceNaN) {
    EXPECT_EQ(math::SafeNormalize(Vector3(0)), Vector3(0));
    auto* a = GameObject::Create("a");
    a->transform().SetEulerAngles({0, 30, 0});
    // Looking at its own position gives a zero direction, so the earlier yaw of 30 has to remain.
    a->transform().LookAt(a->transform().position());
    EXPECT_LT(math::Angle(a->transform().rotation(), math::Euler(0, 30, 0)), 0.01f);
    Quaternion q = math::LookRotation(Vector3(0));
    EXPECT_FALSE(std::isnan(q.w));
    // Not a zero vector, but parallel to the y axis: a cross product with that axis as up has no
    // length, and normalising it would give NaN.
    Quaternion up = math::LookRotation(Vector3(0, 1, 0));
    EXPECT_FALSE(std::isnan(up.w));
}

}  // namespace
