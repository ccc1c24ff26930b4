/*
 * On entering an animator state, switches off the children listed in hide, then switches on those
 * in show. A path in both lists therefore ends up shown. Nothing is undone on leaving, so the next
 * state has to list what it wants changed.
 */
#include "ui/children_visibility_behaviour.h"

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/core/transform.h"

VM_REGISTER_BEHAVIOUR(ChildrenVisibilityBehaviour, vm::StateMachineBehaviour)

namespace {
void SetChildren(vm::Animator& animator, const vm::StateInfo& state,
                 const std::vector<std::string>& paths, bool active) {
    for (const std::string& path : paths) {
        vm::Transform* child = animator.transform().Find(path);
        if (!child) {
            // A path without a child is logged with its object and state, and the rest of the list
            // is still applied.
            vm::Log::Content(animator.gameObject().name(), vm::Concat("state ", state.name),
                             vm::Concat("a child named ", path));
            continue;
        }
        child->gameObject().SetActive(active);
    }
}
}  // namespace

void ChildrenVisibilityBehaviour::OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) {
    SetChildren(animator, state, hide, false);
    SetChildren(animator, state, show, true);
}
