#pragma once
#include "platform/core/math.h"

/// The trigger that set a summoning off: a summoned bear chases the hero who
/// stepped into it rather than its own target.
class ISummonTrigger {
  public:
    virtual ~ISummonTrigger() = default;
    virtual vm::Vec3 GetHeroPosition() const = 0;
};
