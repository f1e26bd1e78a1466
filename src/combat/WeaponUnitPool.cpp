#include "combat/WeaponUnitPool.h"

#include <algorithm>

#include "combat/CombatTemplates.h"
#include "combat/WeaponUnit.h"

WeaponUnitPool& WeaponUnitPool::Get() {
    if (instance && !instance->IsDestroyed()) return *instance;
    GameObject* root = GameObject::Create("WeaponUnitPool");
    root->SetActive(false);
    return *root->AddComponent<WeaponUnitPool>();
}

void WeaponUnitPool::Awake() {
    instance = this;
}

void WeaponUnitPool::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void WeaponUnitPool::Fill(int count) {
    if (!World::HasTemplate(CombatTemplates::WEAPON_UNIT)) return;
    const size_t want = static_cast<size_t>(std::max(count, 0));
    _kept.Reserve(want);
    // Built under the inactive pool, so their bodies never enter the scene here.
    while (_kept.Count() < want) {
        GameObject* body = Instantiate(CombatTemplates::WEAPON_UNIT, &transform());
        if (!body) return;
        if (_kept.Count() == 0) {
            _position = body->transform().localPosition();
            _rotation = body->transform().localRotation();
            _scale = body->transform().localScale();
        }
        if (auto* rules = body->GetComponent<WeaponUnit>()) Destroy(rules);
        body->SetActive(false);
        // Ready from the next frame, once the rules it was built with are gone.
        _kept.Put(*body);
    }
}

GameObject* WeaponUnitPool::Make(const std::string& prefab, Transform* parent, const Vector3* position) {
    GameObject* body = prefab == CombatTemplates::WEAPON_UNIT && instance
                           ? instance->_kept.TakeReady(
                                 [](const GameObject& kept) { return !kept.GetComponent<WeaponUnit>(); })
                           : nullptr;
    if (!body) {
        if (position) return Instantiate(prefab, *position, Quaternion(1, 0, 0, 0), parent);
        return Instantiate(prefab, parent);
    }
    Transform& t = body->transform();
    t.SetParent(parent, false);
    t.SetLocalPosition(instance->_position);
    t.SetLocalRotation(instance->_rotation);
    t.SetLocalScale(instance->_scale);
    if (position) {
        t.SetPosition(*position);
        t.SetRotation(Quaternion(1, 0, 0, 0));
    }
    if (auto* rb = body->GetComponent<Rigidbody>()) rb->TakeNextCreationOrder();
    CombatTemplates::AddWeaponUnitRules(*body);
    body->SetActive(true);
    return body;
}
