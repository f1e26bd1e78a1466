#include "visuals/ForceFieldLook.h"

#include <cmath>

#include "platform/render/MeshRenderer.h"
#include "visuals/LookLibrary.h"
#include "visuals/ModelDresser.h"
#include "visuals/Palette.h"

void ForceFieldLook::Setup(Vector3 size, Vector3 direction, Color colour) {
    Transform& t = transform();
    // Direction is in world space; the arrows are laid out in the field's own frame.
    Vector3 local = glm::inverse(t.rotation()) * math::SafeNormalize(Vector3(direction.x, 0, direction.z));
    if (math::SqrMagnitude(local) < 0.5f) local = Vector3(0, 0, 1);
    _along = local;
    _across = Vector3(_along.z, 0, -_along.x);
    float width = std::fabs(glm::dot(_across, size));
    _length = std::fabs(glm::dot(_along, size));
    _floorY = -size.y * 0.5f;

    _pad = LookLibrary::Fade(Palette::WithAlpha(colour, 0.22f));
    GameObject* pad = GameObject::Create("pad", &t);
    pad->AddComponent<platform::MeshRenderer>(LookLibrary::Shape("box"), _pad);
    // Well clear of the floor's surface and tiles: a pad a few hundredths above them fought them
    // in a 16-bit depth buffer and showed the floor through in stripes.
    pad->transform().SetLocalPosition(Vector3(0, _floorY + PAD_LIFT, 0));
    pad->transform().SetLocalScale(Vector3(size.x, 0.04f, size.z));

    int rows = std::max(1, static_cast<int>(_length / ARROW_SPACING));
    int columns = std::max(1, static_cast<int>(width / 3.0f));
    float yaw = math::kRad2Deg * std::atan2(_along.x, _along.z);
    Color arrow = Palette::Lighten(colour, 0.35f);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            float across = (c + 0.5f) / columns * width - width * 0.5f;
            auto* node = ModelDresser::AddShape(t, "arrow", "prism", arrow, Vector3(0), Vector3(0, yaw, 0),
                                                Vector3(0.9f, 0.05f, 0.7f));
            node->material = LookLibrary::Glow(arrow);
            _arrows.push_back({&node->transform(), r * ARROW_SPACING, across});
        }
    LateUpdate();
}

float ForceFieldLook::Offset() const {
    return std::fmod(Time::time() * ARROW_SPEED, ARROW_SPACING);
}

void ForceFieldLook::LateUpdate() {
    if (_arrows.empty()) return;
    float shift = Offset();
    float t = Time::time();
    _pad->color.a = 0.18f + 0.06f * std::sin(t * 2.5f);
    for (Arrow& a : _arrows) {
        float along = std::fmod(a.along + shift, _length) - _length * 0.5f;
        // Arrows grow in at the start of the field and shrink out at its end.
        float k = (along + _length * 0.5f) / _length;
        float s = std::min(1.0f, std::min(k, 1 - k) * 6.0f);
        a.node->SetLocalPosition(_along * along + _across * a.across + Vector3(0, _floorY + ARROW_LIFT, 0));
        a.node->SetLocalScale(Vector3(0.9f * s, 0.05f, 0.7f * s));
    }
}
