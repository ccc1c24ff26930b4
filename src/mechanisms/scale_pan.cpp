/*
 * Reports the weight of heroes on a pan to its scale and moves the pan when told to. A landing
 * hero is carried and weighed at once, whereas an exit is only passed to heroes_ and takes effect
 * when FixedUpdate settles it. MoveUp and MoveDown each replace the travel in progress, so the pan
 * can turn round midway.
 */
#include "mechanisms/scale_pan.h"

#include "heroes/hero.h"
#include "mechanisms/mechanism_support.h"
#include "mechanisms/weighting_scale.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(ScalePan, vm::Component)

void ScalePan::Reflect(vm::FieldList<ScalePan>& f) {
    f.Add("topPoint", &ScalePan::topPoint);
    f.Add("bottomPoint", &ScalePan::bottomPoint);
    f.Add("speed", &ScalePan::speed);
    f.Add("scale", &ScalePan::scale);
    f.Add("top", &ScalePan::top);
    f.Add("bottom", &ScalePan::bottom);
}

void ScalePan::Start() {
    const vm::Vec3 p = transform().position();
    // Both ends are world positions that share the pan's starting x and z, so they must be set
    // before the first MoveUp or MoveDown.
    top = {p.x, topPoint, p.z};
    bottom = {p.x, bottomPoint, p.z};
}

// Takes one step per physics step and finishes when StepToward returns true.
vm::Sequence ScalePan::Travel(vm::Vec3 destination) {
    while (!StepToward(transform(), destination, speed)) co_await vm::NextFixedStep();
}

void ScalePan::Replace(vm::Vec3 destination) {
    // The old travel has to stop first, or two sequences would pull the pan towards different
    // ends.
    StopSequence(travelSequence);
    travelSequence = StartSequence(Travel(destination));
}

void ScalePan::MoveUp() {
    Replace(top);
}
void ScalePan::MoveDown() {
    Replace(bottom);
}

void ScalePan::OnCollisionEnter(const vm::Collision& collision) {
    float mass = 0;
    Hero* hero = heroes_.Enter(collision, &mass);
    // Without a hero to add, neither the riders nor the scale may change, or one hero could be
    // weighed twice.
    if (!hero) return;
    riders_.Carry(*hero, transform());
    if (scale) scale->AddWeight(this, mass);
}

void ScalePan::OnCollisionExit(const vm::Collision& collision) {
    heroes_.Exit(collision);
}

void ScalePan::FixedUpdate() {
    for (const auto& gone : heroes_.Settle()) {
        riders_.Drop(gone.hero.Get(), transform());
        // The mass comes from the settled contact, so the hero need not be asked for it again.
        if (scale) scale->ReduceWeight(this, gone.mass);
    }
}

nlohmann::json ScalePan::MechanismState() const {
    // Progress runs from 0 at the bottom to 1 at the top.
    return {{"load", heroes_.mass()},
            {"progress", TravelProgress(bottom, top, transform().position())}};
}
