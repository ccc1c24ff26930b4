#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"

/// A stone that crushes any enemy it touches, whatever its health; heroes it
/// only knocks against.
class GolemDestroyerStone : public vm::Component {
  public:
    void OnCollisionEnter(const vm::Collision& collision) override;
    static void Reflect(vm::FieldList<GolemDestroyerStone>&) {}
};
