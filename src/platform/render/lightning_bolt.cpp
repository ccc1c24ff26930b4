/*
 * Builds a jagged path and its forks between two objects, keeps that shape until the refresh
 * interval runs out, and turns it into additive ribbons on request. LateUpdate decides when
 * Rebuild replaces the stored points, and BuildEffect only reads them. Connection is checked at
 * each stage, because either end can vanish or go inactive between refreshes.
 */
#include "platform/render/lightning_bolt.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/effect_batch.h"

namespace vm {

void LightningBolt::Reflect(FieldList<LightningBolt>& f) {
    f.Add("source", &LightningBolt::source);
    f.Add("target", &LightningBolt::target);
    f.Add("segments", &LightningBolt::segments);
    f.Add("jaggedness", &LightningBolt::jaggedness);
    f.Add("refreshRate", &LightningBolt::refreshRate);
    f.Add("width", &LightningBolt::width);
    f.Add("color", &LightningBolt::color);
    f.Add("branches", &LightningBolt::branches);
}

void LightningBolt::Awake() {
    // Seeding from the creation order gives bolts made at different times different shapes.
    rng_.seed(static_cast<unsigned>(gameObject().creationOrder() * 40503u + 3));
}

// Scales the generator's whole range to -1..1, both ends included.
float LightningBolt::RandomSigned() {
    return static_cast<float>(rng_() - rng_.min()) / static_cast<float>(rng_.max() - rng_.min()) *
               2 -
           1;
}

bool LightningBolt::connected() const {
    const GameObject* s = source.Get();
    const GameObject* t = target.Get();
    return s && t && s->activeInHierarchy() && t->activeInHierarchy();
}

void LightningBolt::Rebuild() {
    points_.clear();
    forks_.clear();
    if (!connected()) return;
    const Vec3 a = source->transform().position(), b = target->transform().position();
    const Vec3 along = b - a;
    const float length = glm::length(along);
    // Ends at the same spot have no direction, so up stands in and the division by zero is
    // avoided.
    const Vec3 dir = length > 1e-5f ? along / length : kVecUp;
    // A nearly vertical bolt is crossed with right instead of up, since the cross product of
    // near-parallel vectors is too short to normalise well.
    const Vec3 side1 = SafeNormalize(glm::cross(dir, std::abs(dir.y) > 0.9f ? kVecRight : kVecUp));
    const Vec3 side2 = glm::cross(dir, side1);
    // At least two segments, so there is an inner point to bend and to fork from.
    const int n = std::max(2, segments);
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / n;
        // Kinks are widest mid-way and pinned at both ends.
        const float reach = jaggedness * length * std::sin(t * 3.14159f);
        points_.push_back(a + along * t +
                          (side1 * RandomSigned() + side2 * RandomSigned()) * reach);
    }
    for (int f = 0; f < branches; ++f) {
        // Forks start at an inner point, never at an end: with n = 12 the index runs from 1 to 11.
        const int from = 1 + static_cast<int>(std::abs(RandomSigned()) * (n - 2));
        std::vector<Vec3> fork{points_[from]};
        Vec3 heading =
            SafeNormalize(dir + (side1 * RandomSigned() + side2 * RandomSigned()) * 0.8f);
        for (int k = 0; k < 3; ++k) {
            heading =
                SafeNormalize(heading + (side1 * RandomSigned() + side2 * RandomSigned()) * 0.4f);
            fork.push_back(fork.back() + heading * (length / n));
        }
        forks_.push_back(std::move(fork));
    }
}

void LightningBolt::LateUpdate() {
    sinceRefresh_ += Time::deltaTime();
    // A rate of 18 rebuilds about every 0.056 seconds, and the floor of 0.1 limits the wait to 10
    // seconds. The large starting value of sinceRefresh_ makes the first update build at once.
    if (sinceRefresh_ >= 1.0f / std::max(refreshRate, 0.1f) || points_.empty()) {
        sinceRefresh_ = 0;
        Rebuild();
    }
    // Emptying the path also makes the next update rebuild, so a restored connection does not wait
    // for the interval.
    if (!connected()) points_.clear();
}

Bounds LightningBolt::worldBounds() const {
    if (!connected()) {
        const Vec3 p = transform().position();
        return {p, p};
    }
    Bounds b{source->transform().position(), source->transform().position()};
    b.Encapsulate(target->transform().position());
    const float pad = glm::length(b.max - b.min) * jaggedness + width;
    return {b.min - Vec3(pad), b.max + Vec3(pad)};
}

void LightningBolt::BuildEffect(EffectBatch& batch) const {
    if (points_.size() < 2 || !connected()) return;
    auto ribbon = [&](const std::vector<Vec3>& pts, float w, Color c) {
        const std::vector<float> widths(pts.size(), w);
        const std::vector<Color> colors(pts.size(), c);
        const size_t before = batch.additive.size();
        batch.AddRibbon(pts, widths, colors, true);
        // Moves v from 0..1 to 2..3, which the effect shader takes as the mark of a ribbon. Only
        // vertices added by this call are shifted, as the batch may already hold others.
        for (size_t i = before; i < batch.additive.size(); ++i) batch.additive[i].uv.y += 2;
    };
    ribbon(points_, width * 4, {color.r, color.g, color.b, 0.35f});
    ribbon(points_, width, {std::min(1.0f, color.r + 0.5f), std::min(1.0f, color.g + 0.5f), 1, 1});
    for (const auto& fork : forks_) ribbon(fork, width * 0.6f, {color.r, color.g, color.b, 0.8f});
}

VM_REGISTER_COMPONENT(LightningBolt, Renderer)

}  // namespace vm
