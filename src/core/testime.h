#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"

/// The level clock on the win panel, in whole seconds, written when the text
/// first appears.
class Testime : public vm::Component {
  public:
    void Awake() override;

    static void Reflect(vm::FieldList<Testime>&) {}
};
