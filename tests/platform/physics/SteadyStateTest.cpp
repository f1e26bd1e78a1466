#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "PhysicsFixture.h"
#include "platform/physics/TriggerGroup.h"

// Counts heap allocations while a test asks for it.
namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// Every plain form is replaced, so that each pairs with its own release.
void* operator new(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (g_counting) ++g_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace physics_test {
namespace {

// Once a scene has settled, stepping it allocates nothing: no garbage per
// step from thousands of trigger pairs, contacts and callbacks.
TEST_F(PhysicsFixture, SteadyStepsDoNotAllocate) {
    GameObject* ground = Object("ground");
    Box(ground, {20, 1, 20});
    GameObject* ball = Object("ball", {0, 1, 0});
    Body(ball, false);
    Sphere(ball, 0.5f);
    ball->AddComponent<ContactLog>();
    GameObject* ring = Object("ring", {0, 0.5f, 0});
    ring->AddComponent<TriggerGroup>();
    for (int i = 0; i < 40; ++i) {
        float a = i * 9.0f * math::kDeg2Rad;
        KinematicTrigger("piece", {1.5f * std::sin(a), 0, 1.5f * std::cos(a)}, &ring->transform());
    }
    KinematicTrigger("loose", {1.5f, 0.5f, 0});
    g_events = nullptr;  // the log itself would allocate
    Steps(30);
    // A full turn first: the buffers grow to what the turn needs, once.
    auto turn = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            ring->transform().SetLocalRotation(ring->transform().localRotation() * math::Euler(0, 10, 0));
            physics->FixedStep(0.02f);
        }
    };
    turn(36);
    g_allocations = 0;
    g_counting = true;
    turn(36);
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);
    EXPECT_GT(physics->lastStep().triggerPairs, 0u);
}

}  // namespace
}  // namespace physics_test
