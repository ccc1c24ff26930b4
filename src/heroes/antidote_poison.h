#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/scene/template_library.h"

namespace vm {
class Collider;
}
class Hero;

/// A potion pickup. Piere or Lamlin walking into its trigger drinks it; Nora
/// cannot carry potions and leaves it lying. The kind of potion decides the mark.
class PotionPickup : public vm::Component {
  public:
    vm::Prefab pickupPrefab;

    void OnTriggerEnter(vm::Collider& other) override;

    static void Reflect(vm::FieldList<PotionPickup>& f) {
        f.Add("pickupPrefab", &PotionPickup::pickupPrefab);
    }

  protected:
    virtual void ApplyTo(Hero& hero) = 0;

  private:
    /// Two heroes reaching it in one step share one potion.
    bool taken_ = false;
};

/// Keeps the acid snake's bite from poisoning the hero who drank it.
class AntidotePoison : public PotionPickup {
  public:
    static void Reflect(vm::FieldList<AntidotePoison>&) {}

  protected:
    void ApplyTo(Hero& hero) override;
};
