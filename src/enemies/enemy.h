#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
}

/// What the heroes' strikes need of an enemy: its health, whether it is a ghost
/// (hurt only by a hero with the ghost-slayer mark), and the points where
/// strikes land. The enemy types, their AI and their death build on it.
class Enemy : public vm::Component {
  public:
    // ---- configuration
    float health = 0;
    bool isGhost = false;
    vm::Ref<vm::GameObject> hitLocationHead, hitLocationChest, hitLocationBelly;

    // ---- state
    /// Built on creation: chest, belly, head (markers that are not set are left out).
    std::vector<vm::Ref<vm::GameObject>> hitLocationsList;
    /// Raised after every decrease of health.
    vm::Event<> OnDamageRecieve;

    /// Takes `damage` off the health (it may fall below 0) and raises OnDamageRecieve.
    virtual void DecreaseHealth(float damage);
    bool IsGhost() const { return isGhost; }
    const std::vector<vm::Ref<vm::GameObject>>& GetHitLocationsList() const {
        return hitLocationsList;
    }

    void Awake() override;

    static void Reflect(vm::FieldList<Enemy>& f);
};
