/*
 * Turns a pose name, a time and a body part into a matrix in the figure's space. Register() fills
 * a word list, MotionOf() finds the first word contained in the name, and PoseMatrix() computes
 * that motion directly from the time, with no state kept between calls. Some motions repeat as the
 * time passes 1 and others hold their end, so callers pass it unwrapped.
 */
#include "platform/render/pose_source.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

namespace vm {
namespace {

constexpr float kTau = 6.2831853f;

/// Words as registered, lowercase, in the order they are tried.
struct RegisteredWord {
    std::string word;
    PoseMotion motion;
};

std::vector<RegisteredWord>& Words() {
    // A local static is built on first use, so Register() can be called during static
    // initialisation in any order.
    static std::vector<RegisteredWord> words;
    return words;
}

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower;
}

float Side(PosePart part) {
    switch (part) {
        case PosePart::LeftArm:
        case PosePart::LeftLeg:
            return 1;
        case PosePart::RightArm:
        case PosePart::RightLeg:
            return -1;
        default:
            return 0;
    }
}

bool IsLeg(PosePart p) {
    return p == PosePart::LeftLeg || p == PosePart::RightLeg;
}
bool IsArm(PosePart p) {
    return p == PosePart::LeftArm || p == PosePart::RightArm;
}

Mat4 Translate(Vec3 v) {
    return glm::translate(Mat4(1), v);
}
Mat4 RotateX(float degrees) {
    return glm::rotate(Mat4(1), glm::radians(degrees), Vec3(1, 0, 0));
}
Mat4 RotateZ(float degrees) {
    return glm::rotate(Mat4(1), glm::radians(degrees), Vec3(0, 0, 1));
}

/// Swings limbs about a hip or shoulder height, so they pivot where they join.
Mat4 Swing(PosePart part, float degrees) {
    // Legs turn about height 0.5 and other parts about 1.2; a point on the axis at that height
    // stays put. Positive degrees carry a hanging limb towards -z, negative towards +z.
    const float pivot = IsLeg(part) ? 0.5f : 1.2f;
    return Translate({0, pivot, 0}) * RotateX(degrees) * Translate({0, -pivot, 0});
}

Mat4 Locomotion(float t, PosePart part, float pace, float amplitude) {
    // At t = 0.25 a walk has the left leg at 32 degrees and the right at -32, with each arm
    // opposed to the leg on its side. The absolute sine lifts the figure twice per cycle, once per
    // step.
    const float phase = t * kTau * pace;
    const Mat4 bob = Translate({0, std::abs(std::sin(phase)) * 0.06f * amplitude, 0});
    if (IsLeg(part)) return bob * Swing(part, Side(part) * std::sin(phase) * 32 * amplitude);
    if (IsArm(part)) return bob * Swing(part, -Side(part) * std::sin(phase) * 28 * amplitude);
    return bob * RotateX(4 * amplitude);
}

Mat4 Attack(float t, PosePart part) {
    // Wind up for the first third, strike fast, then settle back.
    const float f = std::fmod(std::max(t, 0.0f), 1.0f);
    // The pieces meet at their ends: 0 falls to -1 at 0.35, rises to 1.2 at 0.5 and returns to 0.
    // The right arm thus goes from 70 degrees back to 84 forward.
    const float strike = f < 0.35f  ? -f / 0.35f
                         : f < 0.5f ? -1 + (f - 0.35f) / 0.15f * 2.2f
                                    : 1.2f * (1 - (f - 0.5f) / 0.5f);
    if (part == PosePart::RightArm || part == PosePart::Prop)
        return Swing(PosePart::RightArm, -strike * 70);
    if (part == PosePart::Body || part == PosePart::Head) return RotateX(strike * 10);
    return Mat4(1);
}

Mat4 Squash(float height, float stretch) {
    const float s = 1 + stretch;
    // Width shrinks by the root of the height factor, which preserves volume: a stretch of -0.2
    // gives height 0.8 and width about 1.12. The stretch must stay above -1.
    return Translate({0, height, 0}) * glm::scale(Mat4(1), {1 / std::sqrt(s), s, 1 / std::sqrt(s)});
}

}  // namespace

bool PoseTable::Register(std::span<const PoseWord> words) {
    // Order decides, since the first match wins: with "run" registered before "jump", "RunJump"
    // would run. An empty word would match every name.
    for (const PoseWord& w : words) Words().push_back({Lowercase(w.word), w.motion});
    return true;
}

PoseMotion PoseTable::MotionOf(std::string_view poseName) {
    const std::string lower = Lowercase(poseName);
    for (const RegisteredWord& w : Words()) {
        if (lower.find(w.word) != std::string::npos) return w.motion;
    }
    return PoseMotion::None;
}

Mat4 PoseMatrix(std::string_view poseName, float t, PosePart part) {
    return PoseMatrix(PoseTable::MotionOf(poseName), t, part);
}

Mat4 PoseMatrix(PoseMotion motion, float t, PosePart part) {
    // Only the fractional part is kept, so 2.25 becomes 0.25, and negative times wrap into the
    // same range.
    const float loop = t - std::floor(t);
    switch (motion) {
        case PoseMotion::None:
            return Mat4(1);
        case PoseMotion::Idle:
            return Translate({0, std::sin(loop * kTau) * 0.02f, 0});
        case PoseMotion::Walk:
            return Locomotion(t, part, 1, 1);
        case PoseMotion::Run:
            return Locomotion(t, part, 1, 1.6f);
        case PoseMotion::Attack:
            return Attack(t, part);
        case PoseMotion::Cast:
            // The arms peak at -110 degrees at t = 0.5 and are back down at 1, where min() holds
            // them; the other parts keep bobbing.
            if (IsArm(part)) return Swing(part, -110 * std::sin(std::min(t, 1.0f) * 3.14159f));
            return Translate({0, 0.03f * std::sin(loop * kTau), 0});
        case PoseMotion::Jump: {
            // Crouch, stretch in the air, land.
            const float f = std::min(std::max(t, 0.0f), 1.0f);
            const float stretch =
                f < 0.2f ? -0.2f * f / 0.2f : 0.15f * std::sin((f - 0.2f) / 0.8f * 3.14159f);
            Mat4 m = Squash(0, stretch);
            // The swing is applied before the squash, so the arm turns about the unsquashed
            // shoulder and then deforms with the body.
            if (IsArm(part)) m = m * Swing(part, -60 * std::sin(f * 3.14159f));
            return m;
        }
        case PoseMotion::Fall:
            if (IsArm(part)) return Swing(part, -150) * RotateZ(Side(part) * 20);
            return Squash(0, 0.08f);
        case PoseMotion::Hit:
            return RotateX(-15 * std::max(0.0f, 1 - t * 2)) * Translate({0, 0, -0.1f});
        case PoseMotion::Die: {
            const float f = std::min(std::max(t, 0.0f), 1.0f);
            // Falls fast, then slows: halfway through, ease is already 0.75, a tilt of about -64
            // degrees. From t = 1 on the figure stays down.
            const float ease = 1 - (1 - f) * (1 - f);
            return Translate({0, -0.15f * ease, 0}) * RotateX(-85 * ease);
        }
        case PoseMotion::Victory:
            if (IsArm(part)) return Swing(part, -160);
            return Translate({0, std::abs(std::sin(loop * kTau)) * 0.2f, 0});
    }
    return Mat4(1);
}

}  // namespace vm
