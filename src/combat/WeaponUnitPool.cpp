/*
 * Hands out ready-made bodies of weapon pieces and clones the template when none is ready. Strip
 * prepares a body for keeping and notes the template's frame. Place puts a taken body into that
 * frame, and Make gives it fresh rules and wakes it.
 */
#include "combat/WeaponUnitPool.h"

#include "combat/WeaponUnit.h"

void WeaponUnitPool::Strip(GameObject& body) {
    // A taken body is put back in the frame the template gives a new piece.
    if (_kept.Count() == 0) {
        _position = body.transform().localPosition();
        _rotation = body.transform().localRotation();
        _scale = body.transform().localScale();
    }
    DropRules(body);
    body.transform().ReserveChildren(1);  // the model it will wear
}

// A given position replaces the template's position and rotation, while the template's scale
// stays.
void WeaponUnitPool::Place(GameObject& body, Transform* parent, const Vector3* position) const {
    Transform& t = body.transform();
    t.SetParent(parent, false);
    t.SetLocalPosition(_position);
    t.SetLocalRotation(_rotation);
    t.SetLocalScale(_scale);
    if (position) {
        t.SetPosition(*position);
        t.SetRotation(Quaternion(1, 0, 0, 0));
    }
}

GameObject* WeaponUnitPool::Make(const std::string& prefab, Transform* parent, const Vector3* position) {
    GameObject* body = TakeKept(prefab, parent, position);
    if (!body) {
        if (position) return Instantiate(prefab, *position, Quaternion(1, 0, 0, 0), parent);
        return Instantiate(prefab, parent);
    }
    // The rules go on before the body turns active, so it wakes with them in place.
    CombatTemplates::AddWeaponUnitRules(*body);
    body->SetActive(true);
    return body;
}
