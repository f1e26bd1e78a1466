#pragma once
#include <vector>

#include "platform/Engine.h"

// Moves its object along waypoints at a constant speed, in physics steps so bodies it carries or
// hits see a steady motion: round and round, or back and forth.
// Obstacles list it among their moving parts, so it stays off until the match starts.
class PathMover : public Component {
  public:
    std::vector<Vector3> waypoints;  // world positions, visited in order
    float speed = 2.0f;              // units per second
    bool pingPong = false;           // false: after the last point head back to the first

    void FixedUpdate() override;

    int NextWaypoint() const { return _next; }

  private:
    int _next = 0;
    int _direction = 1;
};
