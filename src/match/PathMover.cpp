#include "match/PathMover.h"

void PathMover::FixedUpdate() {
    int n = static_cast<int>(waypoints.size());
    if (n < 2 || speed <= 0) return;
    float budget = speed * Time::deltaTime();
    Vector3 pos = transform().position();
    // Spend the whole step's distance, turning at waypoints, so the speed is the same on every leg.
    for (int guard = 0; guard < 2 * n && budget > 0; ++guard) {
        const Vector3& goal = waypoints[static_cast<size_t>(_next)];
        float dist = math::Distance(pos, goal);
        if (dist > budget) {
            pos = math::MoveTowards(pos, goal, budget);
            budget = 0;
            break;
        }
        pos = goal;
        budget -= dist;
        if (pingPong) {
            if (_next + _direction < 0 || _next + _direction >= n) _direction = -_direction;
            _next += _direction;
        } else {
            _next = (_next + 1) % n;
        }
    }
    transform().SetPosition(pos);
}
