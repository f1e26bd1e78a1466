/*
 * Implements the colour, rotation, vector and smoothing helpers behind the engine's degree-based
 * interface. Angles are converted to radians only around the trigonometric calls. Most guards here
 * keep degenerate input, such as zero vectors, equal angles or rounding just past 1, from turning
 * into NaN.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace platform {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = math::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// 0xFF8000 gives r = 1, g = 128 / 255 = 0.502 and b = 0; bits above the lowest 24 are ignored.
Color Color::FromHex(unsigned rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

namespace math {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = SafeNormalize(axis);
    if (n == Vector3(0)) return Quaternion(1, 0, 0, 0);
    return glm::angleAxis(degrees * kDeg2Rad, n);
}

namespace {

// glm::angleAxis for a unit axis. Most turns are about one axis, and the sine and cosine of a
// zero half angle are known exactly (the sine keeps the zero's sign), so those two library
// calls are left out for the axes that do not turn; the quaternion comes out bit for bit.
Quaternion TurnAbout(float radians, const Vector3& axis) {
    const float half = radians * 0.5f;
    if (half == 0) return Quaternion(1.0f, axis * half);
    return glm::angleAxis(radians, axis);
}

}  // namespace

Quaternion Euler(float x, float y, float z) {
    // The axes are unit already (normalizing them gives them back bit for bit), and the
    // pieces' swings turn them every step, so they go to glm as they are.
    return TurnAbout(y * kDeg2Rad, Vector3(0, 1, 0)) * TurnAbout(x * kDeg2Rad, Vector3(1, 0, 0)) *
           TurnAbout(z * kDeg2Rad, Vector3(0, 0, 1));
}

static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 here.
    if (r < 0) r += 360.0f;
    // Rounding can leave an angle a hair below a full turn; it is reported as 0 instead of
    // 359.9999.
    if (r >= 360.0f - 1e-4f) r = 0;
    return r;
}

Vector3 ToEuler(const Quaternion& q) {
    // R = Ry * Rx * Rz; m[col][row] in glm.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // For this rotation order the element is -sin(x). Since asin covers only -90 to 90, Euler(120,
    // 0, 0) comes back as (60, 180, 180), the same rotation in other angles.
    float sx = -m[2][1];  // row 1, column 2
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Near x = 90 or -90 both atan2 calls below would get arguments close to zero.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put everything into y.
        y = std::atan2(-m[0][2], m[0][0]);
        // At x = 90 only y - z matters, so (90, 50, 20) comes back as (90, 30, 0).
        z = 0;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = SafeNormalize(forward);
    if (f == Vector3(0)) return Quaternion(1, 0, 0, 0);
    Vector3 r = glm::cross(up, f);
    if (SqrMagnitude(r) < 1e-12f) {
        // Forward parallel to up: any right will do.
        r = glm::cross(Vector3(1, 0, 0), f);
        // Reached when forward lies along x as well, where the first substitute axis is parallel
        // to it too.
        if (SqrMagnitude(r) < 1e-12f) r = glm::cross(Vector3(0, 0, 1), f);
    }
    r = glm::normalize(r);
    // Both inputs are unit length and perpendicular, so this needs no normalizing.
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value; the limit of 1 keeps acos in its
    // domain.
    float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    // The dot product is the cosine of half the angle: 0.7071 gives 45, doubled to 90. Differences
    // under about 0.16 degrees count as 0.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Avoids dividing by zero and lands exactly on the target.
    if (angle == 0) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 SafeNormalize(const Vector3& v) {
    float m = glm::length(v);
    return m > kEpsilon ? v / m : Vector3(0);
}

Vector2 SafeNormalize(const Vector2& v) {
    float m = glm::length(v);
    return m > kEpsilon ? v / m : Vector2(0);
}

float Magnitude(const Vector3& v) {
    return glm::length(v);
}
float SqrMagnitude(const Vector3& v) {
    return glm::dot(v, v);
}
float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}

float AngleBetween(const Vector3& a, const Vector3& b) {
    float denom = std::sqrt(SqrMagnitude(a) * SqrMagnitude(b));
    if (denom < 1e-15f) return 0;
    return std::acos(std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float unsignedAngle = AngleBetween(from, to);
    // With axis y, turning from z to x gives +90 and from x to z gives -90. A zero product counts
    // as positive.
    float sign = glm::dot(axis, glm::cross(from, to)) < 0 ? -1.0f : 1.0f;
    return unsignedAngle * sign;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float dist = glm::length(d);
    // The zero test matters for a negative maxDelta, where the division below would be 0 / 0.
    if (dist <= maxDelta || dist == 0) return target;
    return current + d / dist * maxDelta;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
float Repeat(float t, float length) {
    // floor rounds down for negative input too, so Repeat(-30, 360) is -30 + 360 = 330. Length
    // must be positive; the clamp catches rounding at the ends.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the raw difference 340 becomes -20, the short way round.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// A damped spring step. The caller keeps `velocity` between calls, since each step continues from
// the last one.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x without a library call: x = 1 gives 1 / 2.715 = 0.3683 against 0.3679.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Limits speed by shortening the distance the spring sees; the target is then moved to match,
    // so originalTo keeps the real one for the overshoot test.
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step reached or passed the real target from either side; the value then stops
    // there and the velocity becomes 0.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = (output - originalTo) / std::max(deltaTime, 1e-6f);
    }
    return output;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed) {
    // Each axis is smoothed by itself, so maxSpeed limits the components and not the vector's
    // length.
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

}  // namespace math
}  // namespace platform
