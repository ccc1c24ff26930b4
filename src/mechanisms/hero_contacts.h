#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/ref.h"

namespace vm {
class BoxCollider;
class Collision;
class Transform;
}  // namespace vm
class Hero;

/// The heroes standing on a plate, each counted once however many of its
/// colliders touch it, with the mass its body had when it stepped on (so it
/// leaves with the same mass it brought). A hero counts as gone only once it has
/// been off for `kGrace` seconds: one landing with a bounce, or a plate sinking
/// a little faster than the hero falls, is not a step off and on again.
/// Contacts of anything that is not a hero are ignored.
///
/// A plate laid into flat ground sinks below the floor around it, so the hero
/// standing on it soon touches the floor alone. Given the plate's footprint, a
/// hero stays on while its feet are over the plate and on the ground there, and
/// one who comes to stand there counts as stepping on.
class HeroContacts {
  public:
    static constexpr float kGrace = 0.1f;

    struct Arrival {
        Hero* hero = nullptr;
        float mass = 0;
    };
    struct Departure {
        vm::Ref<Hero> hero;  // empty when the hero left the level meanwhile
        float mass = 0;
    };

    /// The hero whose first collider this is, or null (not a hero, one already
    /// on, or one coming back within the grace); `mass` gets its body's mass.
    Hero* Enter(const vm::Collision& collision, float* mass = nullptr);
    /// Notes that a collider left; the hero goes once its last one has been off
    /// for the grace.
    void Exit(const vm::Collision& collision);
    /// A hero whose colliders are all off still stands on the plate while its
    /// feet are inside `box`'s outline, at most a step above `restTopY` (the
    /// plate's top, raised, in world space) and not rising or falling.
    void KeepWhileOver(vm::BoxCollider& box, float restTopY);
    /// Once per physics step, with a footprint given: the heroes who came to stand
    /// over the plate while it lies sunk below their feet, now counted on it.
    std::vector<Arrival> Arrivals();
    /// Once per physics step: the heroes whose grace ended, in the order they left.
    std::vector<Departure> Settle();

    /// Heroes on the plate, those in their grace included.
    size_t count() const { return touches_.size(); }
    /// Sum of the masses of the heroes on it.
    float mass() const;

  private:
    struct Touch {
        vm::Ref<Hero> hero;
        const Hero* identity = nullptr;  // compared only, never followed
        float mass = 0;
        int colliders = 0;
        float offFor = 0;
    };
    bool StandsOver(const Hero& hero) const;

    std::vector<Touch> touches_;
    vm::Ref<vm::BoxCollider> footprint_;
    float restTopY_ = 0;
};

/// Heroes carried by a moving plate (a lift, a scale pan): each is made a child of
/// the plate while it stands there and goes back to the parent it had before.
class HeroRiders {
  public:
    void Carry(Hero& hero, vm::Transform& plate);
    void Drop(Hero* hero, vm::Transform& plate);

  private:
    struct Rider {
        vm::Ref<Hero> hero;
        vm::Ref<vm::Transform> formerParent;
    };
    std::vector<Rider> riders_;
};
