#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/sequence.h"

namespace vm {
class Animator;
}

/// The "checkpoint" announcement: shows for a second of game time when one is taken.
class CheckpointText : public vm::Component {
  public:
    vm::Ref<vm::Animator> animator;

    void CheckpointReached();

    void Awake() override;

    static void Reflect(vm::FieldList<CheckpointText>& f);

  private:
    vm::Sequence HideLater();
};
