// The weapon piece and its models.
#include "combat/CombatTemplates.h"
#include "combat/WeaponUnit.h"
#include "match/Layers.h"

namespace {

// A blade lying along its forward axis; the tip marks where the ring's circle runs.
const Vector3 BLADE_SIZE{2 * WeaponUnit::DEFAULT_WEAPON_HALF_WIDTH, 0.3f, 1.0f};

// The piece gets no collider here; the box comes with the model it wears.
GameObject* BuildWeaponUnit() {
    GameObject* piece = GameObject::Create(CombatTemplates::WEAPON_UNIT);
    piece->SetLayer(Layers::Weapon());
    auto* body = piece->AddComponent<Rigidbody>();
    // Kinematic, so gravity and hits do not move a new piece.
    body->SetIsKinematic(true);
    // A flying piece spins flat, so it lands flat.
    body->SetConstraints(platform::RigidbodyConstraints::FreezeRotationX |
                         platform::RigidbodyConstraints::FreezeRotationZ);
    CombatTemplates::AddWeaponUnitRules(*piece);
    return piece;
}

// The box is a trigger, so it reports touches without pushing. It measures 0.2 x 0.3 x 1.0, and
// the tip sits half a length forward, at z = 0.5.
GameObject* BuildSkinFrame() {
    GameObject* frame = GameObject::Create(CombatTemplates::WEAPON_SKIN_FRAME);
    frame->SetLayer(Layers::Weapon());
    auto* box = frame->AddComponent<BoxCollider>();
    box->SetSize(BLADE_SIZE);
    box->SetIsTrigger(true);
    GameObject* tip = GameObject::Create("top", &frame->transform());
    tip->transform().SetLocalPosition(Vector3(0, 0, BLADE_SIZE.z * 0.5f));
    return frame;
}

// Starts from the plain frame, so the default model has the same box and tip; it then gets its own
// name and a child to be seen.
GameObject* BuildDefaultSkin() {
    GameObject* skin = BuildSkinFrame();
    skin->SetName(CombatTemplates::DEFAULT_WEAPON_SKIN);
    GameObject* look = GameObject::Create("box", &skin->transform());
    // Scaling the child alone leaves the collider and the tip, which belong to the parent, at
    // their own size.
    look->transform().SetLocalScale(BLADE_SIZE);
    return skin;
}

}  // namespace

// Shared by the builder above and WeaponUnitPool::Make, so a reused body gets the same setting as
// a new piece.
WeaponUnit* CombatTemplates::AddWeaponUnitRules(GameObject& body) {
    auto* unit = body.AddComponent<WeaponUnit>();
    unit->defaultSkinPrefab = DEFAULT_WEAPON_SKIN;
    return unit;
}

void CombatTemplates::RegisterWeaponUnitTemplates() {
    World::RegisterTemplate(WEAPON_UNIT, BuildWeaponUnit);
    World::RegisterTemplate(WEAPON_SKIN_FRAME, BuildSkinFrame);
    World::RegisterTemplate(DEFAULT_WEAPON_SKIN, BuildDefaultSkin);
}
