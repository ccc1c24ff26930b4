#pragma once
#include "mechanisms/i_lock_connected.h"
#include "mechanisms/i_mechanism_state.h"
#include "mechanisms/key_colors.h"
#include "mechanisms/linked.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/scene/template_library.h"

/// A coloured lock before a door, fence or spiked gate. A carried key of its colour
/// that reaches it opens what it is linked to, and key and lock vanish; a key of
/// another colour passes through it.
class Lock : public vm::Component, public IMechanismState {
  public:
    KeyTypeField keyType;
    vm::Prefab lockOpenedPrefab;
    Linked<ILockConnected> connectedObject;

    bool opened() const { return opened_; }

    void Awake() override;
    void OnTriggerEnter(vm::Collider& other) override;
    nlohmann::json MechanismState() const override;
    static void Reflect(vm::FieldList<Lock>& f);

  private:
    bool opened_ = false;
};
