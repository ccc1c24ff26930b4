#pragma once
#include <vector>

#include "mechanisms/fluid_type.h"
#include "mechanisms/i_mechanism_state.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class Hero;

/// The surface of a deadly fluid (water, swamp, lava). A hero falling into its
/// volume is slowed as if sinking, takes a deadly blow and is heard drowning or
/// burning. The volume is the trigger collider on the surface's own object.
class RiverPlane : public vm::Component, public IMechanismState {
  public:
    static constexpr float kSinkingDrag = 10;
    static constexpr float kDamage = 300;

    FluidType fluidType = FluidType::River;

    /// Checks the volume once the level has put the fluid in its place, so a
    /// report names it.
    void Start() override;
    void OnTriggerEnter(vm::Collider& other) override;
    void OnTriggerExit(vm::Collider& other) override;
    nlohmann::json MechanismState() const override;

    /// The fluid has a volume heroes can fall into.
    bool deadly() const { return hasVolume_; }

    static void Reflect(vm::FieldList<RiverPlane>& f);

  private:
    /// A hero in the fluid, however many of its colliders are in: it is struck
    /// once per fall, not once per collider.
    struct Inside {
        vm::Ref<Hero> hero;
        const Hero* identity = nullptr;  // compared only, never followed
        int colliders = 0;
    };
    void Strike(Hero& hero);
    std::vector<Inside> inside_;
    bool hasVolume_ = false;
};
