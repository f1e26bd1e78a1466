/*
 * Builds a tilted camera as a child of the rig, so it moves with the rig through parenting alone.
 * LateUpdate only copies the rig's orthographic size into the camera each frame.
 */
#include "visuals/FollowCamera.h"

#include <cmath>

#include "combat/CameraFollow.h"

platform::Camera* FollowCamera::Create(Transform& rig) {
    GameObject* object = GameObject::Create("MainCamera", &rig);
    object->SetTag("MainCamera");
    float pitch = PITCH * math::kDeg2Rad;
    Vector3 forward(0, -std::sin(pitch), std::cos(pitch));
    // Backs off 40 units along the view direction from a point 1 ahead of the rig. At 50 degrees
    // forward is about (0, -0.77, 0.64), which puts the camera near (0, 30.6, -24.7).
    object->transform().SetLocalPosition(Vector3(0, 0, LOOK_AHEAD) - forward * DISTANCE);
    object->transform().SetLocalEulerAngles(Vector3(PITCH, 0, 0));
    auto* camera = object->AddComponent<platform::Camera>();
    camera->orthographic = true;
    // A tight depth range keeps the 16-bit depth buffers precise enough for the stacked floors.
    camera->nearClipPlane = 5;
    camera->farClipPlane = 90;
    if (CameraFollow* follow = rig.gameObject().GetComponent<CameraFollow>())
        camera->orthographicSize = follow->OrthographicSize();
    object->AddComponent<FollowCamera>();
    return camera;
}

void FollowCamera::LateUpdate() {
    auto* camera = GetComponent<platform::Camera>();
    Transform* rig = transform().parent();
    CameraFollow* follow = rig ? rig->gameObject().GetComponent<CameraFollow>() : nullptr;
    if (camera && follow) camera->orthographicSize = follow->OrthographicSize();
}
