#include "heroes/jump_behaviour.h"

#include "heroes/alienor_the_messenger.h"
#include "heroes/common_hero_ai.h"
#include "platform/anim/animator.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"

namespace {
constexpr float kIdleJoystick = 1e-3f;
}  // namespace

VM_REGISTER_BEHAVIOUR(JumpBehaviour, vm::StateMachineBehaviour)

void JumpBehaviour::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    alienor = animator.GetComponent<AlienorTheMessenger>();
    AlienorTheMessenger* nora = alienor.Get();
    if (!nora) return;
    const CommonHeroAI* ai = animator.GetComponent<CommonHeroAI>();
    const vm::Vec3 d = ai ? ai->GetMoveDirection() : vm::Vec3{0};
    nora->Jump(JumpDirection(*nora, {d.x, d.y}));
}

vm::Vec2 JumpDirection(const AlienorTheMessenger& nora, vm::Vec2 joystick) {
    // With the joystick idle a jump goes straight up, as a second thumb can steer it.
    // A mouse player has one pointer, which has just left the joystick for the jump
    // button: that jump goes the way she faces, or the first gap could not be crossed.
    if (glm::length(joystick) > kIdleJoystick || !vm::Input::lastPressWasMouse()) return joystick;
    const vm::Vec3 facing = nora.transform().rotation() * vm::Vec3{0, 0, 1};
    const vm::Vec2 flat{facing.x, facing.z};
    return glm::length(flat) > kIdleJoystick ? glm::normalize(flat) : joystick;
}

void JumpBehaviour::OnStateUpdate(vm::Animator& animator, const vm::StateInfo&) {
    AlienorTheMessenger* nora = alienor.Get();
    if (nora && nora->IsOnGround()) animator.SetBool("IsOnGround", true);
}
