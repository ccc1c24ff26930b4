#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
}

/// Switches a lightning on and off: the bolt and any hazard volume on it come
/// from its template.
class LightningSwitcher : public vm::Component {
  public:
    vm::Ref<vm::GameObject> lightning;

    void LightningOn(bool isTurningOn);
    bool IsOn() const;

    static void Reflect(vm::FieldList<LightningSwitcher>& f) {
        f.Add("lightning", &LightningSwitcher::lightning);
    }
};
