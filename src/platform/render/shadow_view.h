#pragma once
// The sun's view for the shadow map: a box around the part of the play area one
// camera sees, so the map's texels go where the player looks, and a test that
// leaves out casters whose shadow cannot fall there.

#include "platform/core/bounds.h"
#include "platform/core/math.h"

namespace vm {

struct ShadowView {
    /// What the camera sees, and how far shadows reach from it (metres along a view ray).
    Mat4 eyeViewProj{1};
    float distance = 45;
    /// The height range of the surfaces that take shadows: below and above it nothing
    /// needs a shadow.
    float floorY = -3;
    float topY = 10;
    Vec3 sunDirection{0, -1, 0};
    int resolution = 2048;

    /// Fits the box; the view-projection that draws the map follows from it. The box
    /// leaves room round what the camera sees, so while `held` (the box of a frame
    /// before) still holds it, with the same sun and size, that box is kept: a map drawn
    /// for it stays good as the camera drifts.
    void Fit(const ShadowView* held = nullptr);
    /// The same box, sun and map size: a map drawn for one serves the other.
    bool SameBox(const ShadowView& other) const;
    const Mat4& viewProj() const { return viewProj_; }
    /// The box in the sun's view space (x, y across the map, z away from the sun).
    const Bounds& box() const { return box_; }
    /// Whether something of these world bounds can shade what the camera sees.
    bool Casts(const Bounds& world) const;

    /// A block of the map's texels, [x0, x1) × [y0, y1) from the map's first row.
    struct TexelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x0 >= x1 || y0 >= y1; }
        /// The block holding both.
        TexelRect Union(const TexelRect& other) const;
    };
    /// The texels a caster inside these world bounds (grown by `margin` metres) may
    /// write, held inside the map.
    TexelRect Texels(const Bounds& world, float margin) const;
    TexelRect AllTexels() const { return {0, 0, resolution, resolution}; }

  private:
    /// The box round these world bounds in the sun's view space.
    Bounds InSunView(const Bounds& world) const;
    bool Holds(const ShadowView& fitted, float side, const Bounds& needed) const;

    /// The side of the part the camera sees, in steps (the box adds its room round it).
    float side_ = 0;
    Mat4 view_{1};
    Mat4 viewProj_{1};
    Bounds box_;
};

}  // namespace vm
