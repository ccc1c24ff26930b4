/*
 * Two animator states that move a snowman from code: one pushes its rigidbody along a stored
 * direction at each update, the other turns its transform until it faces backwards and then clears
 * "isTouchObstackle" for the animator. Both settle their direction on entry, and the updates only
 * read it.
 */
#include "enemies/snowman_behaviours.h"

#include "enemies/enemy.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"

VM_REGISTER_BEHAVIOUR(SnowmanPatrolBehaviour, vm::StateMachineBehaviour)
VM_REGISTER_BEHAVIOUR(SnowmanRotation, vm::StateMachineBehaviour)

void SnowmanPatrolBehaviour::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    selfObject = &animator.gameObject();
    if (glm::length(curentPatrolDirection) < 1e-6f)
        curentPatrolDirection = animator.transform().forward();
    rb = animator.GetComponent<vm::Rigidbody>();
    // The walk moves the body itself; the agent would pull it back to its path.
    StopAgent(animator);
}

void SnowmanPatrolBehaviour::OnStateUpdate(vm::Animator& animator, const vm::StateInfo&) {
    vm::Rigidbody* body = rb.Get();
    const Enemy* enemy = EnemyOf(animator);
    if (!body || !enemy) return;
    const vm::Vec3 step = curentPatrolDirection * enemy->GetWalkSpeed() * DeltaTime();
    body->MovePosition(animator.transform().position() + step);
}

void SnowmanRotation::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    selfObject = &animator.gameObject();
    // The target is fixed once here. Worked out again in the update, it would swing away as the
    // body turns and never be reached.
    rotated = vm::LookRotation(-animator.transform().forward());
}

void SnowmanRotation::OnStateUpdate(vm::Animator& animator, const vm::StateInfo&) {
    vm::Transform& t = animator.transform();
    // q and -q are the same rotation, so the sign is dropped. A dot of 0.999999 leaves about 0.16
    // degrees to go.
    if (std::abs(glm::dot(t.rotation(), rotated)) > kFacingDot) {
        animator.SetBool("isTouchObstackle", false);
        return;
    }
    // Blending shortens the quaternion: at a half turn the first step has a length of about 0.86,
    // so it is normalised to stay a pure rotation.
    t.SetRotation(glm::normalize(glm::lerp(t.rotation(), rotated, kTurnFactor)));
}
