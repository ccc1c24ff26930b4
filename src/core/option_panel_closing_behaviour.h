#pragma once
#include "platform/anim/state_machine_behaviour.h"

/// On the option panel's closing state: the game's time stands still while the
/// panel is open, so the closing animation counts real time and closes the panel
/// when it is over.
class OptionPanelClosingBehaviour : public vm::StateMachineBehaviour {
  public:
    float timer = 0;
    /// Seconds of real time the closing animation lasts.
    static constexpr float kClosingSeconds = 0.25f;

    void OnStateUpdate(vm::Animator& animator, const vm::StateInfo& state) override;

    static void Reflect(vm::FieldList<OptionPanelClosingBehaviour>& f) {
        f.Add("timer", &OptionPanelClosingBehaviour::timer);
    }
};
