#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/scene/template_library.h"

/// The snow sorceress's needle charger: it fires a fan of five icy needles,
/// 15° apart, centred on the way to the target.
class NeedlesCharge : public vm::Component {
  public:
    vm::Prefab needlePrefab;
    vm::Vec3 rotatedDirection{0};
    vm::Vec3 targetPoint{0};

    void Shoot(vm::Vec3 target);

    static constexpr float kFanDegrees[] = {-30, -15, 0, 15, 30};

    static void Reflect(vm::FieldList<NeedlesCharge>& f);
};
