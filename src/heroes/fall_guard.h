#pragma once
#include <optional>

#include "platform/core/math.h"

/// Tells when a hero has fallen out of the level: below its lowest ground by a
/// margin no jump or slope reaches. Past a kill floor's edge there is nothing to
/// land on, and a hero falling for ever would hold the level open for good.
class FallGuard {
  public:
    /// How far below the lowest ground a hero may be before it counts as fallen.
    static constexpr float kMargin = 10;

    /// True once `position` lies below the limit. The limit is taken from the level
    /// as it stands at the first call (the ground is built by then), and from
    /// `position` itself, so a level without static ground still has one.
    bool Fell(vm::Vec3 position);
    /// The height below which a hero has fallen, once known.
    std::optional<float> limit() const { return limit_; }

  private:
    std::optional<float> limit_;
};
