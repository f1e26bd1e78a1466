#pragma once
// A view of the world: orthographic (half height `orthographicSize`) or
// perspective (vertical `fieldOfView` in degrees). Looks along its object's
// forward axis (+z); screen points are pixels from the lower left corner with
// z the distance in front of the camera.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderTexture.h"

namespace platform {

class Camera : public Component {
  public:
    enum class ClearFlags { SolidColor, Depth, Nothing };

    bool orthographic = false;
    float orthographicSize = 5;
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // Cameras draw in increasing depth; off-screen ones before the screen.
    float depth = 0;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    // Bit n set: objects on layer n are drawn.
    uint32_t cullingMask = 0xFFFFFFFFu;
    std::shared_ptr<RenderTexture> targetTexture;

    // The enabled camera tagged "MainCamera", else the first enabled camera that draws to the screen.
    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // World to GL eye space (the world's +z forward becomes GL's -z).
    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // `screen.z` is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // Like the screen versions with (0, 0) .. (1, 1) across the view.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;

    void OnEnable() override;
    void OnDisable() override;
    RegistryLink& registryLink() { return _link; }
    const RegistryLink& registryLink() const { return _link; }

  private:
    RegistryLink _link;
};

}  // namespace platform
