/*
 * Turns a walker steered by its navigation agent into a freely falling body, either when its
 * contact with a section ends or when the bridge calls LetFall for those on its deck.
 */
#include "mechanisms/dropping_bridge_section.h"

#include "platform/core/game_object.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

VM_REGISTER_COMPONENT(DroppingBridgeSection, vm::Component)

void DroppingBridgeSection::OnCollisionExit(const vm::Collision& collision) {
    if (collision.layer != kFallingWalkerLayer || !collision.gameObject) return;
    LetFall(*collision.gameObject);
}

void DroppingBridgeSection::LetFall(vm::GameObject& walker) {
    auto* agent = walker.GetComponentInParent<vm::NavMeshAgent>();
    if (!agent) return;
    agent->SetEnabled(false);
    auto* body = agent->GetComponent<vm::Rigidbody>();
    // A body that is already dynamic keeps its settings, so a repeated call changes nothing more.
    if (!body || !body->isKinematic) return;
    body->isKinematic = false;
    body->useGravity = true;
    // Upright as it goes down: a tumbling capsule would roll off its own death.
    body->constraints.bits |= vm::kFreezeRotation;
}
