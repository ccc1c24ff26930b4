#pragma once
#include "heroes/debuff.h"

/// Slows the hero: half the movement step, and Piere swings at half speed.
/// Two overlapping freezes share the one flag, so the first to end clears it and
/// the other sets it again on its next step.
class FreezedDebuff : public Debuff {
  public:
    void DestroyDebuff() override;

    static void Reflect(vm::FieldList<FreezedDebuff>&) {}

  protected:
    void Debuffing() override;
};
