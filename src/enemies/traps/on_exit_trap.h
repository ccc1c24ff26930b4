#pragma once
#include "enemies/traps/trap_hero_contacts.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
}

/// Rising spears: when a hero steps out of the trap's trigger, the spear block
/// turns deadly and rises to `topCoordY`. Every hero who leaves adds a rise of
/// its own, so two leaving together make it rise faster. A checkpoint restore
/// puts the spears back down, harmless.
class OnExitTrap : public vm::Component {
  public:
    vm::Ref<vm::GameObject> spears;
    float topCoordY = 0;
    float speed = 2;
    vm::Vec3 finalPoint{0};
    vm::Vec3 initialPoint{0};

    void Checkpointed();

    float GetSpeed() const { return speed; }
    void SetSpeed(float value);

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(vm::Collider& other) override;
    void OnTriggerExit(vm::Collider& other) override;

    static void Reflect(vm::FieldList<OnExitTrap>& f);

  private:
    vm::Sequence Rise();
    void SetSpearsDeadly(bool deadly);
    TrapHeroContacts heroes_;
    vm::Vec3 spearsStart_{0};
};
