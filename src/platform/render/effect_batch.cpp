/*
 * Turns sprites and point strips into camera-facing triangles, appended to the additive or the
 * blended list. Corners are computed at the moment of the call, so the camera fields must be set
 * before anything is added.
 */
#include "platform/render/effect_batch.h"

#include <algorithm>
#include <cmath>

namespace vm {
namespace {

// Corners go round the outline in order, since the two triangles share the diagonal from a to c.
void Quad(std::vector<EffectVertex>& out, const EffectVertex& a, const EffectVertex& b,
          const EffectVertex& c, const EffectVertex& d) {
    out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace

void EffectBatch::AddBillboard(Vec3 center, float size, float rotation, Color color, bool add) {
    const float c = std::cos(rotation) * size * 0.5f, s = std::sin(rotation) * size * 0.5f;
    const Vec3 r = cameraRight * c + cameraUp * s;
    const Vec3 u = -cameraRight * s + cameraUp * c;
    auto& out = add ? additive : blended;
    Quad(out, {center - r - u, {0, 0}, color}, {center + r - u, {1, 0}, color},
         {center + r + u, {1, 1}, color}, {center - r + u, {0, 1}, color});
}

// widths and colors need an entry for every point.
void EffectBatch::AddRibbon(const std::vector<Vec3>& points, const std::vector<float>& widths,
                            const std::vector<Color>& colors, bool add) {
    if (points.size() < 2) return;
    auto& out = add ? additive : blended;
    auto side = [&](size_t i) {
        // The direction spans both neighbours, clamped at the ends, so adjoining quads compute the
        // same side at a shared point and meet without a gap.
        const Vec3 along = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
        const Vec3 toEye = cameraPosition - points[i];
        Vec3 s = SafeNormalize(glm::cross(along, toEye));
        // A strip pointing straight at the eye has no cross product to give it width.
        if (glm::dot(s, s) < 0.5f) s = cameraUp;
        return s * (widths[i] * 0.5f);
    };
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3 s0 = side(i), s1 = side(i + 1);
        const float v0 = static_cast<float>(i) / (points.size() - 1);
        const float v1 = static_cast<float>(i + 1) / (points.size() - 1);
        Quad(out, {points[i] - s0, {0, v0}, colors[i]}, {points[i] + s0, {1, v0}, colors[i]},
             {points[i + 1] + s1, {1, v1}, colors[i + 1]},
             {points[i + 1] - s1, {0, v1}, colors[i + 1]});
    }
}

}  // namespace vm
