/*
 * Settles a falling block either on the ground or on a river. The ground arrives as a collision
 * and the river as a trigger; both set isOnGround, so whichever comes first spawns the impact
 * effect and the other does not repeat it. afloat_ keeps a second river trigger from moving the
 * block again.
 */
#include "mechanisms/ice_block.h"

#include "mechanisms/river_plane.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

VM_REGISTER_COMPONENT(IceBlock, vm::Component)

void IceBlock::Reflect(vm::FieldList<IceBlock>& f) {
    f.Add("impactPrefab", &IceBlock::impactPrefab);
    f.Add("instantiationImpactPoint", &IceBlock::instantiationImpactPoint);
    f.Add("isOnGround", &IceBlock::isOnGround);
    f.Add("floatHeight", &IceBlock::floatHeight);
}

void IceBlock::OnCollisionEnter(const vm::Collision& collision) {
    if (isOnGround || collision.layer != kGroundLayer) return;
    isOnGround = true;
    Impact();
}

void IceBlock::OnTriggerEnter(vm::Collider& other) {
    if (afloat_) return;
    const RiverPlane* fluid = other.GetComponent<RiverPlane>();
    if (!fluid) return;
    // No fluid of the game buoys a body up, so the block is held at the surface:
    // a still raft, the way a level means it.
    afloat_ = true;
    const vm::Vec3 at = transform().position();
    // Kinematic, the body no longer falls under gravity. A block without a body is still placed on
    // the surface below.
    if (auto* body = GetComponent<vm::Rigidbody>()) {
        body->isKinematic = true;
        body->SetVelocity(vm::Vec3{0});
    }
    // Keeps x and z, so it floats where it fell in, and levels it with the identity rotation. A
    // surface at y 2 with a floatHeight of -0.3 puts the origin at 1.7.
    transform().SetPositionAndRotation({at.x, fluid->transform().position().y + floatHeight, at.z},
                                       vm::Quat{1, 0, 0, 0});
    // A block that landed first and reaches the river later floats without a second splash.
    if (!isOnGround) {
        isOnGround = true;
        Impact();
    }
}

void IceBlock::Impact() {
    const vm::GameObject* point = instantiationImpactPoint.Get();
    if (!impactPrefab) return;
    // Without a point the effect appears at the block's origin, which on a river is already the
    // floating place, since the move comes before this call.
    const vm::Vec3 at = point ? point->transform().position() : transform().position();
    vm::Instantiate(impactPrefab, at, vm::Quat{1, 0, 0, 0});
}

nlohmann::json IceBlock::MechanismState() const {
    return {{"landed", isOnGround}, {"afloat", afloat_}};
}
