/*
 * Collects a gear when a hero's collider enters its trigger: the sound plays, GearsController
 * counts it, the effect appears and the object is destroyed.
 */
#include "progress/gear.h"

#include "audio/sound_manager.h"
#include "heroes/hero.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "progress/gears_controller.h"

VM_REGISTER_COMPONENT(Gear, vm::Component)

void Gear::OnTriggerEnter(vm::Collider& other) {
    // The hero is searched for up the parents, so a collider on a child of the hero also collects.
    if (taken_ || !other.gameObject().GetComponentInParent<Hero>()) return;
    taken_ = true;
    if (SoundManager::Instance)
        SoundManager::Instance->PlayOneShot(SoundManager::Instance->pickupSound);
    if (GearsController::Instance) GearsController::Instance->GearPicked(columnNumber);
    if (takenPrefab)
        vm::Instantiate(takenPrefab, transform().position(), vm::EulerToQuat({-90, 0, 0}));
    vm::Destroy(&gameObject());
}
