#pragma once
#include "enemies/enemy.h"
#include "enemies/i_heal_getter.h"
#include "platform/core/transform.h"

/// What the two healable kinds share over their own base (an Enemy or a
/// Shooter): the health they were created with, and a hit that leaves them
/// alive at half of it or below asks for a heal, on every such hit and not only
/// the first.
template <class Base>
class Healable : public Base, public IHealGetter {
  public:
    float inititialHealth = 0;
    HalfHealthEvent halfHealthEvent;

    void DecreaseHealth(float damage) override {
        Base::DecreaseHealth(damage);
        // A creature created with no health has no half to report.
        if (this->health <= 0 || inititialHealth <= 0) return;
        if (this->health / inititialHealth <= kHalf) halfHealthEvent.Invoke(this);
    }
    void Heal(const vm::Prefab& healPrefab) override {
        this->health = inititialHealth;
        if (healPrefab)
            vm::Instantiate(healPrefab, this->transform().position(), vm::Quat{1, 0, 0, 0});
    }
    HalfHealthEvent& getHealEvent() override { return halfHealthEvent; }

    static constexpr float kHalf = 0.5f;

  protected:
    /// Remembers the health the kind has just set, for the heal.
    void RememberInitialHealth() { inititialHealth = this->health; }
};
