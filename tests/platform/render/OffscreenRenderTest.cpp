/*
 * Renders small scenes into the shared hidden window and judges them by the pixels read back or by
 * the renderer's counters. The fixture looks straight down on the origin with a blue clear colour;
 * tests add boxes, call Render, then sample with At or read stats. Each Render must come after the
 * scene change it is meant to show. The last test uses a renderer without a display and needs no
 * GL.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "GlTestDisplay.h"
#include "platform/core/GameObject.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderSystem.h"
#include "support/WorldFixture.h"

using namespace platform;

namespace {

class OffscreenRenderTest : public WorldFixture {
  protected:
    void SetUp() override {
        // Comes first because it returns from SetUp when there is no GL context, before a world or
        // renderer is made.
        REQUIRE_GL();
        WorldFixture::SetUp();
        render = world->EmplaceSystem<RenderSystem>(GlTestDisplay::Get());
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().SetPosition({0, 20, 0});
        cam->transform().SetEulerAngles({90, 0, 0});
        camera = cam->AddComponent<Camera>();
        camera->orthographic = true;
        // The view reaches 3 units up and down the screen, so z from -3 to 3 is visible.
        camera->orthographicSize = 3;
        // Blue marks the background: the boxes whose pixels are checked by colour are red or
        // green, so one channel tells box from clear colour.
        camera->backgroundColor = Color(0, 0, 1, 1);
    }

    // Unlit by default, so the colour checks do not depend on a light being in the scene.
    MeshRenderer* AddBox(Vector3 position, Color color, bool lit = false) {
        GameObject* go = GameObject::Create("Box");
        go->transform().SetPosition(position);
        return go->AddComponent<MeshRenderer>(PrimitiveMesh::Box(Vector3(1)), Material::Create(color, lit));
    }

    // Pixel at fractions of the screen, measured from the lower left like screen points.
    std::array<int, 4> At(float fx, float fy) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        // EXPECT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(render->ReadPixels(rgba, w, h));
        // Rows are stored from the top, so y is flipped. In a 64 by 96 picture (0.5, 0.5) is
        // column 31, row 95 - 47 = 48.
        int x = int(fx * (w - 1)), y = h - 1 - int(fy * (h - 1));
        const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    RenderSystem* render = nullptr;
    Camera* camera = nullptr;
};

TEST_F(OffscreenRenderTest, DrawsABoxOverTheClearColour) {
    AddBox({0, 0, 0}, Color(1, 0, 0, 1));
    render->Render(*world);
    auto centre = At(0.5f, 0.5f);
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[2], 50);
    auto corner = At(0.02f, 0.02f);
    EXPECT_LT(corner[0], 50);
    EXPECT_GT(corner[2], 200);
}

TEST_F(OffscreenRenderTest, ForwardIsUpOnTheScreen) {
    AddBox({0, 0, 2}, Color(0, 1, 0, 1));     // ahead along +z
    AddBox({1.2f, 0, 0}, Color(1, 0, 0, 1));  // to the right along +x
    render->Render(*world);
    // The camera says where each box should appear and the pixel there is read, so the projection
    // maths and the GL drawing must agree. The two asserts below also rule out both being flipped
    // the same way.
    Vector3 ahead = camera->WorldToViewportPoint({0, 0, 2});
    Vector3 right = camera->WorldToViewportPoint({1.2f, 0, 0});
    ASSERT_GT(ahead.y, 0.5f);
    ASSERT_GT(right.x, 0.5f);
    EXPECT_GT(At(ahead.x, ahead.y)[1], 200);
    EXPECT_GT(At(right.x, right.y)[0], 200);
}

TEST_F(OffscreenRenderTest, HiddenRendererIsNotDrawn) {
    MeshRenderer* box = AddBox({0, 0, 0}, Color(1, 0, 0, 1));
    box->SetVisible(false);
    render->Render(*world);
    EXPECT_LT(At(0.5f, 0.5f)[0], 50);
}

TEST_F(OffscreenRenderTest, ManyEqualBoxesShareOneDrawCall) {
    // Mesh and material are made once and shared by all 500 objects; that sharing is what lets
    // them go out as one instanced draw.
    auto mesh = PrimitiveMesh::Box(Vector3(0.05f));
    auto material = Material::Create(Color(1, 1, 0, 1), true);
    for (int i = 0; i < 500; ++i) {
        GameObject* go = GameObject::Create("Piece");
        // A grid of 25 columns by 20 rows, 0.2 apart: piece 26 is column 1, row 1, at x -2.3, z
        // -1.8.
        go->transform().SetPosition({float(i % 25) * 0.2f - 2.5f, 0, float(i / 25) * 0.2f - 2});
        go->AddComponent<MeshRenderer>(mesh, material);
    }
    render->Render(*world);
    EXPECT_EQ(render->stats().instances, 500);
    EXPECT_EQ(render->stats().drawCalls, 1);
}

// A box is culled exactly when it lies wholly beyond an edge of the view, however its chain of
// parents turns, stretches and shears it and wherever its mesh sits off its own origin: the group
// slides across the right edge in small steps, and each step's corners say what must happen.
TEST_F(OffscreenRenderTest, CullsWhatLiesWhollyOutOfViewAndNothingElse) {
    // Values are local to the parent. A turned child under an unevenly scaled parent comes out
    // sheared, which position, turn and scale alone cannot describe.
    struct Link {
        Vector3 position, euler, scale;
    };
    struct Case {
        const char* name;
        std::vector<Link> chain;  // root first; the last one carries the box
        Vector3 meshOffset;
    };
    const Case cases[] = {
        {"off-centre mesh, turned", {{{0, 0, 0}, {0, 150, 0}, {1, 1, 1}}}, {0.8f, 0, 0.3f}},
        {"sheared by a stretched, turned parent",
         {{{0, 0, 0}, {0, 30, 0}, {3, 1, 0.4f}}, {{0.2f, 0, 0.5f}, {0, -60, 0}, {0.5f, 1, 2}}},
         {0, 0, 0}},
        {"three deep, off centre",
         {{{0, 0, 0}, {0, 20, 0}, {2, 2, 2}},
          {{0.3f, 0, 0}, {0, 70, 0}, {0.5f, 1, 0.5f}},
          {{0.4f, 0, -0.2f}, {0, -35, 0}, {1.5f, 0.5f, 3}}},
         {-0.6f, 0, 0.4f}},
    };
    for (const Case& c : cases) {
        Transform* parent = nullptr;
        for (const Link& l : c.chain) {
            GameObject* go = GameObject::Create("link", parent);
            go->transform().SetLocalPosition(l.position);
            go->transform().SetLocalEulerAngles(l.euler);
            go->transform().SetLocalScale(l.scale);
            parent = &go->transform();
        }
        auto mesh = PrimitiveMesh::Box(Vector3(0.6f, 0.3f, 0.9f));
        // Moves the box off its own origin, so culling by the object's position would give wrong
        // answers. MarkChanged follows the edit, before the mesh is first drawn.
        for (Vector3& v : mesh->vertices) v += c.meshOffset;
        mesh->MarkChanged();
        auto* box =
            parent->gameObject().AddComponent<MeshRenderer>(mesh, Material::Create(Color(1, 0, 0, 1), false));
        Transform& root = *parent->root();
        bool sawDrawn = false, sawCulled = false;
        for (float x = 0; x < 8; x += 0.05f) {
            // Only the root moves; the links below keep their local poses and follow it.
            root.SetLocalPosition({x, 0, 0});
            render->Render(*world);
            // This name hides the fixture's world for the rest of the loop body, so Render has to
            // be called above it.
            const Matrix4 world = box->transform().localToWorldMatrix();
            float left = 1e9f, right = -1e9f, below = 1e9f, above = -1e9f;
            for (int k = 0; k < 8; ++k) {
                // The bits of k pick the signs of the half sizes: k = 5 gives (0.3, -0.15, 0.45).
                const Vector3 corner((k & 1) ? 0.3f : -0.3f, (k & 2) ? 0.15f : -0.15f,
                                     (k & 4) ? 0.45f : -0.45f);
                // The offset is added before the matrix, as it was to the vertices, so it is
                // turned and stretched with them.
                const Vector3 v =
                    camera->WorldToViewportPoint(Vector3(world * Vector4(corner + c.meshOffset, 1)));
                left = std::min(left, v.x);
                right = std::max(right, v.x);
                below = std::min(below, v.y);
                above = std::max(above, v.y);
            }
            // Only the right edge is crossed: the rest of the view holds the box whole.
            ASSERT_GT(below, 0.01f) << c.name;
            ASSERT_LT(above, 0.99f) << c.name;
            ASSERT_GT(right, 0.01f) << c.name;
            // The leftmost corner decides: at 0.95 part of the box still shows and it must be
            // drawn, at 1.05 it must be culled. Between 0.99 and 1.01 rounding could tip it either
            // way.
            const bool outside = left > 1.01f, inside = left < 0.99f;
            if (!outside && !inside) continue;  // too near the edge to call
            // The scene holds a single box, so the count can only be 0 or 1.
            EXPECT_EQ(render->stats().culledInstances, outside ? 1 : 0) << c.name << " at x " << x;
            (outside ? sawCulled : sawDrawn) = true;
        }
        // Without both outcomes the slide never crossed the edge, and the checks above would have
        // proved little.
        EXPECT_TRUE(sawDrawn && sawCulled) << c.name;
        // Removed at once, not at a later frame, so the next case counts only its own box.
        world->DestroyImmediate(&root.gameObject());
    }
}

TEST_F(OffscreenRenderTest, LitFaceTowardsTheLightIsBrighterThanAmbient) {
    AddBox({-1, 0, 0}, Color(1, 1, 1, 1), true);
    render->Render(*world);
    // Taken before any light exists, as the baseline. The box lies at z 0, halfway up the screen,
    // hence the fixed 0.5.
    int ambientOnly = At(camera->WorldToViewportPoint({-1, 0.5f, 0}).x, 0.5f)[0];
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({90, 0, 0});  // shining straight down onto the top face
    sun->AddComponent<Light>();
    render->Render(*world);
    int lit = At(camera->WorldToViewportPoint({-1, 0.5f, 0}).x, 0.5f)[0];
    EXPECT_GT(lit, ambientOnly + 40);
}

TEST_F(OffscreenRenderTest, OffscreenCameraFillsItsTextureBeforeTheScreen) {
    GameObject* go = GameObject::Create("Preview");
    Camera* preview = go->AddComponent<Camera>();
    preview->backgroundColor = Color(0, 1, 0, 1);
    preview->depth = 10;  // higher depth, still drawn first because it has a target
    preview->targetTexture = RenderTexture::Create(32, 32);
    auto order = RenderSystem::DrawOrder(*world);
    // An assert, so that order[0] is not read from an empty list.
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], preview);
    render->Render(*world);
    // The screen keeps the main camera's clear colour.
    EXPECT_GT(At(0.5f, 0.5f)[2], 200);
}

TEST_F(OffscreenRenderTest, ScreenshotWritesAPng) {
    AddBox({0, 0, 0}, Color(1, 0, 0, 1));
    GameObject::Create("Shadowed")->AddComponent<BlobShadow>();
    render->Render(*world);
    auto path = std::filesystem::temp_directory_path() / "gyro_render_shot.png";
    std::string error;
    ASSERT_TRUE(render->SaveScreenshot(path.string(), error)) << error;
    // A PNG's signature, header and end chunk alone take 45 bytes, so more than 50 means there is
    // image data too.
    EXPECT_GT(std::filesystem::file_size(path), 50u);
    std::filesystem::remove(path);
}

// A plain TEST without the fixture, so it also runs where the others skip. A null display makes
// the renderer headless: Render must return quietly, and a capture must fail with a message.
TEST(HeadlessRenderTest, DrawsNothingAndCannotCapture) {
    platform::World world;
    RenderSystem render(nullptr);
    EXPECT_TRUE(render.headless());
    render.Render(world);
    std::string error;
    EXPECT_FALSE(render.SaveScreenshot("/nonexistent/x.png", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
