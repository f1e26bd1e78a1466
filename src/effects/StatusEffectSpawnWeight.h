#pragma once
class StatusEffectResource;

// How often an item kind comes up relative to the others; at least 1.
struct StatusEffectSpawnWeight {
    StatusEffectResource* resource = nullptr;
    int weight = 1;
};
