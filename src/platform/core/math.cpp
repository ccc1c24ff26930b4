/*
 * Does the rotation, angle, stepping and blending arithmetic on top of GLM, keeping no state
 * between calls. EulerToQuat and QuatToEuler share one turn order, so they must change together.
 * Near-zero lengths and angles are caught before they are divided by, and acos and asin get inputs
 * within -1..1, so rounding cannot produce NaN there.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace vm {
namespace {

float WrapDegrees(float deg) {
    // fmod keeps the sign of its input: -90 stays -90 here and the next line lifts it to 270.
    float wrapped = std::fmod(deg, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // Values a hair below 360 come from rounding of 0 and read better as 0.
    if (wrapped >= 360.0f - 1e-4f) wrapped = 0;
    return wrapped;
}

}  // namespace

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Quat EulerToQuat(Vec3 degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, kVecRight);
    const Quat qy = glm::angleAxis(r.y, kVecUp);
    const Quat qz = glm::angleAxis(r.z, kVecForward);
    return qy * qx * qz;
}

Vec3 QuatToEuler(Quat q) {
    q = glm::normalize(q);
    const float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float x, y, z;
    if (std::abs(sinX) < 0.99999f) {
        // asin yields only -90..90, so (100, 0, 0) comes back as (80, 180, 180), the same rotation
        // in other numbers.
        x = std::asin(sinX);
        y = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        z = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        // Looking straight up or down: the z turn folds into y.
        x = std::copysign(glm::half_pi<float>(), sinX);
        // With z held at 0 the rotated x axis is (cos y, 0, -sin y), which gives y directly.
        y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        z = 0;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)),
            WrapDegrees(glm::degrees(z))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    if (glm::dot(forward, forward) < 1e-12f) return Quat(1, 0, 0, 0);
    const Vec3 f = glm::normalize(forward);
    Vec3 right = glm::cross(up, f);
    if (glm::dot(right, right) < 1e-12f) {
        // Forward parallel to up: pick any right that is perpendicular.
        right = glm::cross(std::abs(f.y) < 0.99f ? kVecUp : kVecRight, f);
    }
    right = glm::normalize(right);
    const Vec3 u = glm::cross(f, right);
    glm::mat3 basis(right, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

float Angle(Vec3 a, Vec3 b) {
    const float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denom < 1e-12f) return 0;
    const float c = std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

float Angle(Quat a, Quat b) {
    // q and -q are the same rotation, hence the abs. The dot is the cosine of half the angle: a 90
    // degree turn gives about 0.707, acos makes that 45, doubled to 90.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 d = target - current;
    const float dist = glm::length(d);
    if (dist <= maxDelta || dist < 1e-9f) return target;
    return current + d / dist * maxDelta;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle < 1e-6f) return to;
    // A 90 degree gap with a limit of 30 slerps by a third; the cap at 1 prevents overshoot.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * Clamp01(t);
}
Quat Slerp(Quat a, Quat b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

Vec3 SafeNormalize(Vec3 v) {
    const float len2 = glm::dot(v, v);
    return len2 < 1e-12f ? Vec3(0) : v / std::sqrt(len2);
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 m = glm::mat4_cast(rotation);
    // Scaling the columns applies scale before rotation, along the object's own axes.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1);
    return m;
}

}  // namespace vm
