#include <gtest/gtest.h>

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
