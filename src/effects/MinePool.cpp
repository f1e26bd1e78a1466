/*
 * Lays mines on kept bodies where one can be had, and takes spent mines back. A body goes round
 * between Lay and Retire, while its Mine component is dropped on the way in and added anew on the
 * way out.
 */
#include "effects/MinePool.h"

#include "effects/Mine.h"

void MinePool::Strip(GameObject& body) {
    DropRules(body);
}

void MinePool::Place(GameObject& body, const Vector3& position) const {
    Transform& t = body.transform();
    t.SetParent(nullptr, false);
    t.SetPosition(position);
    t.SetRotation(Quaternion(1, 0, 0, 0));
    t.SetLocalScale(Vector3(1));
}

Mine* MinePool::Lay(const std::string& prefab, const Vector3& position) {
    GameObject* body = TakeKept(prefab, position);
    if (!body) {
        GameObject* made = Instantiate(prefab, position, Quaternion(1, 0, 0, 0));
        return made ? made->GetComponent<Mine>() : nullptr;
    }
    // Must come before the trigger and sprite are touched, since both are reached through the new
    // component.
    Mine* mine = EffectTemplates::AddMineRules(*body);
    if (SphereCollider* trigger = mine->explodeTrigger) {
        trigger->SetRadius(mine->detectionRadius);
        trigger->SetEnabled(true);
        trigger->TakeNextCreationOrder();
    }
    if (mine->rangeSprite) mine->rangeSprite->SetActive(true);
    body->SetActive(true);
    return mine;
}

void MinePool::Retire(GameObject& mine) {
    // A mine whose name is not the template's, or one ending when no live pool exists, is
    // destroyed instead.
    if (instance && !instance->IsDestroyed() && mine.name() == kTemplate && !mine.IsDestroyed())
        instance->Give(mine);
    else
        Destroy(&mine);
}

void MinePool::Give(GameObject& mine) {
    // Out of the scene first, so its contacts end where a destroyed one's would.
    mine.SetActive(false);
    DropRules(mine);
    mine.transform().SetParent(&transform(), false);
    _kept.Put(mine);
}
