#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "GlTestDisplay.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshPass.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "support/WorldFixture.h"

using namespace platform;

namespace {

// Rings of pieces around tops, just outside and across the edges of a small view, drawn each frame
// by a pass that culls whole runs of pieces and by one that culls every renderer on its own. Between
// frames the rings turn and something else changes; whatever it is, both must draw the same.
class RunCullingTest : public WorldFixture {
  protected:
    static constexpr int kPieces = 40;

    void SetUp() override {
        REQUIRE_GL();
        WorldFixture::SetUp();
        GameObject* eye = GameObject::Create("Camera");
        eye->transform().SetPosition({0, 20, 0});
        eye->transform().SetEulerAngles({90, 0, 0});
        camera = eye->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 3;  // x in [-2, 2], z in [-3, 3] on the 64 x 96 display
        pieceMesh = PrimitiveMesh::Box(Vector3(0.2f, 0.3f, 0.6f));
        grey = Material::Create(Color(0.5f, 0.5f, 0.5f, 1), true);
        // Left of the view, across its top edge, right of it.
        for (Vector3 at : {Vector3(-5, 0, 0), Vector3(0, 0, 5), Vector3(5, 0, 0)}) AddRing(at);
        runs.cullRuns = true;
        exact.cullRuns = false;
    }

    void AddRing(const Vector3& at) {
        GameObject* top = GameObject::Create("top");
        top->transform().SetPosition(at);
        GameObject* ring = GameObject::Create("ring", &top->transform());
        rings.push_back(&ring->transform());
        std::vector<Transform*> ringPieces;
        for (int i = 0; i < kPieces; ++i) {
            const float a = 6.2831853f * i / kPieces;
            GameObject* piece = GameObject::Create("piece", &ring->transform());
            piece->transform().SetLocalPosition({2.5f * std::cos(a), 0, 2.5f * std::sin(a)});
            piece->transform().SetLocalEulerAngles({0, -57.29578f * a, 0});
            // A skin below the piece, as the game dresses them, with a second part on every other.
            GameObject* skin = GameObject::Create("skin", &piece->transform());
            skin->AddComponent<MeshRenderer>(pieceMesh, grey);
            if (i % 2 == 0) {
                GameObject* tip = GameObject::Create("tip", &skin->transform());
                tip->transform().SetLocalPosition({0, 0.2f, 0.3f});
                tip->AddComponent<MeshRenderer>(pieceMesh, grey);
            }
            ringPieces.push_back(&piece->transform());
        }
        pieces.push_back(ringPieces);
    }

    MeshRenderer* SkinOf(Transform* piece) {
        return piece->GetChild(0)->gameObject().GetComponent<MeshRenderer>();
    }

    static bool Same(const std::vector<MeshInstance>& a, const std::vector<MeshInstance>& b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(MeshInstance)) == 0;
    }

    // Draws the frame both ways; what the run pass skipped, if anything, shows in its stats.
    RenderStats DrawBoth(const std::string& what) {
        MeshPass::Scene scene = MeshPass::Collect(*world);
        RenderStats withRuns, alone;
        runs.Draw(*world, *camera, scene, withRuns);
        exact.Draw(*world, *camera, scene, alone);
        std::vector<MeshInstance> a, b;
        runs.CopyDrawn(a);
        exact.CopyDrawn(b);
        EXPECT_TRUE(Same(a, b)) << what << ": " << a.size() << " drawn with runs, " << b.size() << " alone";
        EXPECT_EQ(withRuns.instances, alone.instances) << what;
        EXPECT_EQ(withRuns.culledInstances, alone.culledInstances) << what;
        EXPECT_EQ(withRuns.drawCalls, alone.drawCalls) << what;
        return withRuns;
    }

    Camera* camera = nullptr;
    std::shared_ptr<Mesh> pieceMesh;
    std::shared_ptr<Material> grey;
    std::vector<Transform*> rings;
    std::vector<std::vector<Transform*>> pieces;
    MeshPass runs, exact;
};

TEST_F(RunCullingTest, DrawsWhatEveryRendererCulledAloneDrawsWhateverChanges) {
    auto longer = PrimitiveMesh::Box(Vector3(0.2f, 0.3f, 12.0f));
    auto glass = Material::Create(Color(0.5f, 0.5f, 1, 0.5f), true);
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"nothing but the turning", [] {}},
        {"a piece slides out of its ring into view",
         [&] { pieces[0][0]->SetLocalPosition(pieces[0][0]->localPosition() * 1.6f); }},
        {"a top crosses into view",
         [&] {
             rings[1]->parent()->SetPosition({0, 0, 1});
         }},
        {"and back out",
         [&] {
             rings[1]->parent()->SetPosition({0, 0, 5});
         }},
        {"a piece changes rings", [&] { pieces[2][5]->SetParent(rings[0], true); }},
        {"a piece is knocked loose into view",
         [&] {
             pieces[0][20]->SetParent(nullptr, true);
             pieces[0][20]->SetPosition({1, 0, 0});
         }},
        {"a skin is swapped for one long enough to reach into view",
         [&] { SkinOf(pieces[2][20])->mesh = longer; }},
        {"a skin turns see-through", [&] { SkinOf(pieces[0][10])->material = glass; }},
        {"a part grows below its piece",
         [&] {
             pieces[2][30]->GetChild(0)->SetLocalScale({1, 1, 20});
         }},
        {"a part turns below its skin",
         [&] {
             pieces[0][30]->GetChild(0)->GetChild(0)->SetLocalEulerAngles({0, 90, 0});
         }},
        {"a ring grows",
         [&] {
             rings[2]->SetLocalScale({1.5f, 1.5f, 1.5f});
         }},
        {"the shared mesh is stretched in place",
         [&] {
             for (Vector3& v : pieceMesh->vertices) v.z *= 8;
             pieceMesh->MarkChanged();
         }},
        {"a skin is hidden", [&] { SkinOf(pieces[2][12])->SetEnabled(false); }},
        {"and shown again", [&] { SkinOf(pieces[2][12])->SetEnabled(true); }},
        {"a piece is destroyed", [&] { Destroy(&pieces[2][14]->gameObject()); }},
        {"a whole ring goes",
         [&] {
             Destroy(&rings[2]->gameObject());
             rings.pop_back();
         }},
    };
    int skippingFrames = 0;
    for (const Change& change : changes) {
        // A few frames of each: the change itself, then the runs made again after it.
        for (int frame = 0; frame < 4; ++frame) {
            if (frame == 0) change.apply();
            for (size_t i = 0; i < rings.size(); ++i)
                rings[i]->SetLocalRotation(rings[i]->localRotation() * math::Euler(0, 7.0f + i, 0));
            Frames(1);
            if (DrawBoth(std::string(change.what) + ", frame " + std::to_string(frame)).culledRuns > 0)
                ++skippingFrames;
        }
    }
    // Else the comparison above proves nothing.
    EXPECT_GT(skippingFrames, static_cast<int>(changes.size()));
}

}  // namespace
