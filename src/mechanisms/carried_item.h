#pragma once
// What keys and jewels share: a hero who walks into one takes it to the carrying
// point of its body, unless it already carries something; nothing puts an item
// down again, so it goes wherever its hero goes (a death, a checkpoint restore).

#include <nlohmann/json.hpp>

#include "platform/core/ref.h"
#include "platform/scene/template_library.h"

namespace vm {
class Collider;
class Component;
class GameObject;
}  // namespace vm
class Hero;

class CarriedItem {
  public:
    bool isCarried = false;

    /// The hero owning `other` (its object or the nearest ancestor with one) who
    /// may take an item now: one with a free carrying point. Null for anything
    /// else, and once this item is carried.
    Hero* Taker(const vm::Collider& other) const;
    /// Takes the item to the hero's carrying point: the sound, the effect when
    /// one is given, then the item is the point's child, at its place.
    void Carry(vm::Component& item, Hero& hero, const vm::Prefab& effect);
    /// The hero carrying it, or null.
    Hero* Carrier() const;
    /// "carried" and, while carried, the carrier's name, for the state report.
    nlohmann::json State() const;

  private:
    vm::Ref<Hero> carrier_;
};
