#pragma once
#include "enemies/ranged/ranged_attack.h"

/// The snow sorceress's needles, let go as the charging state ends.
class NeedlesChargeBehaviour : public RangedAttack {
  public:
    void OnStateExit(vm::Animator& animator, const vm::StateInfo& state) override;
};
