#pragma once
// World conventions: metres, +x right, +y up, +z forward, left-handed as the game's
// numbers assume. Rotations are GLM quaternions; Euler angles are degrees applied
// z, then x, then y (q = qy * qx * qz).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vm {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// An RGBA colour with channels 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static Color Lerp(const Color& a, const Color& b, float t);
};

inline constexpr Vec3 kVecForward{0, 0, 1};
inline constexpr Vec3 kVecUp{0, 1, 0};
inline constexpr Vec3 kVecRight{1, 0, 0};

/// Euler degrees (x, y, z) to a rotation: z about z, then x about x, then y about y.
Quat EulerToQuat(Vec3 degrees);
/// The inverse of EulerToQuat, each angle in [0, 360).
Vec3 QuatToEuler(Quat q);
/// A rotation whose +z faces `forward` and whose +y leans to `up`; zero forward gives identity.
Quat LookRotation(Vec3 forward, Vec3 up = kVecUp);
/// Angle in degrees between two directions (0 when either is zero).
float Angle(Vec3 a, Vec3 b);
/// Angle in degrees between two rotations.
float Angle(Quat a, Quat b);
/// Moves `current` toward `target` by at most `maxDelta`.
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
/// Turns `from` toward `to` by at most `maxDegrees`.
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
/// Interpolations with t clamped to 0..1.
float Lerp(float a, float b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
Quat Slerp(Quat a, Quat b, float t);
/// Length-safe normalisation: a zero vector stays zero.
Vec3 SafeNormalize(Vec3 v);
float Clamp01(float v);
Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);

}  // namespace vm
