#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class Transform;
}

/// Keeps a fluid's surface alive: the marks under `ripples` (glints on water,
/// scum on a swamp, crust on lava) drift with the flow, wrapping round inside the
/// surface, and swell and shrink a little, so the fluid never reads as a floor.
class FluidRipples : public vm::Component {
  public:
    vm::Ref<vm::GameObject> ripples;
    /// Metres per second, in the surface's own frame.
    vm::Vec3 flow{0.3f, 0, 0};
    /// Half the size of the area the marks stay in, in the surface's own frame.
    vm::Vec3 extent{4, 0, 2};
    /// Share by which a mark grows and shrinks.
    float swell = 0.2f;
    /// Swells per second.
    float swellRate = 0.4f;

    void Start() override;
    void Update() override;

    static void Reflect(vm::FieldList<FluidRipples>& f);

  private:
    struct Mark {
        vm::Ref<vm::Transform> transform;
        vm::Vec3 scale{1};
    };
    std::vector<Mark> marks_;
    float time_ = 0;
};
