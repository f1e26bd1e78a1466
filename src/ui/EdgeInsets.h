#pragma once

namespace Kesto {

// Distances from the screen's edges that the system keeps for itself (notch, rounded corners,
// home indicator), in points.
struct EdgeInsets {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    EdgeInsets() = default;
    EdgeInsets(float left_, float right_, float top_, float bottom_)
        : left(left_), right(right_), top(top_), bottom(bottom_) {}

    bool IsZero() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
};

}  // namespace Kesto
