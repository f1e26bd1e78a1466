/*
 * Projects known world points through a Camera and compares the result with pixel positions worked
 * out by hand. The fixture pins the process-wide screen size that these pixels depend on, and Make
 * builds a posed camera in the test's world. One test feeds projected points back through the
 * inverse, and the last two cover render targets and the choice of the main camera.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/device/DeviceInfo.h"
#include "platform/render/Camera.h"
#include "support/WorldFixture.h"

using namespace platform;

namespace {

class CameraProjectionTest : public WorldFixture {
  protected:
    // The pixel figures below rest on this portrait size: 1280 is the top edge and 720 the right
    // edge.
    void SetUp() override {
        WorldFixture::SetUp();
        DeviceInfo::SetScreenSize(720, 1280);
    }
    void TearDown() override {
        // The screen size is static state, so it is reset here or it would carry over into later
        // tests.
        DeviceInfo::Reset();
        WorldFixture::TearDown();
    }

    // The orthographic size is set for perspective cameras too. In an orthographic view 10 means
    // 20 world units over 1280 pixels, or 64 pixels a unit.
    Camera* Make(Vector3 position, Vector3 euler, bool orthographic) {
        GameObject* go = GameObject::Create("Camera");
        go->transform().SetPosition(position);
        go->transform().SetEulerAngles(euler);
        Camera* camera = go->AddComponent<Camera>();
        camera->orthographic = orthographic;
        camera->orthographicSize = 10;
        return camera;
    }
};

struct ViewCase {
    const char* name;
    Vector3 position;
    Vector3 euler;
    bool orthographic;
};

class TopDownConvention : public CameraProjectionTest, public ::testing::WithParamInterface<ViewCase> {};

// Stick up moves a top along +z and must move it up the screen; stick right (+x) moves it right.
TEST_P(TopDownConvention, ForwardIsUpAndRightIsRight) {
    const ViewCase& c = GetParam();
    Camera* camera = Make(c.position, c.euler, c.orthographic);
    Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
    Vector3 ahead = camera->WorldToScreenPoint({0, 0, 1});
    Vector3 right = camera->WorldToScreenPoint({1, 0, 0});
    // One pixel is a margin against rounding, not the expected distance: straight down, one unit
    // moves the point 64 pixels.
    EXPECT_GT(ahead.y, centre.y + 1);
    EXPECT_NEAR(ahead.x, centre.x, 1e-3);
    EXPECT_GT(right.x, centre.x + 1);
    EXPECT_NEAR(right.y, centre.y, 1e-3);
    EXPECT_GT(centre.z, 0) << "the arena is in front of the camera";
}

INSTANTIATE_TEST_SUITE_P(Views, TopDownConvention,
                         ::testing::Values(ViewCase{"StraightDownOrtho", {0, 20, 0}, {90, 0, 0}, true},
                                           ViewCase{"TiltedOrtho", {0, 20, -20}, {40, 0, 0}, true},
                                           ViewCase{"TiltedPerspective", {0, 12, -14}, {40, 0, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraProjectionTest, OrthographicSizeIsHalfTheViewHeight) {
    Camera* camera = Make({0, 20, 0}, {90, 0, 0}, true);
    // Looking straight down, world +z is screen up: z = size reaches the top edge.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 10}).y, 1280, 1e-2);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, -10}).y, 0, 1e-2);
    // Half the width is half the height times the aspect: 10 * 720 / 1280 = 5.625 units, which
    // must land on the right edge.
    float halfWidth = 10 * 720.0f / 1280.0f;
    EXPECT_NEAR(camera->WorldToScreenPoint({halfWidth, 0, 0}).x, 720, 1e-2);
    // A screen point's z is the distance in front of the camera in world units, here its height of
    // 20.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 0}).z, 20, 1e-4);
}

TEST_F(CameraProjectionTest, ScreenToWorldInvertsWorldToScreen) {
    for (bool ortho : {true, false}) {
        Camera* camera = Make({3, 15, -12}, {40, 25, 0}, ortho);
        for (Vector3 p : {Vector3(0, 0, 0), Vector3(4, 1, 7), Vector3(-6, 0, -2)}) {
            // The round trip needs the z from the first call: x and y alone give a line through
            // the scene, not a point.
            Vector3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p));
            EXPECT_NEAR(back.x, p.x, 1e-3) << (ortho ? "ortho" : "perspective");
            EXPECT_NEAR(back.y, p.y, 1e-3);
            EXPECT_NEAR(back.z, p.z, 1e-3);
        }
    }
}

TEST_F(CameraProjectionTest, RenderTargetSetsPixelSizeAndAspect) {
    Camera* camera = Make({0, 20, 0}, {90, 0, 0}, true);
    camera->targetTexture = RenderTexture::Create(256, 128);
    EXPECT_EQ(camera->pixelWidth(), 256);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    // The target's aspect replaces the screen's: 10 * 256 / 128 = 20 units to the right edge, at
    // pixel 256.
    EXPECT_NEAR(camera->WorldToScreenPoint({20, 0, 0}).x, 256, 1e-2);
}

TEST_F(CameraProjectionTest, MainPrefersTheTaggedCamera) {
    Camera* first = Make({0, 0, 0}, {0, 0, 0}, false);
    Camera* tagged = Make({0, 0, 0}, {0, 0, 0}, false);
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    // A tag counts only while its camera is enabled, so the choice falls back to the untagged one.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
}

}  // namespace
