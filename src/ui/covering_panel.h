#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class Canvas;
}

/// A full-screen window (the minimap) that holds the whole screen while shown:
/// the canvases beneath its own, the HUD among them, are neither drawn nor
/// touched, so no control shows through or sits under its title and buttons.
class CoveringPanel : public vm::Component {
  public:
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(vm::FieldList<CoveringPanel>&) {}

  private:
    std::vector<vm::Ref<vm::Canvas>> covered_;
};
