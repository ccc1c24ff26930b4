/*
 * Fires the animator's show trigger and, from a sequence that waits one second, its hide trigger.
 * The animator is taken from the same object in Awake; without one both triggers are skipped.
 */
#include "core/checkpoint_text.h"

#include "platform/anim/animator.h"

VM_REGISTER_COMPONENT(CheckpointText, vm::Component)

void CheckpointText::Awake() {
    animator = GetComponent<vm::Animator>();
}

void CheckpointText::CheckpointReached() {
    if (vm::Animator* a = animator.Get()) a->SetTrigger("CheckpointReached");
    StartSequence(HideLater());
}

vm::Sequence CheckpointText::HideLater() {
    co_await vm::Seconds(1);
    if (vm::Animator* a = animator.Get()) a->SetTrigger("Hide");
}

void CheckpointText::Reflect(vm::FieldList<CheckpointText>& f) {
    f.Add("animator", &CheckpointText::animator);
}
