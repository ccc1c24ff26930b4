/*
 * Adds up unscaled frame time while the closing state updates, then has the controller above the
 * animator close the panel.
 */
#include "core/option_panel_closing_behaviour.h"

#include "core/option_panel_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"

VM_REGISTER_BEHAVIOUR(OptionPanelClosingBehaviour, vm::StateMachineBehaviour)

void OptionPanelClosingBehaviour::OnStateUpdate(vm::Animator& animator, const vm::StateInfo&) {
    timer += vm::Time::unscaledDeltaTime();
    if (timer < kClosingSeconds) return;
    // Zeroed so the next closing counts its full time again.
    timer = 0;
    if (auto* panel = animator.GetComponentInParent<OptionPanelController>()) panel->ClosePanel();
}
