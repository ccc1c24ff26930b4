#pragma once
// Camera-facing geometry that effects (particles, trails, bolts) build each frame.

#include <vector>

#include "platform/core/math.h"

namespace vm {

struct EffectVertex {
    Vec3 position{0};
    /// 0..1 across a sprite or ribbon; the shader rounds particles off with it.
    Vec2 uv{0.5f};
    Color color;
};

struct EffectBatch {
    std::vector<EffectVertex> blended;   // alpha blended
    std::vector<EffectVertex> additive;  // adds light

    /// The eye the geometry faces.
    Vec3 cameraPosition{0};
    Vec3 cameraRight{1, 0, 0};
    Vec3 cameraUp{0, 1, 0};

    void Clear() {
        blended.clear();
        additive.clear();
    }
    /// A square of side `size` facing the camera.
    void AddBillboard(Vec3 center, float size, float rotation, Color color, bool add);
    /// A strip through `points` facing the camera; width and colour per point.
    void AddRibbon(const std::vector<Vec3>& points, const std::vector<float>& widths,
                   const std::vector<Color>& colors, bool add);
};

}  // namespace vm
