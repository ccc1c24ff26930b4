#pragma once
#include "heroes/debuff.h"

/// Acid in the blood: harmless for `triggerTime` seconds, then `acidPower` of
/// health on every physics step until the debuff ends.
class PoisonedDebuff : public Debuff {
  public:
    float triggerTime = 0;
    float acidPower = 0;
    float triggerTimer = 0;

    static void Reflect(vm::FieldList<PoisonedDebuff>& f) {
        f.Add("triggerTime", &PoisonedDebuff::triggerTime);
        f.Add("acidPower", &PoisonedDebuff::acidPower);
        f.Add("triggerTimer", &PoisonedDebuff::triggerTimer);
    }

  protected:
    void Debuffing() override;
};
