// Markers share one projection of the match camera into the HUD's rectangle: it must give what the
// camera and the rectangle give on their own, and follow either when it moves.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/device/DeviceInfo.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "screens/MarkerProjection.h"
#include "support/WorldFixture.h"

using namespace platform;

namespace {

class MarkerProjectionTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Not the reference size, so the canvas scales.
        DeviceInfo::SetScreenSize(540, 1170);
        GameObject* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvasObject->AddComponent<Canvas>();
        GameObject* markers = GameObject::Create("Markers", &canvasObject->transform());
        rect = markers->AddComponent<RectTransform>();
        rect->sizeDelta = {600, 1000};
        rect->anchoredPosition = {15, -30};
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->transform().SetPosition({0, 12, -14});
        cameraObject->transform().SetEulerAngles({40, 0, 0});
        camera = cameraObject->AddComponent<Camera>();
    }
    void TearDown() override {
        DeviceInfo::Reset();
        WorldFixture::TearDown();
    }

    // What a marker worked out on its own before it shared the projection.
    void ExpectAsCameraAndRectangle(const Vector3& world) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        const Vector2 local = rect->ScreenToLocalPoint(Vector2(screen.x, screen.y));
        const MarkerProjection::Result at = projection.Project(*camera, *rect, world);
        EXPECT_EQ(at.local.x, local.x) << world.x << ", " << world.y << ", " << world.z;
        EXPECT_EQ(at.local.y, local.y) << world.x << ", " << world.y << ", " << world.z;
        EXPECT_EQ(at.depth, screen.z) << world.x << ", " << world.y << ", " << world.z;
    }
    void ExpectAsCameraAndRectangleForAll() {
        // Centre, off to each side, far ahead, and one behind the camera.
        for (const Vector3& p :
             {Vector3(0, 0, 0), Vector3(-9, 0, 4), Vector3(7, 1, -3), Vector3(0, 0, 60), Vector3(2, 0, -40)})
            ExpectAsCameraAndRectangle(p);
    }

    RectTransform* rect = nullptr;
    Camera* camera = nullptr;
    MarkerProjection projection;
};

TEST_F(MarkerProjectionTest, FollowsTheCameraAndTheRectangleAsTheyChange) {
    Frames(1);
    ExpectAsCameraAndRectangleForAll();
    // The camera may move between two markers of one frame.
    camera->transform().SetPosition({3, 10, -12});
    ExpectAsCameraAndRectangleForAll();
    camera->transform().SetEulerAngles({55, 10, 0});
    ExpectAsCameraAndRectangleForAll();
    camera->orthographic = true;
    ExpectAsCameraAndRectangleForAll();
    camera->orthographicSize = 7;
    ExpectAsCameraAndRectangleForAll();
    DeviceInfo::SetScreenSize(720, 1280);
    Frames(1);
    ExpectAsCameraAndRectangleForAll();
    // The layout moves from one frame to the next.
    rect->anchoredPosition = {-40, 25};
    rect->sizeDelta = {500, 900};
    Frames(1);
    ExpectAsCameraAndRectangleForAll();
}

TEST_F(MarkerProjectionTest, ACameraOrRectangleInAnotherPlaceIsNotTakenForTheLastOne) {
    Frames(1);
    ExpectAsCameraAndRectangleForAll();
    GameObject* other = GameObject::Create("Other");
    other->transform().SetPosition({0, 30, 0});
    other->transform().SetEulerAngles({90, 0, 0});
    camera = other->AddComponent<Camera>();
    ExpectAsCameraAndRectangleForAll();
    GameObject* side = GameObject::Create("Side", &rect->transform());
    rect = side->AddComponent<RectTransform>();
    rect->anchoredPosition = {100, 200};
    ExpectAsCameraAndRectangleForAll();
}

}  // namespace
