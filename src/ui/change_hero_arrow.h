#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"

/// An arrow beside the upgrade screen's plate: turns the next hero to the front.
class ChangeHeroArrow : public vm::Component {
  public:
    int direction = 1;

    void Awake() override;

    static void Reflect(vm::FieldList<ChangeHeroArrow>& f) {
        f.Add("direction", &ChangeHeroArrow::direction);
    }
};
