#pragma once
// The view of the match: an orthographic camera tilted down onto the arena,
// riding under the CameraFollow rig and zooming with it. Screen up is world
// +z and screen right is world +x, as the stick expects.
#include "platform/Engine.h"
#include "platform/render/Camera.h"

class FollowCamera : public Component {
  public:
    static constexpr float PITCH = 50.0f;
    static constexpr float DISTANCE = 40.0f;
    // Aim a little ahead of the top, so more of the arena shows in front of it.
    static constexpr float LOOK_AHEAD = 1.0f;

    // Adds the camera object under `rig` and returns its camera.
    static platform::Camera* Create(Transform& rig);

    void LateUpdate() override;
};
