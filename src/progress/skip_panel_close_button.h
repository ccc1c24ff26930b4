#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"

/// The skip panel's close button: the level stays closed and nothing is paid.
class SkipPanelCloseButton : public vm::Component {
  public:
    void Awake() override;

    static void Reflect(vm::FieldList<SkipPanelCloseButton>&) {}
};
