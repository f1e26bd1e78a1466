/*
 * Runs a pick-up from its rise to its collection. Spawn starts the tween and stores the resource;
 * a trigger contact is then traced back to a top, directly through its body or through the owner
 * of a ring piece, and ends in ApplyGyro. That hands over the effect, shows the flash, counts the
 * pick-up and destroys the object.
 */
#include "effects/Item.h"

#include "audio/GameSounds.h"
#include "combat/Gyro.h"
#include "combat/GyroCollider.h"
#include "combat/WeaponUnit.h"
#include "effects/ItemManager.h"
#include "effects/ParticleManager.h"
#include "match/GameManager.h"
#include "match/Layers.h"

// Keeps x and z but replaces the height: the item moves from y -1 to 1.2 in half a second,
// whatever y it was placed at.
void Item::Spawn(StatusEffectResource* resource) {
    Vector3 p = transform().position();
    transform().SetPosition({p.x, SPAWN_START_HEIGHT, p.z});
    _tween = DOMove(transform(), {p.x, SPAWN_END_HEIGHT, p.z}, SPAWN_DURATION).SetEase(Ease::InOutCubic);
    _resource = resource;
}

void Item::OnTriggerEnter(Collider& other) {
    if (_collected) return;
    GameObject& object = other.gameObject();
    if (object.layer() == Layers::Gyro()) {
        auto* link = object.GetComponent<GyroCollider>();
        Gyro* gyro = link ? link->gyro : nullptr;
        if (gyro && !gyro->IsDestroyed())
            ApplyGyro(gyro);
        else
            Log::Error("Failed to find Gyro component in parent: " + object.name());
    } else if (object.layer() == Layers::Weapon()) {
        auto* unit = object.GetComponentInParent<WeaponUnit>();
        if (!unit) {
            Log::Error("Failed to get component WeaponUnit: " + object.name());
            return;
        }
        // A loose piece has no owner and leaves the item where it is.
        if (Gyro* owner = unit->GetOwner(); owner && !owner->IsDestroyed()) ApplyGyro(owner);
    }
}

void Item::ApplyGyro(Gyro* gyro) {
    if (_collected || !gyro) return;
    // Set before the effect starts, so a further contact during the calls below, or before the
    // destruction takes hold, returns at the top.
    _collected = true;
    if (GameManager::instance && GameManager::instance->PlayerGyro() == gyro)
        GameSounds::Play(SoundEvent::Pickup);
    // Without a resource the item is still used up and counted, but gives nothing.
    if (_resource) gyro->StartStatusEffect(_resource);
    if (_tween) _tween.Kill();
    // The flash plays from the effects' pools where they keep it, else from a clone of its own.
    if (!activeVfxPrefab.empty() &&
        !(ParticleManager::instance && ParticleManager::instance->SpawnPooled(
                                           activeVfxPrefab, transform().position(), ACTIVE_VFX_LIFE_TIME))) {
        if (GameObject* vfx = Instantiate(activeVfxPrefab, transform().position(), Quaternion(1, 0, 0, 0)))
            Destroy(vfx, ACTIVE_VFX_LIFE_TIME);
    }
    if (ItemManager::instance) ItemManager::instance->CountItemPicked();
    Destroy(&gameObject());
}

// Also covers an item removed without being collected, whose tween would otherwise still be aimed
// at its transform.
void Item::OnDestroy() {
    DOKill(transform());
}
