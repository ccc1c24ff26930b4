#pragma once
// The torches that light a camera's view: the ones nearest the eye, and for each
// surface only those whose reach meets it, so a surface far from every torch is
// drawn by a program with no torch light at all.

#include <array>
#include <vector>

#include "platform/core/bounds.h"
#include "platform/core/math.h"

namespace vm {

class Light;

struct PointLightData {
    Vec3 position{0};
    float range = 1;
    Color color{1, 1, 1, 1};
    float intensity = 1;
};

class PointLightSet {
  public:
    static constexpr int kMax = 8;
    using Indices = std::array<int, kMax>;

    /// Keeps the kMax point lights of `lights` nearest `eye`, as bright as they are at `time`.
    void Gather(const std::vector<Light*>& lights, Vec3 eye, double time);
    /// Keeps the kMax of `lights` nearest `eye`.
    void Keep(std::vector<PointLightData> lights, Vec3 eye);
    /// The kept lights whose reach meets `box`, written to `out`; returns how many.
    int Reaching(const Bounds& box, Indices& out) const;
    const std::vector<PointLightData>& lights() const { return lights_; }

  private:
    std::vector<PointLightData> lights_;
};

}  // namespace vm
