/*
 * Converts points between world, viewport and screen, and picks the main camera. World points go
 * through the view and projection matrices to the viewport, then scale by the pixel size of the
 * target texture or screen; the inverse path undoes this. Enabled cameras enter the world's
 * registry, which main searches.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/DeviceInfo.h"

namespace platform {

Camera* Camera::main() {
    World* world = World::Current();
    if (!world) return nullptr;
    RenderRegistry* registry = RenderRegistry::Find(*world);
    if (!registry) return nullptr;
    Camera* fallback = nullptr;
    for (Camera* c : registry->cameras.Items()) {
        if (c->IsDestroyed()) continue;
        if (c->gameObject().tag() == "MainCamera") return c;
        if (!fallback && !c->targetTexture) fallback = c;
    }
    return fallback;
}

// A slot of 0 or more means already registered, which prevents a second entry. The registry is
// remembered so that OnDisable leaves the same one, whatever world is current by then.
void Camera::OnEnable() {
    World* world = World::Current();
    if (!world || _link.slot >= 0) return;
    _link.registry = &RenderRegistry::Of(*world);
    _link.registry->cameras.Add(this, _link);
}

void Camera::OnDisable() {
    if (!_link.registry) return;
    _link.registry->cameras.Remove(_link);
    _link.registry = nullptr;
}

int Camera::pixelWidth() const {
    return targetTexture ? targetTexture->width() : DeviceInfo::ScreenWidth();
}

int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : DeviceInfo::ScreenHeight();
}

float Camera::aspect() const {
    int h = pixelHeight();
    return h > 0 ? float(pixelWidth()) / float(h) : 1.0f;
}

Matrix4 Camera::worldToCameraMatrix() const {
    // Scale on the camera's own object must not squash the view.
    Matrix4 pose =
        glm::translate(Matrix4(1), transform().position()) * glm::mat4_cast(transform().rotation());
    // The flip follows the inverse pose: a point 5 units ahead gets eye z -5.
    return glm::scale(Matrix4(1), Vector3(1, 1, -1)) * glm::inverse(pose);
}

Matrix4 Camera::projectionMatrix() const {
    float a = aspect();
    if (orthographic) {
        // Half height 5 at aspect 2 shows an area 20 wide and 10 high.
        float h = orthographicSize;
        return glm::ortho(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(fieldOfView * math::kDeg2Rad, a, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector4 eye = worldToCameraMatrix() * Vector4(world, 1);
    Vector4 clip = projectionMatrix() * eye;
    // Keeps the division finite for points in the camera's own plane, where w is 0.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    float nx = viewport.x * 2 - 1, ny = viewport.y * 2 - 1, d = viewport.z;
    Vector3 eye;
    if (orthographic) {
        eye = {nx * orthographicSize * aspect(), ny * orthographicSize, -d};
    } else {
        // Half the view height at distance 1: 60 degrees gives 0.577, so at distance 10 the top
        // edge lies 5.77 above the centre.
        float t = std::tan(fieldOfView * 0.5f * math::kDeg2Rad);
        eye = {nx * t * aspect() * d, ny * t * d, -d};
    }
    return Vector3(glm::inverse(worldToCameraMatrix()) * Vector4(eye, 1));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint({screen.x / float(pixelWidth()), screen.y / float(pixelHeight()), screen.z});
}

}  // namespace platform
