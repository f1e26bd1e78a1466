/*
 * Draws random places in the arena: a set of spawn points, or a spot inside a weapon region whose
 * index comes from the shuffle queue filled in Awake.
 */
#include "match/Map.h"

#include "match/SpawnPointList.h"

void Map::Awake() {
    _weaponShuffleIndex.Clear();
    for (int i = 0; i < static_cast<int>(weaponSpawnRegions.size()); ++i) _weaponShuffleIndex.Add(i);
}

SpawnPointList* Map::GetRandomList() const {
    if (spawnPointLists.empty()) return nullptr;
    return spawnPointLists[static_cast<size_t>(Random::Range(0, static_cast<int>(spawnPointLists.size())))];
}

float Map::GetDeathY() const {
    return deathPlane ? deathPlane->position().y : 0.0f;
}

Vector3 Map::GetRandomWeaponSpawnPosition() {
    if (_weaponShuffleIndex.Count() == 0) {
        Log::Error("Map \"" + gameObject().name() + "\" has no weapon spawn region");
        return transform().position();
    }
    Transform* region = weaponSpawnRegions[static_cast<size_t>(_weaponShuffleIndex.GetNext())];
    Vector3 c = region->position();
    float s = region->lossyScale().x;
    // Half the scale is the radius, so a scale of 6 scatters up to 3 units from the centre; the
    // flat y becomes world z.
    Vector2 d = Random::insideUnitCircle() * s * 0.5f;
    return {c.x + d.x, c.y, c.z + d.y};
}
