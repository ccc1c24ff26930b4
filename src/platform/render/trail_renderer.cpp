/*
 * Lays timed points behind a moving object and turns them into a ribbon. LateUpdate adds points at
 * the back of the queue and drops expired ones from the front, so the queue stays ordered by age;
 * BuildEffect reads it backwards.
 */
#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/effect_batch.h"

namespace vm {

void TrailRenderer::Reflect(FieldList<TrailRenderer>& f) {
    f.Add("time", &TrailRenderer::time);
    f.Add("startWidth", &TrailRenderer::startWidth);
    f.Add("endWidth", &TrailRenderer::endWidth);
    f.Add("startColor", &TrailRenderer::startColor);
    f.Add("endColor", &TrailRenderer::endColor);
    f.Add("minVertexDistance", &TrailRenderer::minVertexDistance);
    f.Add("additive", &TrailRenderer::additive);
}

void TrailRenderer::OnEnable() {
    // Points from before a disable would draw a ribbon from the old place to the new one. The
    // clock runs on, since only differences in time matter.
    points_.clear();
    Renderer::OnEnable();
}

void TrailRenderer::LateUpdate() {
    now_ += Time::deltaTime();
    const Vec3 p = transform().position();
    // Measured from the last point laid, not the last frame, so slow movement adds up: at 0.04 a
    // frame and a distance of 0.1, the third frame lays one.
    if (points_.empty() || glm::length(p - points_.back().position) >= minVertexDistance) {
        points_.push_back({p, now_});
    }
    while (!points_.empty() && now_ - points_.front().born > time) points_.pop_front();
}

Bounds TrailRenderer::worldBounds() const {
    const Vec3 p = transform().position();
    Bounds b{p - Vec3(startWidth), p + Vec3(startWidth)};
    for (const Point& q : points_) b.Encapsulate(q.position);
    return b;
}

void TrailRenderer::BuildEffect(EffectBatch& batch) const {
    if (points_.empty()) return;
    std::vector<Vec3> pts;
    std::vector<float> widths;
    std::vector<Color> colors;
    // Newest first, ending at the object itself so the trail never lags behind it.
    auto add = [&](Vec3 p, double born) {
        // Age runs from 0 (new) to 1 (expiring): with the default time and widths, a point 0.25 s
        // old has age 0.5 and width 0.15. A time of zero skips the division and takes the end
        // values.
        const float age =
            time > 0 ? static_cast<float>(std::clamp((now_ - born) / time, 0.0, 1.0)) : 1.0f;
        pts.push_back(p);
        widths.push_back(Lerp(startWidth, endWidth, age));
        colors.push_back(Color::Lerp(startColor, endColor, age));
    };
    add(transform().position(), now_);
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) add(it->position, it->born);
    // The batch may already hold other effects' vertices; those from this index on are the
    // ribbon's own, and only they get the uv shift.
    const size_t before = (additive ? batch.additive : batch.blended).size();
    batch.AddRibbon(pts, widths, colors, additive);
    // Ribbons mark their uv.y so the shader fades them across, not radially.
    auto& out = additive ? batch.additive : batch.blended;
    for (size_t i = before; i < out.size(); ++i) out[i].uv.y += 2;
}

VM_REGISTER_COMPONENT(TrailRenderer, Renderer)

}  // namespace vm
