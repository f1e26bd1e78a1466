#pragma once
// Easing curves for the weapon ring's radius and the heading of a steering direction.
class MathUtils {
  public:
    static constexpr float DEGREES_PER_RADIAN = 57.29578f;

    // Heading in degrees in [0, 360): (0, 1) is 0, (-1, 0) is 90, growing counter-clockwise.
    static float Vector2ToAngle(float x, float y);

    // t elapsed time, b start value, c total change, d duration.
    static float QuadraticEaseIn(float t, float b, float c, float d);
    static float QuadraticEaseOut(float t, float b, float c, float d);
    static float CubicEaseOut(float t, float b, float c, float d);
};
