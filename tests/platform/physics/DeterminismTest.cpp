/*
 * Runs one small physics scene twice from the same seed and demands identical results. RunScene
 * builds its own world, seeds the random generator before placing the balls, ticks a fixed number
 * of steps, and returns the final ball positions with the contact log. The log reaches the
 * ContactLog components through the global g_events, so runs must follow one another, not overlap.
 */
#include <gmock/gmock.h>

#include "PhysicsFixture.h"
#include "platform/core/Random.h"
#include "platform/physics/TriggerGroup.h"

namespace physics_test {
namespace {

// Events stay in callback order, so comparing two outcomes also catches contacts reported in a
// different order.
struct Outcome {
    std::vector<Vector3> positions;
    std::vector<std::string> events;
};

// Balls dropped at seeded random places onto a floor, bouncing off each
// other, while a spinning ring of kinematic triggers sweeps through them.
Outcome RunScene(uint64_t seed) {
    Outcome out;
    World world;
    PhysicsWorld::Install(world);
    Random::InitState(seed);
    std::vector<std::string> events;
    g_events = &events;

    GameObject* ground = GameObject::Create("ground");
    ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    std::vector<GameObject*> balls;
    for (int i = 0; i < 12; ++i) {
        GameObject* b = GameObject::Create("ball" + std::to_string(i));
        Vector2 p = Random::insideUnitCircle() * 2.0f;
        b->transform().SetLocalPosition({p.x, 1 + i * 0.6f, p.y});
        b->AddComponent<Rigidbody>()->SetDrag(0.1f);
        b->AddComponent<SphereCollider>()->SetRadius(0.4f);
        b->AddComponent<ContactLog>();
        balls.push_back(b);
    }
    GameObject* ring = GameObject::Create("ring");
    ring->transform().SetLocalPosition({0, 0.8f, 0});
    ring->AddComponent<TriggerGroup>();
    for (int i = 0; i < 24; ++i) {
        GameObject* piece = GameObject::Create("piece" + std::to_string(i), &ring->transform());
        float a = i * 15.0f * math::kDeg2Rad;
        // Sine on x and cosine on z match the yaw set below: piece 6, at 90 degrees, sits at x =
        // 2.5 with its long side pointing outwards.
        piece->transform().SetLocalPosition({2.5f * std::sin(a), 0, 2.5f * std::cos(a)});
        piece->transform().SetLocalEulerAngles({0, i * 15.0f, 0});
        piece->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* box = piece->AddComponent<BoxCollider>();
        box->SetSize({0.2f, 0.3f, 1});
        box->SetIsTrigger(true);
        piece->AddComponent<ContactLog>();
    }
    for (int step = 0; step < 150; ++step) {
        // Six degrees a step over 150 steps makes two and a half turns.
        ring->transform().SetLocalRotation(ring->transform().localRotation() * math::Euler(0, 6, 0));
        world.Tick(0.02f);
    }
    for (GameObject* b : balls) out.positions.push_back(b->transform().position());
    out.events = std::move(events);
    // The local log dies before the world does, so the global must not point at it any longer.
    g_events = nullptr;
    return out;
}

TEST(PhysicsDeterminism, SameSeedSameRun) {
    Outcome first = RunScene(7);
    Outcome second = RunScene(7);
    // Two empty logs would compare equal and prove nothing.
    ASSERT_FALSE(first.events.empty());
    EXPECT_EQ(first.events, second.events);
    ASSERT_EQ(first.positions.size(), second.positions.size());
    for (size_t i = 0; i < first.positions.size(); ++i) {
        // Bit for bit, not just close.
        EXPECT_EQ(first.positions[i], second.positions[i]) << "ball " << i;
    }
    // Another seed must change the result, or the equality above could come from a scene that
    // ignores its seed.
    Outcome other = RunScene(8);
    EXPECT_NE(first.positions, other.positions);
}

}  // namespace
}  // namespace physics_test
