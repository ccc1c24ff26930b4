/*
 * Fires bolts on a timer counted in Update. The same timer first runs out the offset and then,
 * from 0 again, each reload, while isStarted tells the two phases apart. Fire spawns the bolt and
 * hands it its direction, which the bolt then follows by itself.
 */
#include "enemies/traps/trap_shot.h"

#include "enemies/projectiles/projectile_contact.h"
#include "enemies/traps/trap_projectile.h"
#include "enemies/traps/trap_setting.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(TrapShot, vm::Component)

void TrapShot::Reflect(vm::FieldList<TrapShot>& f) {
    f.Add("projectilePrefab", &TrapShot::projectilePrefab);
    f.Add("instantiationPoint", &TrapShot::instantiationPoint);
    f.Add("reloadTime", &TrapShot::GetReloadTime, &TrapShot::SetReloadTime);
    f.Add("offsetTime", &TrapShot::GetOffsetTime, &TrapShot::SetOffsetTime);
}

void TrapShot::SetReloadTime(float value) {
    reloadTime = TrapSetting::Positive(value, "a reload time");
}

void TrapShot::SetOffsetTime(float value) {
    offsetTime = TrapSetting::NotNegative(value, "an offset time");
}

void TrapShot::Awake() {
    if (offsetTime == 0) isStarted = true;
}

void TrapShot::Update() {
    timer += vm::Time::deltaTime();
    if (!isStarted) {
        if (timer < offsetTime) return;
        timer = 0;
        isStarted = true;
        return;
    }
    if (timer < reloadTime) return;
    // The remainder is dropped, so a long frame fires one bolt at most. Offset 1 and reload 2 give
    // shots at about 3, 5 and 7 seconds.
    timer = 0;
    Fire();
}

void TrapShot::Fire() {
    const vm::Transform* muzzle = instantiationPoint.Get();
    const vm::Vec3 from = muzzle ? muzzle->position() : transform().position();
    vm::GameObject* bolt = ProjectileContact::SpawnMissile(projectilePrefab, from);
    instantiatedProjectile = vm::Ref<vm::GameObject>(bolt);
    // The aim is the turret's own forward, whichever way the muzzle points.
    if (auto* flight = bolt ? bolt->GetComponent<TrapProjectile>() : nullptr)
        flight->SetDirection(transform().forward());
}
