#pragma once
#include "mechanisms/i_mechanism_state.h"
#include "mechanisms/key_colors.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class JewellMechanism;
class JewelKey;

/// A coloured rim on the ground. A carried jewel of its colour that comes onto it
/// lights a lightning from the rim to the jewel and counts toward the jewel doors;
/// leaving, it puts the lightning out and counts no more.
class JewelRim : public vm::Component, public IMechanismState {
  public:
    JewelColorField color;
    vm::Ref<vm::GameObject> lightning;
    vm::Ref<JewellMechanism> mechanism;

    bool holdsJewel() const { return !holding_.empty(); }

    void Start() override;
    void OnTriggerEnter(vm::Collider& other) override;
    void OnTriggerExit(vm::Collider& other) override;
    nlohmann::json MechanismState() const override;
    static void Reflect(vm::FieldList<JewelRim>& f);

  private:
    JewelKey* MatchingJewel(const vm::Collider& other) const;
    void ShowLightning(bool shown);
    /// The jewels of its colour now on it, so each counts once.
    std::vector<vm::Ref<JewelKey>> holding_;
};
