#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"

using namespace platform;

namespace {

std::vector<MeshRenderer*> Listed(World& world) {
    auto items = RenderRegistry::Of(world).meshes.Items();
    return {items.begin(), items.end()};
}

// The renderer draws only what is listed, so a list that misses a renderer
// loses it from the picture and one that keeps a dead one crashes the frame.
TEST(RenderRegistryTest, ListsFollowEnablingActivityAndDestructionInConstructionOrder) {
    World world;
    auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
    GameObject* parent = GameObject::Create("parent");
    auto* b = GameObject::Create("b", &parent->transform())->AddComponent<MeshRenderer>();
    auto* c = GameObject::Create("c")->AddComponent<MeshRenderer>();
    EXPECT_EQ(Listed(world), (std::vector<MeshRenderer*>{a, b, c}));

    a->SetEnabled(false);
    parent->SetActive(false);
    EXPECT_EQ(Listed(world), (std::vector<MeshRenderer*>{c}));

    // Back in construction order, not in the order they came back.
    parent->SetActive(true);
    a->SetEnabled(true);
    EXPECT_EQ(Listed(world), (std::vector<MeshRenderer*>{a, b, c}));

    Destroy(&b->gameObject());
    world.Tick(0.01f);
    EXPECT_EQ(Listed(world), (std::vector<MeshRenderer*>{a, c}));

    // Leaving and coming back before the list is read again.
    c->SetEnabled(false);
    c->SetEnabled(true);
    a->SetEnabled(false);
    EXPECT_EQ(Listed(world), (std::vector<MeshRenderer*>{c}));
}

// A brawl turns effects off and on by the hundred between two frames, in any order, some of them
// several times over and some never read in between: the list must come out as exactly the
// renderers that are on, in construction order, whatever the mix.
TEST(RenderRegistryTest, ListStaysExactThroughRunsOfTogglesOutOfTurn) {
    World world;
    std::vector<MeshRenderer*> all;
    for (int i = 0; i < 60; ++i) all.push_back(GameObject::Create("r")->AddComponent<MeshRenderer>());
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int round = 0; round < 200; ++round) {
        const uint32_t toggles = 1 + next(round % 10 == 0 ? 40 : 6);
        for (uint32_t t = 0; t < toggles; ++t) {
            MeshRenderer* r = all[next(static_cast<uint32_t>(all.size()))];
            r->SetEnabled(!r->enabled());
        }
        if (round % 3 == 2) continue;  // some rounds are not read before the next toggles
        std::vector<MeshRenderer*> on;
        for (MeshRenderer* r : all)
            if (r->enabled()) on.push_back(r);
        ASSERT_EQ(Listed(world), on) << "round " << round;
    }
}

TEST(RenderRegistryTest, MainCameraFollowsTheCamerasThatAreOn) {
    World world;
    auto* first = GameObject::Create("first")->AddComponent<Camera>();
    auto* second = GameObject::Create("second")->AddComponent<Camera>();
    EXPECT_NE(Camera::main(), nullptr);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
