/*
 * Stateless math for headings and easing; the easing curves divide by d, so it must not be 0.
 */
#include "utilities/MathUtils.h"

#include <cmath>

float MathUtils::Vector2ToAngle(float x, float y) {
    // atan2 can return -180 degrees, so the 360 keeps fmod's operand positive. For (-1, 0): 180 -
    // 90 + 360 = 450, which wraps to 90.
    return std::fmod(std::atan2(y, x) * DEGREES_PER_RADIAN - 90.0f + 360.0f, 360.0f);
}

float MathUtils::QuadraticEaseIn(float t, float b, float c, float d) {
    t /= d;
    return c * t * t + b;
}

float MathUtils::QuadraticEaseOut(float t, float b, float c, float d) {
    t /= d;
    return b - c * t * (t - 2.0f);
}

float MathUtils::CubicEaseOut(float t, float b, float c, float d) {
    float u = t / d - 1.0f;
    return c * (u * u * u + 1.0f) + b;
}
