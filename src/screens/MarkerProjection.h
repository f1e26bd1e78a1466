#pragma once

#include <cstdint>

#include "platform/Engine.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace platform {
class Camera;
}  // namespace platform

// Where a world point lands in a rectangle's own units, as seen by a camera. Every top's marker asks
// this each frame of the same camera and the same rectangle: the camera's matrices are worked out
// once for as long as the camera stands as it is, and the rectangle's place on its canvas once a
// frame, instead of an inverse and a walk up the canvas per marker. The figures are the camera's and
// the rectangle's own, computed in the same order.
class MarkerProjection {
  public:
    struct Result {
        Vector2 local;  // in the rectangle's units, from its pivot
        float depth;    // in front of the camera when positive
    };

    Result Project(const platform::Camera& camera, const platform::RectTransform& rect, const Vector3& world);

  private:
    struct CameraKey {
        const platform::Camera* camera = nullptr;
        Vector3 position{0};
        Quaternion rotation{1, 0, 0, 0};
        bool orthographic = false;
        float orthographicSize = 0, fieldOfView = 0, nearClipPlane = 0, farClipPlane = 0;
        int width = 0, height = 0;
        bool operator==(const CameraKey&) const = default;
    };
    struct RectKey {
        const platform::RectTransform* rect = nullptr;
        uint64_t world = 0;
        unsigned long frame = 0;
        bool operator==(const RectKey&) const = default;
    };

    CameraKey _cameraKey;
    platform::Matrix4 _view{1}, _projection{1};
    bool _hasCamera = false;
    RectKey _rectKey;
    Vector2 _pivotPosition{0};
    Vector2 _scale{1};
    float _canvasScale = 1;
    bool _hasRect = false;
};
