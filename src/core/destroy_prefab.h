#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"

/// On short-lived effects (rings, sparks, splashes): the object removes itself
/// `lifeTime` seconds of game time after its first frame, so effects never pile up.
class DestroyPrefab : public vm::Component {
  public:
    float lifeTime = 1;

    void Start() override;

    static void Reflect(vm::FieldList<DestroyPrefab>& f) {
        f.Add("lifeTime", &DestroyPrefab::lifeTime);
    }
};
