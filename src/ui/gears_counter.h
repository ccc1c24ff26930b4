#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class Text;
}

/// Shows how many gears the player owns, read from the store each time.
class GearsCounter : public vm::Component {
  public:
    vm::Ref<vm::Text> counterText;

    void UpdateCounter();

    void Start() override;

    static void Reflect(vm::FieldList<GearsCounter>& f) {
        f.Add("counterText", &GearsCounter::counterText);
    }
};
