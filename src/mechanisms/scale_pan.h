#pragma once
#include "mechanisms/hero_contacts.h"
#include "mechanisms/i_mechanism_state.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/sequence.h"

class WeightingScale;

/// One pan of a weighing scale. It weighs the heroes standing on it (each once),
/// tells its scale, and carries them up or down as the scale decides.
class ScalePan : public vm::Component, public IMechanismState {
  public:
    float topPoint = 2;
    float bottomPoint = 0;
    float speed = 1;
    vm::Ref<WeightingScale> scale;
    vm::Vec3 top{0};
    vm::Vec3 bottom{0};
    vm::SequenceHandle travelSequence;

    void MoveUp();
    void MoveDown();

    void Start() override;
    void OnCollisionEnter(const vm::Collision& collision) override;
    void OnCollisionExit(const vm::Collision& collision) override;
    void FixedUpdate() override;
    nlohmann::json MechanismState() const override;

    static void Reflect(vm::FieldList<ScalePan>& f);

  private:
    void Replace(vm::Vec3 destination);
    vm::Sequence Travel(vm::Vec3 destination);
    HeroContacts heroes_;
    HeroRiders riders_;
};
