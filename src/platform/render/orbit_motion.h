#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace vm {

template <class T>
class FieldList;

/// Carries its object round a horizontal circle about where it started, and
/// optionally spins it: floating pickups, wisps, preview scenes.
class OrbitMotion : public Component {
  public:
    float radius = 1;
    /// Degrees per second round the circle.
    float speed = 90;
    /// Degrees per second about its own up axis.
    float spin = 0;
    /// Height of a gentle bob in metres.
    float bob = 0;

    static void Reflect(FieldList<OrbitMotion>& f);
    void Start() override;
    void Update() override;

  private:
    Vec3 center_{0};
    float angle_ = 0;
    float clock_ = 0;
};

}  // namespace vm
