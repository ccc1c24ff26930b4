#include "platform/render/shadow_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

namespace vm {
namespace {

// The map's side grows and shrinks in whole steps: a side that changed with every
// move would change the texel size, and shadow edges would shimmer.
constexpr float kSideStep = 2.0f;
// Room round what the camera sees, each way: the map is kept until the view drifts
// this far, a few times a second for a running hero instead of every frame.
constexpr float kHoldRoom = 2.0f;

/// The part of one view ray (from its near to its far point) inside the height range
/// and the shadow distance; its two ends, or the far end pressed into the range when
/// the ray never enters it.
void AddRayPart(Vec3 nearPoint, Vec3 farPoint, const ShadowView& v, std::vector<Vec3>& out) {
    const Vec3 d = farPoint - nearPoint;
    const float length = glm::length(d);
    if (length <= 0) return;
    const Vec3 dir = d / length;
    float t0 = 0, t1 = std::min(length, v.distance);
    if (std::abs(dir.y) > 1e-6f) {
        float a = (v.floorY - nearPoint.y) / dir.y, b = (v.topY - nearPoint.y) / dir.y;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    } else if (nearPoint.y < v.floorY || nearPoint.y > v.topY) {
        t0 = t1 + 1;
    }
    if (t0 <= t1) {
        out.push_back(nearPoint + dir * t0);
        out.push_back(nearPoint + dir * t1);
        return;
    }
    Vec3 end = nearPoint + dir * std::min(length, v.distance);
    end.y = std::clamp(end.y, v.floorY, v.topY);
    out.push_back(end);
}

}  // namespace

void ShadowView::Fit(const ShadowView* held) {
    const Mat4 inverse = glm::inverse(eyeViewProj);
    auto unproject = [&](float x, float y, float z) {
        const Vec4 p = inverse * Vec4(x, y, z, 1);
        return Vec3(p) / p.w;
    };
    std::vector<Vec3> seen;
    for (const float x : {-1.0f, 1.0f}) {
        for (const float y : {-1.0f, 1.0f})
            AddRayPart(unproject(x, y, -1), unproject(x, y, 1), *this, seen);
    }
    const Vec3 sun = SafeNormalize(sunDirection);
    const Vec3 up = std::abs(sun.y) > 0.99f ? kVecForward : kVecUp;
    view_ = glm::lookAtLH(Vec3(0), sun, up);
    Bounds b{Vec3(view_ * Vec4(seen.front(), 1)), Vec3(view_ * Vec4(seen.front(), 1))};
    for (const Vec3& p : seen) b.Encapsulate(Vec3(view_ * Vec4(p, 1)));

    const float side =
        std::max(kSideStep, std::ceil(std::max(b.size().x, b.size().y) / kSideStep) * kSideStep);
    // Casters stand between the sun and the ground: the box reaches back toward the
    // sun as far as shadows reach.
    const Bounds needed{{b.min.x, b.min.y, b.min.z - distance}, {b.max.x, b.max.y, b.max.z + 1}};
    if (held && held->Holds(*this, side, needed)) {
        side_ = side;
        box_ = held->box_;
        viewProj_ = held->viewProj_;
        return;
    }
    side_ = side;
    const float extent = side + 2 * kHoldRoom;
    // Snapped to whole texels so shadow edges stay put as the box moves.
    const float texel = extent / static_cast<float>(std::max(resolution, 1));
    const Vec3 c = b.center();
    const float cx = std::floor(c.x / texel) * texel, cy = std::floor(c.y / texel) * texel;
    const float half = extent * 0.5f + texel;
    box_ = Bounds{{cx - half, cy - half, needed.min.z - kHoldRoom},
                  {cx + half, cy + half, needed.max.z + kHoldRoom}};
    const Mat4 proj =
        glm::orthoLH_NO(box_.min.x, box_.max.x, box_.min.y, box_.max.y, box_.min.z, box_.max.z);
    viewProj_ = proj * view_;
}

bool ShadowView::Holds(const ShadowView& fitted, float side, const Bounds& needed) const {
    if (side != side_ || resolution != fitted.resolution || distance != fitted.distance ||
        sunDirection != fitted.sunDirection || view_ != fitted.view_)
        return false;
    return glm::all(glm::greaterThanEqual(needed.min, box_.min)) &&
           glm::all(glm::lessThanEqual(needed.max, box_.max));
}

bool ShadowView::SameBox(const ShadowView& other) const {
    return side_ == other.side_ && resolution == other.resolution && view_ == other.view_ &&
           box_.min == other.box_.min && box_.max == other.box_.max;
}

Bounds ShadowView::InSunView(const Bounds& world) const {
    // The box of the eight turned corners, from the centre and the half sizes.
    const Vec3 centre = Vec3(view_ * Vec4(world.center(), 1)), half = world.extents();
    const Vec3 reach = glm::abs(Vec3(view_[0])) * half.x + glm::abs(Vec3(view_[1])) * half.y +
                       glm::abs(Vec3(view_[2])) * half.z;
    return {centre - reach, centre + reach};
}

ShadowView::TexelRect ShadowView::Texels(const Bounds& world, float margin) const {
    const Bounds b = InSunView({world.min - Vec3(margin), world.max + Vec3(margin)});
    const Vec3 size = box_.size();
    if (size.x <= 0 || size.y <= 0) return AllTexels();
    const auto texel = [&](float v, float low, float side, bool up) {
        const float t = (v - low) / side * static_cast<float>(resolution);
        // A texel the box only touches may still be written: one more each way.
        const int i = static_cast<int>(up ? std::ceil(t) + 1 : std::floor(t) - 1);
        return std::clamp(i, 0, resolution);
    };
    return {texel(b.min.x, box_.min.x, size.x, false), texel(b.min.y, box_.min.y, size.y, false),
            texel(b.max.x, box_.min.x, size.x, true), texel(b.max.y, box_.min.y, size.y, true)};
}

ShadowView::TexelRect ShadowView::TexelRect::Union(const TexelRect& other) const {
    if (empty()) return other;
    if (other.empty()) return *this;
    return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1),
            std::max(y1, other.y1)};
}

bool ShadowView::Casts(const Bounds& world) const {
    const Bounds b = InSunView(world);
    return b.max.x >= box_.min.x && b.min.x <= box_.max.x && b.max.y >= box_.min.y &&
           b.min.y <= box_.max.y && b.min.z <= box_.max.z && b.max.z >= box_.min.z;
}

}  // namespace vm
