#pragma once
#include "platform/anim/state_machine_behaviour.h"

/// On the heroes' dying state: two seconds after a hero falls, the level is lost
/// (or waits for a checkpoint restore). The death of any one hero ends the level.
class DyingBehaviour : public vm::StateMachineBehaviour {
  public:
    float timer = 0;
    float threshholdTime = 2;
    bool isStateChanged = false;

    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateUpdate(vm::Animator& animator, const vm::StateInfo& state) override;

    static void Reflect(vm::FieldList<DyingBehaviour>& f) {
        f.Add("timer", &DyingBehaviour::timer);
        f.Add("threshholdTime", &DyingBehaviour::threshholdTime);
        f.Add("isStateChanged", &DyingBehaviour::isStateChanged);
    }
};
