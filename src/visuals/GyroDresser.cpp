/*
 * Each frame walks the living and dead tops, the active root objects and the camera rig's
 * children, and adds a look to those that lack one. For tops, items, mines and bursts the look
 * component itself is the record of having been dressed, so a pass can be repeated without
 * doubling or recounting anything. Roots are recognised by name alone, and a reused death effect
 * is coloured again.
 */
#include "visuals/GyroDresser.h"

#include <cstring>
#include <limits>

#include "combat/CameraFollow.h"
#include "combat/CombatTemplates.h"
#include "combat/Gyro.h"
#include "combat/WeaponControl.h"
#include "combat/WeaponUnit.h"
#include "effects/EffectTemplates.h"
#include "match/GameManager.h"
#include "visuals/BurstLook.h"
#include "visuals/ItemLook.h"
#include "visuals/MineLook.h"
#include "visuals/Palette.h"
#include "visuals/PieceDresser.h"
#include "visuals/TopLook.h"
#include "visuals/VisualTemplates.h"

namespace {

struct BurstName {
    const char* name;
    BurstLook::Kind kind;
    // Passed to Palette::Hex. The Death row's value goes unused, because DressRoot asks
    // DeathColourNear for that kind.
    unsigned tone;
};

const BurstName kBursts[] = {
    {EffectTemplates::NORMAL_HIT_PARTICLES, BurstLook::Kind::Hit, 0xFFC46B},
    {EffectTemplates::SMASH_HIT_PARTICLES, BurstLook::Kind::Smash, 0xFF8A4C},
    {EffectTemplates::ITEM_ACTIVE_VFX, BurstLook::Kind::Pickup, 0x9CF0FF},
    {EffectTemplates::MINE_EXPLODE_VFX, BurstLook::Kind::Blast, 0xFF6A3D},
    {CombatTemplates::GYRO_DIE_VFX, BurstLook::Kind::Death, 0xFFFFFF},
    {VisualTemplates::VICTORY_VFX, BurstLook::Kind::Confetti, 0xFFFFFF},
};

}  // namespace

void GyroDresser::Awake() {
    instance = this;
}

void GyroDresser::OnDestroy() {
    // Only the registered dresser clears the pointer, so one destroyed after its replacement woke
    // leaves the replacement in place.
    if (instance == this) instance = nullptr;
}

void GyroDresser::LateUpdate() {
    DressAll();
}

void GyroDresser::DressAll() {
    if (GameManager* gm = GameManager::instance)
        for (Gyro* gyro : gm->Gyros())
            if (gyro && !gyro->IsDestroyed()) DressTop(*gyro);
    // An inactive root is passed over until a later pass finds it active.
    for (GameObject* root : World::Get().RootObjects())
        if (root->activeInHierarchy()) DressRoot(*root);
    // The victory effect is made under the camera rig, so it moves with the view.
    if (CameraFollow* rig = CameraFollow::instance)
        for (Transform* child : rig->transform().children())
            if (child->gameObject().name() == VisualTemplates::VICTORY_VFX) DressRoot(child->gameObject());
}

void GyroDresser::DressTop(Gyro& gyro) {
    if (!gyro.GetComponent<TopLook>()) {
        gyro.gameObject().AddComponent<TopLook>();
        ++_dressed;
    }
    // Pieces on a ring are reached through their top; loose ones are found by name in DressRoot.
    if (WeaponControl* ring = gyro.weaponControl)
        for (WeaponUnit* unit : ring->Units())
            if (PieceDresser::Dress(*unit)) ++_dressed;
}

Color GyroDresser::DeathColourNear(const Vector3& at) const {
    // The death effect appears where a top just died; it takes that top's colour.
    Color best = Palette::Hex(0xFFFFFF);
    // Starts at the largest float so that the first dead top wins. Squared distances are enough
    // for comparing, and with no dead top the answer stays white.
    float bestDistance = std::numeric_limits<float>::max();
    if (GameManager* gm = GameManager::instance)
        for (Gyro* gyro : gm->Gyros()) {
            if (!gyro || gyro->IsDestroyed() || !gyro->IsDead()) continue;
            float d = math::SqrMagnitude(gyro->transform().position() - at);
            if (d < bestDistance) {
                bestDistance = d;
                best = gyro->GetPlayerColor();
            }
        }
    return best;
}

void GyroDresser::DressRoot(GameObject& object) {
    const std::string& name = object.name();
    if (name == CombatTemplates::WEAPON_UNIT) {
        if (auto* unit = object.GetComponent<WeaponUnit>(); unit && PieceDresser::Dress(*unit)) ++_dressed;
        return;
    }
    if (name == EffectTemplates::ITEM) {
        if (!object.GetComponent<ItemLook>()) {
            object.AddComponent<ItemLook>();
            ++_dressed;
        }
        return;
    }
    if (name == EffectTemplates::MINE) {
        if (!object.GetComponent<MineLook>()) {
            object.AddComponent<MineLook>();
            ++_dressed;
        }
        return;
    }
    // Names are unique in the table, so the first match ends the search. A root that matches no
    // row is left as it is.
    for (const BurstName& burst : kBursts) {
        if (name != burst.name) continue;
        const bool death = burst.kind == BurstLook::Kind::Death;
        if (auto* look = object.GetComponent<BurstLook>()) {
            // Death effects come from a pool: one back for another top wears that top's colour.
            if (death && look->PlayedSinceToned())
                look->Retone(DeathColourNear(object.transform().position()));
            return;
        }
        Color tone = death ? DeathColourNear(object.transform().position()) : Palette::Hex(burst.tone);
        object.AddComponent<BurstLook>()->Setup(burst.kind, tone);
        ++_dressed;
        return;
    }
}
