#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
}
class Hero;

/// The burst of a bomb or missile: a trigger volume that acts on every hero
/// entering it. A hero counts once per entry however many of its colliders
/// cross the edge.
class Exploison : public vm::Component {
  public:
    float power = 0;

    virtual void OnExploisonContact(vm::GameObject& hero) = 0;

    void OnTriggerEnter(vm::Collider& other) override;
    void OnTriggerExit(vm::Collider& other) override;

    static void Reflect(vm::FieldList<Exploison>& f);

  private:
    struct Inside {
        vm::Ref<Hero> hero;
        int colliders = 0;
    };
    Inside* Find(const Hero& hero);
    std::vector<Inside> inside_;
};

/// A snow burst: it freezes, then hurts.
class ExploisonFreeze : public Exploison {
  public:
    void OnExploisonContact(vm::GameObject& hero) override;
};

/// A grenade's burst: it hurts.
class RatBombExploison : public Exploison {
  public:
    void OnExploisonContact(vm::GameObject& hero) override;
};
