#pragma once
// Lines for debug views (colliders, the navigation grid). Modules that want to be
// seen add a painter; the renderer calls the painters each drawn frame while the
// debug view is on and draws the lines over the scene.

#include <functional>
#include <vector>

#include "platform/core/math.h"

namespace vm {

struct DebugLine {
    Vec3 a{0};
    Vec3 b{0};
    Color color;
};

class DebugDraw {
  public:
    void Line(Vec3 a, Vec3 b, Color color) { lines_.push_back({a, b, color}); }
    /// A box of `size` around `center`, turned by `rotation`.
    void WireBox(Vec3 center, Quat rotation, Vec3 size, Color color);
    void WireSphere(Vec3 center, float radius, Color color);
    /// A standing capsule: `height` from tip to tip.
    void WireCapsule(Vec3 center, Quat rotation, float radius, float height, Color color);
    const std::vector<DebugLine>& lines() const { return lines_; }
    void Clear() { lines_.clear(); }

  private:
    std::vector<DebugLine> lines_;
};

using DebugPainter = std::function<void(DebugDraw&)>;

}  // namespace vm
