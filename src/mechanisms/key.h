#pragma once
#include "mechanisms/carried_item.h"
#include "mechanisms/i_mechanism_state.h"
#include "mechanisms/key_colors.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/scene/template_library.h"

/// A coloured key hovering in the level. The first hero with free hands who walks
/// into it carries it above its head; carried into the lock of its colour, it
/// opens the lock's door, fence or gate and both vanish. It is never put down:
/// it stays with its hero through a death and a checkpoint restore.
class Key : public vm::Component, public IMechanismState {
  public:
    KeyTypeField keyType;
    vm::Prefab pickupPrefab;
    bool isCarried = false;

    KeyTypeField GetKeyType() const { return keyType; }
    bool used() const { return used_; }
    Hero* Carrier() const;

    /// The lock took it: the effect and the lock's sound, and the key is gone.
    void KeyUsed();

    void Start() override;
    void OnTriggerEnter(vm::Collider& other) override;
    nlohmann::json MechanismState() const override;
    static void Reflect(vm::FieldList<Key>& f);

  private:
    CarriedItem carrying_;
    bool used_ = false;
};
