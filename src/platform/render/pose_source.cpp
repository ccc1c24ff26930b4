#include "platform/render/pose_source.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

namespace vm {
namespace {

constexpr float kTau = 6.2831853f;

enum class PoseKind { None, Idle, Walk, Run, Attack, Cast, Jump, Fall, Hit, Die, Victory };

PoseKind Classify(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    struct Word {
        const char* text;
        PoseKind kind;
    };
    // Longer, more specific words first: "run" before "un…" never matters, but
    // "die" must not be read out of "idle".
    static constexpr Word kWords[] = {
        {"idle", PoseKind::Idle},      {"walk", PoseKind::Walk},     {"run", PoseKind::Run},
        {"sprint", PoseKind::Run},     {"attack", PoseKind::Attack}, {"hammer", PoseKind::Attack},
        {"punch", PoseKind::Attack},   {"cast", PoseKind::Cast},     {"fire", PoseKind::Cast},
        {"heal", PoseKind::Cast},      {"jump", PoseKind::Jump},     {"fall", PoseKind::Fall},
        {"hit", PoseKind::Hit},        {"hurt", PoseKind::Hit},      {"death", PoseKind::Die},
        {"die", PoseKind::Die},        {"dead", PoseKind::Die},      {"win", PoseKind::Victory},
        {"victory", PoseKind::Victory}};
    for (const Word& w : kWords) {
        if (lower.find(w.text) != std::string::npos) return w.kind;
    }
    return PoseKind::None;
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
    const float pivot = IsLeg(part) ? 0.5f : 1.2f;
    return Translate({0, pivot, 0}) * RotateX(degrees) * Translate({0, -pivot, 0});
}

Mat4 Locomotion(float t, PosePart part, float pace, float amplitude) {
    const float phase = t * kTau * pace;
    const Mat4 bob = Translate({0, std::abs(std::sin(phase)) * 0.06f * amplitude, 0});
    if (IsLeg(part)) return bob * Swing(part, Side(part) * std::sin(phase) * 32 * amplitude);
    if (IsArm(part)) return bob * Swing(part, -Side(part) * std::sin(phase) * 28 * amplitude);
    return bob * RotateX(4 * amplitude);
}

Mat4 Attack(float t, PosePart part) {
    // Wind up for the first third, strike fast, then settle back.
    const float f = std::fmod(std::max(t, 0.0f), 1.0f);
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
    return Translate({0, height, 0}) * glm::scale(Mat4(1), {1 / std::sqrt(s), s, 1 / std::sqrt(s)});
}

}  // namespace

Mat4 PoseMatrix(std::string_view poseName, float t, PosePart part) {
    const float loop = t - std::floor(t);
    switch (Classify(poseName)) {
        case PoseKind::None:
            return Mat4(1);
        case PoseKind::Idle:
            return Translate({0, std::sin(loop * kTau) * 0.02f, 0});
        case PoseKind::Walk:
            return Locomotion(t, part, 1, 1);
        case PoseKind::Run:
            return Locomotion(t, part, 1, 1.6f);
        case PoseKind::Attack:
            return Attack(t, part);
        case PoseKind::Cast:
            if (IsArm(part)) return Swing(part, -110 * std::sin(std::min(t, 1.0f) * 3.14159f));
            return Translate({0, 0.03f * std::sin(loop * kTau), 0});
        case PoseKind::Jump: {
            // Crouch, stretch in the air, land.
            const float f = std::min(std::max(t, 0.0f), 1.0f);
            const float stretch =
                f < 0.2f ? -0.2f * f / 0.2f : 0.15f * std::sin((f - 0.2f) / 0.8f * 3.14159f);
            Mat4 m = Squash(0, stretch);
            if (IsArm(part)) m = m * Swing(part, -60 * std::sin(f * 3.14159f));
            return m;
        }
        case PoseKind::Fall:
            if (IsArm(part)) return Swing(part, -150) * RotateZ(Side(part) * 20);
            return Squash(0, 0.08f);
        case PoseKind::Hit:
            return RotateX(-15 * std::max(0.0f, 1 - t * 2)) * Translate({0, 0, -0.1f});
        case PoseKind::Die: {
            const float f = std::min(std::max(t, 0.0f), 1.0f);
            const float ease = 1 - (1 - f) * (1 - f);
            return Translate({0, -0.15f * ease, 0}) * RotateX(-85 * ease);
        }
        case PoseKind::Victory:
            if (IsArm(part)) return Swing(part, -160);
            return Translate({0, std::abs(std::sin(loop * kTau)) * 0.2f, 0});
    }
    return Mat4(1);
}

}  // namespace vm
