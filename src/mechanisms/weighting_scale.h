#pragma once
#include "mechanisms/i_mechanism_state.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class ScalePan;

/// A weighing scale of two pans: the heavier side goes down and the other up,
/// equal loads put the first pan down, and an empty first pan always rises.
/// Piere weighs as much as Nora and Lamlin together.
class WeightingScale : public vm::Component, public IMechanismState {
  public:
    vm::Ref<ScalePan> firstPan;
    vm::Ref<ScalePan> secondPan;
    float weightOnFirstPan = 0;
    float weightOnSecondPan = 0;

    void AddWeight(const ScalePan* pan, float weight);
    void ReduceWeight(const ScalePan* pan, float weight);
    void CheckMove();
    nlohmann::json MechanismState() const override;

    static void Reflect(vm::FieldList<WeightingScale>& f);

  private:
    float* SumOf(const ScalePan* pan);
};
