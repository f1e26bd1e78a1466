#pragma once
// Averages the last few drag movements into a velocity, so a flick is judged by how the finger left
// the screen rather than by its very last event.
#include <array>

#include "platform/core/Math.h"

namespace Kesto::UI {

using platform::Vector2;

class DeltaSmoother {
  public:
    static constexpr int HISTORY_COUNT = 5;

    void Create();
    void Handle(Vector2 delta, float time);
    // Movement per second over the samples kept; zero when they span no time at all (a paused game
    // hands out zero frame times), never a division by zero.
    Vector2 CalculateSmoothVelocity() const;
    void Reset() { _currentCount = 0; }

    int SampleCount() const { return _currentCount; }

  private:
    int _currentCount = 0;
    std::array<Vector2, HISTORY_COUNT> _history{};
    std::array<float, HISTORY_COUNT> _timeHistory{};
};

}  // namespace Kesto::UI
