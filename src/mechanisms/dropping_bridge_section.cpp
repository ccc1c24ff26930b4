#include "mechanisms/dropping_bridge_section.h"

#include "platform/core/game_object.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collision.h"

VM_REGISTER_COMPONENT(DroppingBridgeSection, vm::Component)

void DroppingBridgeSection::OnCollisionExit(const vm::Collision& collision) {
    if (collision.layer != kFallingWalkerLayer || !collision.gameObject) return;
    auto* agent = collision.gameObject->GetComponentInParent<vm::NavMeshAgent>();
    if (agent) agent->SetEnabled(false);
}
