// The top every combatant is cloned from.
#include "combat/CombatTemplates.h"
#include "combat/DefendRing.h"
#include "combat/Gyro.h"
#include "combat/GyroCollider.h"
#include "combat/GyroRotating.h"
#include "combat/RingTurner.h"
#include "combat/WeaponControl.h"
#include "match/Layers.h"
#include "platform/physics/TriggerGroup.h"

namespace {

constexpr float BODY_RADIUS = 0.5f;
// 0.1 wider than the solid body, so triggers meet a top slightly before its solid surface is
// reached.
constexpr float BODY_TRIGGER_RADIUS = 0.6f;
// The ring sits at the height of the body's middle, where pieces meet bodies.
constexpr float RING_HEIGHT = 0.5f;
constexpr float RING_TURN_SPEED = 120.0f;

GameObject* Child(const char* name, Transform& parent, const Vector3& localPosition = Vector3(0)) {
    GameObject* o = GameObject::Create(name, &parent);
    o->transform().SetLocalPosition(localPosition);
    return o;
}

// Builds the whole top and wires its parts by pointer. Under the body, root carries the heading,
// rotating spins inside it, and the weapon ring hangs beside root, outside both.
GameObject* BuildGyroBase() {
    GameObject* top = GameObject::Create(CombatTemplates::GYRO_BASE);
    top->SetLayer(Layers::Gyro());
    auto* body = top->AddComponent<Rigidbody>();
    body->SetMass(Gyro::DEFAULT_WEIGHT);
    body->SetDrag(Gyro::DEFAULT_BODY_DRAG);
    // Pushes move a top, never tip or turn it: the heading belongs to `root`.
    body->SetFreezeRotation(true);
    auto* solid = top->AddComponent<SphereCollider>();
    solid->SetRadius(BODY_RADIUS);
    // Raised by its radius so the sphere rests on the object's origin, spanning heights 0 to 1.
    solid->SetCenter(Vector3(0, BODY_RADIUS, 0));
    auto* gyro = top->AddComponent<Gyro>();
    top->AddComponent<GyroCollider>()->gyro = gyro;

    Transform& t = top->transform();
    GameObject* root = Child("root", t);
    gyro->root = &root->transform();
    GameObject* rotating = Child("rotating", root->transform());
    gyro->rotating = rotating->AddComponent<GyroRotating>();
    // The foot sits under rotating, so the skin placed there spins, while monsterRoot sits
    // directly under root and only turns with the heading.
    gyro->foot = &Child("foot", rotating->transform())->transform();
    gyro->monsterRoot = &Child("monsterRoot", root->transform(), Vector3(0, 1, 0))->transform();
    gyro->center = &Child("center", root->transform(), Vector3(0, 1.2f, 0))->transform();
    gyro->arrow = Child("arrow", root->transform(), Vector3(0, 0.05f, 1.0f));
    gyro->crown = Child("crown", root->transform(), Vector3(0, 2.2f, 0));
    // Hidden until SetWinner shows it.
    gyro->crown->SetActive(false);
    gyro->speedUpVfx = Child("speedUpVfx", root->transform());
    gyro->speedUpVfx->SetActive(false);
    gyro->dieVfxPrefab = CombatTemplates::GYRO_DIE_VFX;

    GameObject* bodyTrigger = Child("bodyTrigger", t);
    bodyTrigger->SetLayer(Layers::Gyro());
    auto* trigger = bodyTrigger->AddComponent<SphereCollider>();
    trigger->SetRadius(BODY_TRIGGER_RADIUS);
    trigger->SetCenter(Vector3(0, BODY_RADIUS, 0));
    trigger->SetIsTrigger(true);
    // The trigger is an object of its own, so it needs its own link: FlyingWeapon looks for
    // GyroCollider on the very object it touched.
    bodyTrigger->AddComponent<GyroCollider>()->gyro = gyro;

    // The ring follows the top's position but not its heading, and turns on its own.
    GameObject* ringNode = Child("weaponControl", t, Vector3(0, RING_HEIGHT, 0));
    ringNode->AddComponent<platform::TriggerGroup>();
    ringNode->AddComponent<RingTurner>()->degreesPerSecond = RING_TURN_SPEED;
    auto* ring = ringNode->AddComponent<WeaponControl>();
    // Ring and top point at each other: the top fills and empties the ring, and the ring names the
    // top as its owner.
    ring->owner = gyro;
    ring->weaponUnitPrefab = CombatTemplates::WEAPON_UNIT;
    gyro->weaponControl = ring;

    GameObject* shield = Child("shield", ringNode->transform());
    GameObject* shieldRing = Child("ring", shield->transform());
    auto* defendRing = shield->AddComponent<DefendRing>();
    defendRing->weapons = ring;
    defendRing->ring = &shieldRing->transform();
    // At half radius progress the shield ring is scaled to 5.5, halfway between 3 and 8.
    defendRing->minRingSize = 3.0f;
    defendRing->maxRingSize = 8.0f;
    // Starts hidden with DefendRing already wired, so its OnEnable finds both pointers when the
    // shield is shown.
    shield->SetActive(false);
    ring->sheildObject = shield;
    return top;
}

GameObject* BuildDieVfx() {
    return GameObject::Create(CombatTemplates::GYRO_DIE_VFX);
}

}  // namespace

void CombatTemplates::RegisterGyroTemplate() {
    // The effect's name below is the one BuildGyroBase stores in dieVfxPrefab, so Die can spawn it
    // by name.
    World::RegisterTemplate(GYRO_BASE, BuildGyroBase);
    World::RegisterTemplate(GYRO_DIE_VFX, BuildDieVfx);
}
