/*
 * Dresses a mine in simple shapes when it starts, then keeps its light blinking. Start builds the
 * shell, band, spikes and light, and adds floor marks for both ranges if a Mine component is
 * present. LateUpdate swaps the light between two ready materials and repaints the band when the
 * Mine component is not the one it was last painted for.
 */
#include "visuals/MineLook.h"

#include <cmath>

#include "combat/Gyro.h"
#include "effects/Mine.h"
#include "visuals/LookLibrary.h"
#include "visuals/ModelDresser.h"
#include "visuals/Palette.h"

namespace {

void AddRangeMark(GameObject* range, Color c) {
    if (!range) return;
    Transform& t = range->transform();
    // The range node sits at the mine's centre; its marks lie on the floor.
    auto* edge = GameObject::Create("edge", &t);
    edge->AddComponent<platform::MeshRenderer>(LookLibrary::ThinRing(),
                                               LookLibrary::Fade(Palette::WithAlpha(c, 0.75f)));
    edge->transform().SetLocalPosition(Vector3(0, -0.26f, 0));
    edge->transform().SetLocalScale(Vector3(1, 3, 1));
    auto* fill = GameObject::Create("fill", &t);
    fill->AddComponent<platform::MeshRenderer>(LookLibrary::Disc(),
                                               LookLibrary::Fade(Palette::WithAlpha(c, 0.16f)));
    fill->transform().SetLocalPosition(Vector3(0, -0.27f, 0));
}

}  // namespace

void MineLook::Start() {
    Mine* mine = GetComponent<Mine>();
    Transform& t = transform();
    Color shell = Palette::Hex(0x3A3F4F);
    ModelDresser::AddShape(t, "shell", "sphere", shell, Vector3(0), Vector3(0), Vector3(0.62f, 0.45f, 0.62f));
    _band = ModelDresser::AddShape(t, "band", "torus", Color(), Vector3(0), Vector3(0),
                                   Vector3(0.8f, 0.8f, 0.8f));
    PaintBand(mine);
    for (int i = 0; i < 6; ++i) {
        // The angle serves as place and heading: for i = 1 it is 60, giving x = 0.31 and z = 0.18,
        // and the pitch of 90 lays the cone flat, pointing outward.
        float a = i * 60.0f;
        float r = a * math::kDeg2Rad;
        ModelDresser::AddShape(t, "spike", "cone", Palette::Hex(0xC9CED8),
                               Vector3(std::sin(r) * 0.36f, 0.02f, std::cos(r) * 0.36f), Vector3(90, a, 0),
                               Vector3(0.1f, 0.2f, 0.1f));
    }
    // Both are made once, so a blink only swaps pointers and leaves the shared materials
    // untouched.
    _on = LookLibrary::Glow(Palette::Hex(0xFF4040));
    _off = LookLibrary::Solid(Palette::Hex(0x6B1A1A));
    _light = ModelDresser::AddShape(t, "light", "sphere", Color(), Vector3(0, 0.24f, 0), Vector3(0),
                                    Vector3(0.16f));
    _light->material = _on;
    if (mine) {
        AddRangeMark(mine->safeRange, mine->safeColor);
        AddRangeMark(mine->dangerRange, mine->dangerColor);
    }
}

void MineLook::PaintBand(Mine* mine) {
    // Noted even when it is null or there is no band, so LateUpdate does not repaint on each
    // frame.
    _paintedFor = mine;
    if (!_band) return;
    Gyro* owner = mine ? mine->owner.Get() : nullptr;
    _band->material = LookLibrary::Solid(owner ? owner->GetPlayerColor() : Palette::Hex(0xFF5E5E));
}

void MineLook::LateUpdate() {
    if (!_light) return;
    Mine* mine = GetComponent<Mine>();
    if (mine != _paintedFor.Get()) PaintBand(mine);
    // Below 3 left, the blink rises from 3 to 8 cycles a second. At time 2.1 and rate 3, 6.3
    // leaves 0.3, so the light is on; at 2.2, 6.6 leaves 0.6 and it is off. Without a Mine the 5
    // keeps the slow rate.
    float remain = mine ? mine->RemainTime() : 5.0f;
    float rate = remain < 3.0f ? 8.0f : 3.0f;
    _light->material = std::fmod(Time::time() * rate, 1.0f) < 0.5f ? _on : _off;
}
