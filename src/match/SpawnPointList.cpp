/*
 * Picks a point by random index, with nullptr for an empty list.
 */
#include "match/SpawnPointList.h"

Transform* SpawnPointList::GetRandomPoint() const {
    if (points.empty()) return nullptr;
    return points[static_cast<size_t>(Random::Range(0, static_cast<int>(points.size())))];
}
