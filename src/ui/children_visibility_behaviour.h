#pragma once
#include <string>
#include <vector>

#include "platform/anim/state_machine_behaviour.h"

/// Shows and hides children of the animated HUD element on entering a state, so
/// a HUD controller's states decide what is on screen (the one-button layout of
/// the first level, the open or closed energy panel). Names are child paths.
class ChildrenVisibilityBehaviour : public vm::StateMachineBehaviour {
  public:
    std::vector<std::string> show;
    std::vector<std::string> hide;

    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;

    static void Reflect(vm::FieldList<ChildrenVisibilityBehaviour>& f) {
        f.Add("show", &ChildrenVisibilityBehaviour::show);
        f.Add("hide", &ChildrenVisibilityBehaviour::hide);
    }
};
