#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/MeshPass.h"

using namespace platform;

namespace {

bool SameBits(const Matrix4& a, const Matrix4& b) {
    return std::memcmp(&a, &b, sizeof(Matrix4)) == 0;
}

// Children visited in an order that switches parents back and forth, as renderers in creation
// order do when pieces are added to rings out of turn; every matrix must stay bit for bit what
// the transform itself gives, also after the parents moved and the cache was reset.
TEST(WorldMatrixCacheTest, MatchesTheTransformWhateverOrderParentsComeIn) {
    World world;
    GameObject* ring = GameObject::Create("ring");
    ring->transform().SetPositionAndRotation({3, 1, -2}, math::Euler(0, 35, 0));
    GameObject* a = GameObject::Create("a", &ring->transform());
    GameObject* b = GameObject::Create("b", &ring->transform());
    a->transform().SetLocalPosition({1, 0, 0});
    b->transform().SetLocalEulerAngles({10, 20, 30});
    b->transform().SetLocalScale({2, 0.5f, 1});
    GameObject* other = GameObject::Create("other");
    other->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    GameObject* deep =
        GameObject::Create("deep", &GameObject::Create("mid", &other->transform())->transform());
    std::vector<GameObject*> order;
    for (GameObject* parent : {a, a, b, a, deep, b, b, ring, deep, other, a}) {
        GameObject* part = GameObject::Create("part", &parent->transform());
        part->transform().SetLocalPosition({0.1f * order.size(), 0.2f, -0.3f});
        part->transform().SetLocalEulerAngles({0, 17.0f * order.size(), 5});
        order.push_back(part);
    }
    order.push_back(ring);

    WorldMatrixCache cache;
    for (int frame = 0; frame < 3; ++frame) {
        cache.Reset();
        for (size_t i = 0; i < order.size(); ++i)
            EXPECT_TRUE(SameBits(cache.Of(order[i]->transform()), order[i]->transform().localToWorldMatrix()))
                << "frame " << frame << ", part " << i;
        // Everything moves between frames, the parents above all.
        ring->transform().SetPosition(ring->transform().position() + Vector3(0.5f, 0, 0.25f));
        a->transform().SetLocalEulerAngles({0, 40.0f * (frame + 1), 0});
        b->transform().SetLocalScale({1, 1, 1.0f + frame});
        deep->transform().parent()->SetLocalPosition({0, 0.3f * (frame + 1), 0});
    }
}

}  // namespace
