/*
 * Spawns a fan of needles from one origin and aims each at its own turned copy of the target
 * point.
 */
#include "enemies/projectiles/needles_charge.h"

#include "enemies/projectiles/icy_needle.h"
#include "enemies/projectiles/projectile_contact.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(NeedlesCharge, vm::Component)

void NeedlesCharge::Reflect(vm::FieldList<NeedlesCharge>& f) {
    f.Add("needlePrefab", &NeedlesCharge::needlePrefab);
}

void NeedlesCharge::Shoot(vm::Vec3 target) {
    const vm::Vec3 origin = transform().position();
    const vm::Vec3 offset = target - origin;
    for (float degrees : kFanDegrees) {
        // Turning about the vertical axis keeps height and length: an offset of (0, 0, 10) at 30°
        // becomes about (5, 0, 8.66).
        rotatedDirection = glm::angleAxis(glm::radians(degrees), vm::Vec3{0, 1, 0}) * offset;
        targetPoint = origin + rotatedDirection;
        vm::GameObject* needle = ProjectileContact::SpawnMissile(needlePrefab, origin);
        // SpawnMissile may return null, and that needle is skipped.
        if (IcyNeedle* flight = needle ? needle->GetComponent<IcyNeedle>() : nullptr)
            flight->SetDirection(targetPoint);
    }
}
