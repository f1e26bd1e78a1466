/*
 * Keeps the last five drag steps with their durations in a ring and divides total movement by
 * total time.
 */
#include "ui/DeltaSmoother.h"

#include <algorithm>

namespace Kesto::UI {

void DeltaSmoother::Create() {
    _history.fill(Vector2(0));
    _timeHistory.fill(0);
    _currentCount = 0;
}

void DeltaSmoother::Handle(Vector2 delta, float time) {
    // The sixth sample arrives with the count at 5 and overwrites slot 0, the oldest.
    int slot = _currentCount % HISTORY_COUNT;
    _history[slot] = delta;
    _timeHistory[slot] = time;
    ++_currentCount;
}

Vector2 DeltaSmoother::CalculateSmoothVelocity() const {
    int n = std::min(HISTORY_COUNT, _currentCount);
    Vector2 moved(0);
    float time = 0;
    for (int i = 0; i < n; ++i) {
        moved += _history[i];
        time += _timeHistory[i];
    }
    if (time <= 0) return Vector2(0);
    return moved / time;
}

}  // namespace Kesto::UI
