#pragma once
#include <string>

#include "heroes/debuff.h"
#include "platform/core/math.h"

/// The rat commander's nova: the hero cannot walk and is pushed straight away
/// from the commander at `speed` metres per second. Whenever the debuff goes
/// (time up or a checkpoint restore) the hero walks at `initialSpeed` again,
/// which is the accelerated speed while an acceleration runs.
class KnockbackDebuff : public Debuff {
  public:
    vm::Vec3 knockingBackDirection{0};
    vm::Vec3 knockingDestination{0};
    float speed = 0;
    /// The component type of the object pushed away from: the scene's first
    /// object carrying it (or a type derived from it) is the commander.
    std::string commanderType = "RatCommander";

    void OnDestroy() override;

    static void Reflect(vm::FieldList<KnockbackDebuff>& f) {
        f.Add("knockingBackDirection", &KnockbackDebuff::knockingBackDirection);
        f.Add("knockingDestination", &KnockbackDebuff::knockingDestination);
        f.Add("speed", &KnockbackDebuff::speed);
        f.Add("commanderType", &KnockbackDebuff::commanderType);
    }

  protected:
    void Debuffing() override;

  private:
    /// Where the commander stands; the hero's own position (no push) without one.
    vm::Vec3 CommanderPosition(vm::Vec3 fallback) const;
};
