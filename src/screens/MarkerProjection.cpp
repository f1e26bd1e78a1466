/*
 * Turns a world point into a rectangle's local units in three steps: world to clip space, clip
 * space to pixels, pixels to the rectangle. The first and last steps rest on two separate caches,
 * each refilled when its key differs from the last call's. Each cache holds one entry, so
 * alternating between two cameras or two rectangles recomputes on every call.
 */
#include "screens/MarkerProjection.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

MarkerProjection::Result MarkerProjection::Project(const platform::Camera& camera,
                                                   const platform::RectTransform& rect,
                                                   const Vector3& world) {
    const CameraKey cameraKey{&camera,
                              camera.transform().position(),
                              camera.transform().rotation(),
                              camera.orthographic,
                              camera.orthographicSize,
                              camera.fieldOfView,
                              camera.nearClipPlane,
                              camera.farClipPlane,
                              camera.pixelWidth(),
                              camera.pixelHeight()};
    // The keys compare exactly, so the slightest camera movement refreshes both matrices. A camera
    // setting that affects them must be part of the key, or a change to it would go unnoticed.
    if (!_hasCamera || !(cameraKey == _cameraKey)) {
        _cameraKey = cameraKey;
        _view = camera.worldToCameraMatrix();
        _projection = camera.projectionMatrix();
        _hasCamera = true;
    }
    // The rectangle's layout may change between frames only; its frame depends on every parent's.
    platform::World* current = platform::World::Current();
    const RectKey rectKey{&rect, current ? current->serial() : 0, current ? current->time().frameCount : 0};
    if (!_hasRect || !(rectKey == _rectKey)) {
        _rectKey = rectKey;
        const platform::RectTransform::Frame frame = rect.ComputeFrame();
        _pivotPosition = frame.pivotPosition;
        _scale = frame.scale;
        // A rectangle squashed flat still maps points somewhere rather than to infinity.
        for (int i = 0; i < 2; ++i)
            if (std::abs(_scale[i]) < 1e-12f) _scale[i] = 1e-12f;
        const platform::Canvas* canvas = rect.canvas();
        _canvasScale = canvas ? canvas->scaleFactor() : 1.0f;
        _hasRect = true;
    }
    // As Camera::WorldToScreenPoint has it.
    const Vector4 eye = _view * Vector4(world, 1);
    const Vector4 clip = _projection * eye;
    // Keeps the divisions below finite when w is almost zero; a larger negative w keeps its sign.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // Maps -1..1 to 0..width: 0.5 on 800 pixels gives 600. With canvas scale 2, pivot position 100
    // and rectangle scale 1, the local x is 600 / 2 - 100 = 200.
    const Vector2 screen((clip.x / w * 0.5f + 0.5f) * static_cast<float>(cameraKey.width),
                         (clip.y / w * 0.5f + 0.5f) * static_cast<float>(cameraKey.height));
    // As RectTransform::ScreenToLocalPoint has it.
    return {(screen / _canvasScale - _pivotPosition) / _scale, -eye.z};
}
