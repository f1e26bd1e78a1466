#pragma once
#include <vector>

#include "platform/Engine.h"

// One alternative set of spawn points of an arena.
class SpawnPointList : public Component {
  public:
    std::vector<Transform*> points;  // scene-editor setting

    // One of the points, drawn independently each call (repeats possible); nullptr when empty.
    Transform* GetRandomPoint() const;
};
