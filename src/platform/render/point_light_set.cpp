#include "platform/render/point_light_set.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/render/light.h"

namespace vm {
namespace {

// A posed part may sway a little outside its object's box; a light reaching that
// little further still lights it.
constexpr float kReachMargin = 0.25f;

float DistanceToBox(Vec3 p, const Bounds& box) {
    return glm::length(p - glm::clamp(p, box.min, box.max));
}

}  // namespace

void PointLightSet::Gather(const std::vector<Light*>& lights, Vec3 eye, double time) {
    std::vector<PointLightData> points;
    for (const Light* l : lights) {
        if (l->lightType != LightType::Point) continue;
        points.push_back(
            {l->transform().position(), std::max(l->range, 0.01f), l->color, l->IntensityAt(time)});
    }
    Keep(std::move(points), eye);
}

void PointLightSet::Keep(std::vector<PointLightData> lights, Vec3 eye) {
    const auto nearer = [eye](const PointLightData& a, const PointLightData& b) {
        return glm::length(a.position - eye) < glm::length(b.position - eye);
    };
    std::stable_sort(lights.begin(), lights.end(), nearer);
    if (lights.size() > kMax) lights.resize(kMax);
    lights_ = std::move(lights);
}

int PointLightSet::Reaching(const Bounds& box, Indices& out) const {
    int count = 0;
    for (size_t i = 0; i < lights_.size(); ++i) {
        const PointLightData& l = lights_[i];
        // Past its range a light's fall-off is zero: it adds nothing there.
        if (l.intensity != 0 && DistanceToBox(l.position, box) < l.range + kReachMargin)
            out[static_cast<size_t>(count++)] = static_cast<int>(i);
    }
    return count;
}

}  // namespace vm
