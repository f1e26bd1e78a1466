#include "effects/MinePool.h"

#include <algorithm>

#include "effects/EffectTemplates.h"
#include "effects/Mine.h"

MinePool& MinePool::Get() {
    if (instance && !instance->IsDestroyed()) return *instance;
    GameObject* root = GameObject::Create("MinePool");
    root->SetActive(false);
    return *root->AddComponent<MinePool>();
}

void MinePool::Awake() {
    instance = this;
}

void MinePool::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MinePool::Fill(int count) {
    if (!World::HasTemplate(EffectTemplates::MINE)) return;
    const size_t want = static_cast<size_t>(std::max(count, 0));
    _kept.Reserve(want);
    Mine::KeepRoom(count);
    // Built under the inactive pool, so their bodies never enter the scene here.
    while (_kept.Count() < want) {
        GameObject* body = Instantiate(EffectTemplates::MINE, &transform());
        if (!body) return;
        if (Mine* rules = body->GetComponent<Mine>()) Destroy(rules);
        body->SetActive(false);
        // Ready from the next frame, once the rules it was built with are gone.
        _kept.Put(*body);
    }
}

Mine* MinePool::Lay(const std::string& prefab, const Vector3& position) {
    GameObject* body =
        prefab == EffectTemplates::MINE && instance
            ? instance->_kept.TakeReady([](const GameObject& kept) { return !kept.GetComponent<Mine>(); })
            : nullptr;
    if (!body) {
        GameObject* made = Instantiate(prefab, position, Quaternion(1, 0, 0, 0));
        return made ? made->GetComponent<Mine>() : nullptr;
    }
    Transform& t = body->transform();
    t.SetParent(nullptr, false);
    t.SetPosition(position);
    t.SetRotation(Quaternion(1, 0, 0, 0));
    t.SetLocalScale(Vector3(1));
    if (auto* rb = body->GetComponent<Rigidbody>()) rb->TakeNextCreationOrder();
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
    if (instance && !instance->IsDestroyed() && mine.name() == EffectTemplates::MINE && !mine.IsDestroyed())
        instance->Give(mine);
    else
        Destroy(&mine);
}

void MinePool::Give(GameObject& mine) {
    // Out of the scene first, so its contacts end where a destroyed one's would.
    mine.SetActive(false);
    if (Mine* rules = mine.GetComponent<Mine>()) Destroy(rules);
    mine.transform().SetParent(&transform(), false);
    _kept.Put(mine);
}
