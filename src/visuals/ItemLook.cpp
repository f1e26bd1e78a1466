/*
 * Shows an item as a spinning, bobbing gem above a pulsing ring, both coloured by the effect in
 * the item's resource. Start builds the parts once, and LateUpdate computes each pose from the
 * game time, so no animation state is kept.
 */
#include "visuals/ItemLook.h"

#include <cmath>

#include "effects/Item.h"
#include "effects/StatusEffectResource.h"
#include "effects/StatusEffectType.h"
#include "platform/render/MeshRenderer.h"
#include "visuals/LookLibrary.h"
#include "visuals/ModelDresser.h"
#include "visuals/Palette.h"

Color ItemLook::ColourOf(StatusEffectType type) {
    switch (type) {
        case StatusEffectType::Stunned:
            return Palette::Hex(0xFFD23F);
        case StatusEffectType::LandMines:
            return Palette::Hex(0xFF5E5E);
        case StatusEffectType::WeaponCircle:
            return Palette::Hex(0xB86BFF);
        case StatusEffectType::SpeedUp:
            return Palette::Hex(0x3BD5F0);
        default:
            return Palette::Hex(0xF4F6FA);
    }
}

void ItemLook::Start() {
    // An item without a resource still gets a gem, in ColourOf's default colour.
    Item* item = GetComponent<Item>();
    StatusEffectType type =
        item && item->Resource() ? item->Resource()->statusEffectType : StatusEffectType::None;
    Color c = ColourOf(type);
    GameObject* gem = GameObject::Create("gem", &transform());
    gem->SetLayer(gameObject().layer());
    _gem = &gem->transform();
    ModelDresser::AddShape(*_gem, "facet", "box", c, Vector3(0), Vector3(45, 0, 45), Vector3(0.5f));
    ModelDresser::AddShape(*_gem, "core", "sphere", Palette::Lighten(c, 0.6f), Vector3(0), Vector3(0),
                           Vector3(0.58f));
    _halo = LookLibrary::Fade(Palette::WithAlpha(c, 0.5f));
    // LateUpdate looks this child up by name, so the two strings must match.
    GameObject* halo = GameObject::Create("halo", &transform());
    halo->AddComponent<platform::MeshRenderer>(LookLibrary::ThinRing(), _halo);
    halo->transform().SetLocalPosition(Vector3(0, -1.1f, 0));
    halo->transform().SetLocalScale(Vector3(1.4f, 4, 1.4f));
}

void ItemLook::LateUpdate() {
    // Start sets _gem and _halo together, so this one test covers both.
    if (!_gem) return;
    float t = Time::time();
    _gem->SetLocalEulerAngles(Vector3(0, t * 90.0f, 0));
    _gem->SetLocalPosition(Vector3(0, 0.12f * std::sin(t * 3.0f), 0));
    // The halo stays on the floor while the item rises out of it.
    Transform& halo = *transform().Find("halo");
    // Set in world space: x and z follow the item while y stays at 0.03, overriding the -1.1
    // offset from Start.
    halo.SetPosition(Vector3(transform().position().x, 0.03f, transform().position().z));
    _halo->color.a = 0.35f + 0.2f * std::sin(t * 5.0f);
}
