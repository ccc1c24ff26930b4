#pragma once
#include "platform/core/event.h"
#include "platform/scene/template_library.h"

class IHealGetter;

/// An enemy that the goblin shaman may heal reports that it is at half health or below.
class HalfHealthEvent : public vm::Event<IHealGetter*> {};

/// An enemy the goblin shaman can heal.
class IHealGetter {
  public:
    virtual ~IHealGetter() = default;
    /// Back to the health it was created with, with the heal effect at its feet.
    virtual void Heal(const vm::Prefab& healPrefab) = 0;
    virtual HalfHealthEvent& getHealEvent() = 0;
};
