/*
 * Opens leaves by clearing their kinematic flag, after which physics swings them. A tile-driven
 * gate is frozen again by setting the flag, while the question door and the fence only release
 * theirs. LeavesState reads the outcome back from the same bodies and hinges, so no opening state
 * is stored here.
 */
#include "mechanisms/hinged_doors.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"

VM_REGISTER_COMPONENT(HingeDoorTileConnected, vm::Component)
VM_REGISTER_COMPONENT(QuestionHingeDoor, vm::Component)
VM_REGISTER_COMPONENT(IronFence, vm::Component)

nlohmann::json LeavesState(const HingedLeaves& leaves) {
    float progress = 0;
    bool released = false;
    for (const auto& leaf : leaves) {
        if (!leaf) continue;
        released = released || !leaf.Get()->isKinematic;
        const auto* hinge = leaf.Get()->GetComponent<vm::HingeJoint>();
        if (!hinge || !hinge->useLimits) continue;
        // The limit larger in magnitude counts as the full swing, whichever way the leaf turns:
        // limits of -10 and 90 with an angle of 45 give 0.5.
        const float reach = std::max(std::abs(hinge->limits.min), std::abs(hinge->limits.max));
        if (reach > 0)
            progress = std::max(progress, std::min(1.0f, std::abs(hinge->angle()) / reach));
    }
    // The furthest leaf sets progress, so one leaf at 0.9 of its reach already reports the whole
    // gate open.
    return {{"released", released}, {"open", progress >= 0.9f}, {"progress", progress}};
}

void HingeDoorTileConnected::HeroOnButton() {
    PlayMechanismSound(&SoundManager::IronFenceSound);
    SetKinematic(fencesRB, false);
}

// Wraps the door's own body as a list of one leaf, so the helpers written for several leaves serve
// it too.
void QuestionHingeDoor::Awake() {
    Linked<vm::Rigidbody> leaf;
    leaf.target = GetComponent<vm::Rigidbody>();
    leaf.named = transform().Path();
    leaf.objectFound = true;
    self_ = {leaf};
    CheckLeaves(*this, "Rigidbody", self_);
}
