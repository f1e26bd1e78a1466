/*
 * Spawns waves of pick-ups on a timer and credits mine kills. OnGameStarted fills the shuffle bag
 * and sets the first time; Update then spawns a wave whenever that time has passed and draws the
 * next. Separately, RecordMineHit remembers who blasted whom and listens for the victim's death,
 * where the kill is counted if the credit still stands.
 */
#include "effects/ItemManager.h"

#include <stdexcept>

#include "combat/Gyro.h"
#include "effects/EffectSettings.h"
#include "effects/EffectTemplates.h"
#include "effects/Item.h"
#include "effects/StatusEffectResource.h"
#include "match/GameManager.h"
#include "match/Map.h"
#include "match/SpawnPointList.h"
#include "platform/resources/Resources.h"

void ItemManager::Awake() {
    instance = this;
}

// A victim can outlive this manager, so its onDie must drop the handler first. Get() gives null
// for a top that is gone, which needs no removal.
void ItemManager::OnDestroy() {
    for (MineHit& hit : _mineHits)
        if (Gyro* victim = hit.victim.Get()) victim->onDie.Remove(this, &ItemManager::OnMineVictimDie);
    _mineHits.clear();
    // Cleared just if it still points here, so a newer manager's registration survives.
    if (instance == this) instance = nullptr;
}

void ItemManager::OnGameStarted() {
    InitTypeQueue();
    _started = true;
    ScheduleNextSpawn();
}

// Stops further waves; the bag and the counters stay as they are.
void ItemManager::OnGameEnded() {
    _started = false;
}

void ItemManager::ScheduleNextSpawn() {
    // Counted from the current frame: at time 30 the next wave falls between 40 and 50, so the
    // first one never comes at the very start.
    _nextSpawnTime = Time::time() + Random::Range(SPAWN_ITEM_MIN_INTEVAL, SPAWN_ITEM_MAX_INTEVAL);
}

void ItemManager::Update() {
    if (!_started || Time::time() < _nextSpawnTime) return;
    SpawnItems();
    ScheduleNextSpawn();
}

void ItemManager::InitTypeQueue() {
    // The bag is built once, so later changes to spawnWeights do not reach it. If loading fails,
    // the empty bag stays and the file is not tried again from here.
    if (_typeQueue) return;
    if (spawnWeights.empty()) LoadSpawnWeights(EffectTemplates::ITEM_SETTINGS);
    _typeQueue = std::make_unique<ShuffleQueue<StatusEffectResource*>>();
    for (const StatusEffectSpawnWeight& entry : spawnWeights) {
        if (!entry.resource) continue;
        try {
            _typeQueue->Add(entry.resource, entry.weight);
        } catch (const std::invalid_argument& e) {
            // A bad weight loses that kind only; the match goes on with the others.
            Log::Error(std::string(e.what()) + ": item weight of " +
                       StatusEffectTypeName(entry.resource->statusEffectType));
        }
    }
}

// Draws a list first and then a point in it, so points are not equally likely: with lists of 2 and
// 6 points, each point has a chance of 1/4 in the first and 1/12 in the second. An empty list,
// when drawn, gives nullptr.
Transform* ItemManager::GetRandomSpawnPoint(const Map& map) const {
    if (map.spawnPointLists.empty()) return nullptr;
    int listIndex = Random::Range(0, static_cast<int>(map.spawnPointLists.size()));
    const SpawnPointList* list = map.spawnPointLists[static_cast<size_t>(listIndex)];
    if (!list || list->points.empty()) return nullptr;
    int pointIndex = Random::Range(0, static_cast<int>(list->points.size()));
    return list->points[static_cast<size_t>(pointIndex)];
}

void ItemManager::SpawnItems() {
    Map* map = GameManager::instance ? GameManager::instance->CurrentMap() : nullptr;
    if (map) SpawnItems(*map);
}

StatusEffectResource* ItemManager::NextItemResource() {
    if (!_typeQueue) InitTypeQueue();
    if (_typeQueue->Count() == 0) return nullptr;
    return _typeQueue->GetNext();
}

void ItemManager::SpawnItems(const Map& map) {
    if (!_typeQueue) InitTypeQueue();
    if (_typeQueue->Count() == 0) {
        Log::Error("ItemManager: no item kinds to spawn");
        return;
    }
    for (int i = 0; i < ITEMS_PER_WAVE; ++i) {
        // Each item draws its own point, so both may get the same one; the random offset, up to
        // spawnRange on x and z, is what sets them apart.
        Transform* point = GetRandomSpawnPoint(map);
        if (!point) {
            Log::Error("ItemManager: the map has no spawn point for an item");
            continue;
        }
        Vector3 p = point->position();
        float dx = Random::Range(-spawnRange, spawnRange);
        float dz = Random::Range(-spawnRange, spawnRange);
        GameObject* object = Instantiate(itemPrefab, {p.x + dx, p.y, p.z + dz}, Quaternion(1, 0, 0, 0));
        Item* item = object ? object->GetComponent<Item>() : nullptr;
        if (!item) continue;
        // The kind is drawn after the item exists, so a failed clone takes nothing out of the bag.
        item->Spawn(NextItemResource());
    }
}

bool ItemManager::LoadSpawnWeights(std::string_view assetName) {
    std::optional<std::string> text = platform::Resources::LoadText(assetName);
    if (!text) return false;
    std::string error;
    std::vector<ItemWeightEntry> entries;
    if (!EffectSettings::ParseItemWeights(*text, entries, error)) {
        Log::Error("Bad item settings \"" + std::string(assetName) + "\": " + error);
        return false;
    }
    std::vector<StatusEffectSpawnWeight> weights;
    for (const ItemWeightEntry& entry : entries) {
        StatusEffectSpawnWeight weight;
        weight.weight = entry.weight;
        weight.resource = StatusEffectResource::Load(entry.resource);
        // One resource that fails to load rejects the whole list, and spawnWeights keeps its old
        // content.
        if (!weight.resource) return false;
        weights.push_back(weight);
    }
    spawnWeights = std::move(weights);
    return true;
}

void ItemManager::RecordMineHit(Gyro* victim, Gyro* owner) {
    if (!victim || !owner) return;
    // One entry per victim: a later blast just replaces the owner. Adding a second entry would
    // subscribe the handler again and count one death twice.
    for (MineHit& hit : _mineHits) {
        if (hit.victim.Get() == victim) {
            hit.owner = owner;
            return;
        }
    }
    _mineHits.push_back({victim, owner});
    victim->onDie.Add(this, &ItemManager::OnMineVictimDie);
}

void ItemManager::OnMineVictimDie(Gyro* victim) {
    for (const MineHit& hit : _mineHits) {
        if (hit.victim.Get() != victim) continue;
        // Only while the blast is still what the death is credited to.
        Gyro* owner = hit.owner.Get();
        // A victim blasted by one top but last credited to another adds nothing.
        if (owner && victim->HitMeEnemy() == owner) ++_mineKills;
        return;
    }
}
