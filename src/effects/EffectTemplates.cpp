// The pick-up item, the land mine and the plain visuals around them. Visuals are
// bare nodes until the renderer gives them looks; the rules only need their life.
#include "effects/EffectTemplates.h"

#include "effects/EffectSettings.h"
#include "effects/Item.h"
#include "effects/Mine.h"
#include "match/Layers.h"
#include "platform/Engine.h"
#include "platform/resources/Resources.h"

namespace {

constexpr float ITEM_TRIGGER_RADIUS = 0.5f;

// Mine values kept as data; the defaults stand when the file is missing or damaged (the start-up
// refuses a damaged one before any match).
const MineSettings& LoadMineSettings() {
    static const MineSettings settings = [] {
        MineSettings s;
        std::optional<std::string> text = platform::Resources::LoadText(EffectTemplates::MINE_SETTINGS);
        if (!text) return s;
        std::string error;
        if (!EffectSettings::ParseMineSettings(*text, s, error))
            Log::Error(std::string("Bad mine settings \"") + EffectTemplates::MINE_SETTINGS + "\": " + error);
        return s;
    }();
    return settings;
}

GameObject* BuildItem() {
    GameObject* object = GameObject::Create(EffectTemplates::ITEM);
    object->SetLayer(Layers::Item());
    // Kinematic, so the rise tween moves the trigger with the item.
    object->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* trigger = object->AddComponent<SphereCollider>();
    trigger->SetRadius(ITEM_TRIGGER_RADIUS);
    trigger->SetIsTrigger(true);
    object->AddComponent<Item>()->activeVfxPrefab = EffectTemplates::ITEM_ACTIVE_VFX;
    return object;
}

GameObject* BuildMine() {
    const MineSettings& settings = LoadMineSettings();
    GameObject* object = GameObject::Create(EffectTemplates::MINE);
    object->SetLayer(Layers::Item());
    object->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* trigger = object->AddComponent<SphereCollider>();
    trigger->SetRadius(settings.detectionRadius);
    trigger->SetIsTrigger(true);

    GameObject* canvas = GameObject::Create("WorldCanvas", &object->transform());
    canvas->transform().SetLocalPosition({0, 0.6f, 0});
    GameObject* range = GameObject::Create("RangeSprite", &object->transform());
    GameObject::Create("SafeRange", &range->transform());
    GameObject::Create("DangerRange", &range->transform());
    // The range sprites show the detection circle on the floor.
    range->transform().SetLocalScale({settings.detectionRadius * 2, 1, settings.detectionRadius * 2});

    EffectTemplates::AddMineRules(*object);
    return object;
}

void RegisterVisual(const char* name) {
    World::RegisterTemplate(name, [name] { return GameObject::Create(name); });
}

}  // namespace

Mine* EffectTemplates::AddMineRules(GameObject& body) {
    const MineSettings& settings = LoadMineSettings();
    Transform* range = body.transform().Find("RangeSprite");
    Transform* safe = range ? range->Find("SafeRange") : nullptr;
    Transform* danger = range ? range->Find("DangerRange") : nullptr;
    auto* mine = body.AddComponent<Mine>();
    mine->explodeVfxPrefab = MINE_EXPLODE_VFX;
    mine->worldCanvas = body.transform().Find("WorldCanvas");
    mine->rangeSprite = range ? &range->gameObject() : nullptr;
    mine->safeRange = safe ? &safe->gameObject() : nullptr;
    mine->dangerRange = danger ? &danger->gameObject() : nullptr;
    mine->explodeTrigger = body.GetComponent<SphereCollider>();
    mine->detectionRadius = settings.detectionRadius;
    mine->lifeTime = settings.lifeTime;
    mine->collisionRadius = settings.collisionRadius;
    mine->explodeRadius = settings.explodeRadius;
    return mine;
}

void RegisterEffectTemplates() {
    World::RegisterTemplate(EffectTemplates::ITEM, BuildItem);
    World::RegisterTemplate(EffectTemplates::MINE, BuildMine);
    RegisterVisual(EffectTemplates::ITEM_ACTIVE_VFX);
    RegisterVisual(EffectTemplates::MINE_EXPLODE_VFX);
    RegisterVisual(EffectTemplates::NORMAL_HIT_PARTICLES);
    RegisterVisual(EffectTemplates::SMASH_HIT_PARTICLES);
}
