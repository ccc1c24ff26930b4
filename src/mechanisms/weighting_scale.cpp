/*
 * Keeps a running sum for each pan and, after every change, sends one pan down and the other up. A
 * reporting pan is matched to its sum by identity, and the sums alone decide the direction.
 */
#include "mechanisms/weighting_scale.h"

#include "mechanisms/scale_pan.h"

VM_REGISTER_COMPONENT(WeightingScale, vm::Component)

namespace {
// A first pan lighter than this counts as empty.
constexpr float kEmptyPan = 0.05f;
}  // namespace

void WeightingScale::Reflect(vm::FieldList<WeightingScale>& f) {
    f.Add("firstPan", &WeightingScale::firstPan);
    f.Add("secondPan", &WeightingScale::secondPan);
    f.Add("weightOnFirstPan", &WeightingScale::weightOnFirstPan);
    f.Add("weightOnSecondPan", &WeightingScale::weightOnSecondPan);
}

float* WeightingScale::SumOf(const ScalePan* pan) {
    // The test of pan itself matters: a null pan would otherwise equal an unset firstPan and
    // change its sum.
    if (pan && pan == firstPan.Get()) return &weightOnFirstPan;
    if (pan && pan == secondPan.Get()) return &weightOnSecondPan;
    return nullptr;
}

void WeightingScale::AddWeight(const ScalePan* pan, float weight) {
    if (float* sum = SumOf(pan)) *sum += weight;
    CheckMove();
}

void WeightingScale::ReduceWeight(const ScalePan* pan, float weight) {
    if (float* sum = SumOf(pan)) *sum -= weight;
    CheckMove();
}

void WeightingScale::CheckMove() {
    ScalePan* first = firstPan.Get();
    ScalePan* second = secondPan.Get();
    if (!first || !second) return;
    // Loads of 2 and 2 lower the first pan, but 0 and 0 lower the second, because 0 is under
    // kEmptyPan. A remainder of 0.01 left by float subtraction counts as empty too.
    const bool firstDown = weightOnFirstPan >= weightOnSecondPan && weightOnFirstPan >= kEmptyPan;
    if (firstDown) {
        first->MoveDown();
        second->MoveUp();
    } else {
        first->MoveUp();
        second->MoveDown();
    }
}

nlohmann::json WeightingScale::MechanismState() const {
    return {{"first", weightOnFirstPan},
            {"second", weightOnSecondPan},
            {"balanced", weightOnFirstPan == weightOnSecondPan}};
}
