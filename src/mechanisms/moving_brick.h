#pragma once
#include <limits>

#include "enemies/summoning/i_summoning_stone_blocker.h"
#include "mechanisms/i_mechanism_state.h"
#include "mechanisms/i_movable.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class AudioSource;
class Rigidbody;
}  // namespace vm

/// A heavy block (or a column that closes a portal) that only Piere can shift: it
/// is frozen in place until he leans on it, slides under his push while he does,
/// and freezes again when he lets go, unless it has dropped off its floor (into a
/// pit), after which it stays loose for good. It scrapes while it slides.
class MovingBrick : public vm::Component,
                    public IMovable,
                    public IMechanismState,
                    public ISummoningStoneBlocker {
  public:
    /// Below this many units per second the block counts as still: a body at rest
    /// on the floor keeps a trace of solver jitter.
    static constexpr float kStillSpeed = 0.05f;
    /// How far under `topY` the block must sink to count as off its floor. A loose
    /// block settles a millimetre or two into the floor it slides on; one that went
    /// over a ledge is far below.
    static constexpr float kDropTolerance = 0.05f;

    /// World height at which the block rests on its floor; when the data leaves
    /// it unset, the height the block is placed at.
    float topY = std::numeric_limits<float>::quiet_NaN();
    vm::Ref<vm::AudioSource> source;
    vm::Ref<vm::Rigidbody> rb;

    void Awake() override;
    void Update() override;
    void Moveable() override;
    void Unmovable() override;
    nlohmann::json MechanismState() const override;

    /// Piere leans on it and it follows his push.
    bool loose() const;
    /// It has dropped below its floor and stays loose.
    bool dropped() const;

    static void Reflect(vm::FieldList<MovingBrick>& f);

  private:
    /// Piere's colliders touching it: letting go with one hand while the other
    /// still pushes keeps it loose.
    int pushers_ = 0;
};
