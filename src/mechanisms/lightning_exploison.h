#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/scene/template_library.h"

/// A charged blast a hero must not touch: on contact it bursts where the hero
/// touched and kills the hero.
class LightningExploison : public vm::Component {
  public:
    vm::Prefab exploison;

    void OnCollisionEnter(const vm::Collision& collision) override;
    static void Reflect(vm::FieldList<LightningExploison>& f) {
        f.Add("exploison", &LightningExploison::exploison);
    }
};
