#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/scene/template_library.h"

/// Spawns a copy of its template at its own place, unrotated, every
/// `instantiationTime` seconds of game time, the first one after a full wait.
class InstantiationPoint : public vm::Component {
  public:
    vm::Prefab objectPrefab;
    float instantiationTime = 3;
    float timer = 0;

    void Update() override;
    static void Reflect(vm::FieldList<InstantiationPoint>& f) {
        f.Add("objectPrefab", &InstantiationPoint::objectPrefab);
        f.Add("instantiationTime", &InstantiationPoint::instantiationTime);
        f.Add("timer", &InstantiationPoint::timer);
    }
};
