/*
 * Strikes a hero once for each fall into a fluid's trigger volume. Start makes sure there is a
 * trigger where a collider exists. The first collider of a hero to enter adds an entry to inside_
 * and causes the strike; its further colliders only raise the count. Exits lower the count, and
 * the entry goes at zero, so enter and exit events must balance before the same hero can be struck
 * again.
 */
#include "mechanisms/river_plane.h"

#include <algorithm>

#include "heroes/hero.h"
#include "mechanisms/mechanism_support.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

VM_REGISTER_COMPONENT(RiverPlane, vm::Component)

void RiverPlane::Reflect(vm::FieldList<RiverPlane>& f) {
    f.Add("fluidType", &RiverPlane::fluidType);
}

void RiverPlane::Start() {
    std::vector<vm::Collider*> colliders = gameObject().GetComponents<vm::Collider>();
    const auto trigger = std::find_if(colliders.begin(), colliders.end(),
                                      [](const vm::Collider* c) { return c->isTrigger; });
    hasVolume_ = trigger != colliders.end();
    // One trigger among the colliders is enough; solid ones beside it are left as they are.
    if (hasVolume_) return;
    if (colliders.empty()) {
        vm::Log::Content(transform().Path(), "RiverPlane",
                         "expected a trigger collider on the fluid's surface, got none; heroes "
                         "fall through the fluid unharmed");
        return;
    }
    // A solid fluid would be a floor to walk on: it is read as the volume it means.
    vm::Log::Content(transform().Path(), "RiverPlane",
                     "expected the fluid's collider to be a trigger, got a solid one; it is used "
                     "as a trigger");
    // Only the first collider is turned into a trigger; others on the object stay solid.
    colliders.front()->isTrigger = true;
    hasVolume_ = true;
}

void RiverPlane::OnTriggerEnter(vm::Collider& other) {
    Hero* hero = other.GetComponentInParent<Hero>();
    if (!hero) return;
    auto it = std::find_if(inside_.begin(), inside_.end(),
                           [hero](const Inside& i) { return i.identity == hero; });
    // An entry with the same address but an empty Ref belongs to a hero that is gone, whose
    // address a new one now has. It is erased below, so the newcomer is struck instead of being
    // counted as already inside.
    if (it != inside_.end() && it->hero) {
        it->colliders += 1;
        return;
    }
    if (it != inside_.end()) inside_.erase(it);
    // Added before Strike, so an enter event raised during the strike finds the entry and only
    // counts.
    inside_.push_back({vm::Ref<Hero>(hero), hero, 1});
    Strike(*hero);
}

void RiverPlane::OnTriggerExit(vm::Collider& other) {
    const Hero* hero = other.GetComponentInParent<Hero>();
    if (!hero) return;
    // The && keeps the count of other heroes untouched. With two colliders inside, the first exit
    // leaves 1 and the second removes the entry; an exit with no entry changes nothing.
    std::erase_if(inside_, [hero](Inside& i) { return i.identity == hero && --i.colliders <= 0; });
}

void RiverPlane::Strike(Hero& hero) {
    // A hero without a rigidbody is not slowed but still takes the damage and is heard.
    if (auto* body = hero.GetComponent<vm::Rigidbody>()) body->drag = kSinkingDrag;
    hero.DecreaseHealth(kDamage);
    // Every fluid type other than Lava gets the drowning sound.
    PlayMechanismSound(fluidType == FluidType::Lava ? &SoundManager::heroLavaDeath
                                                    : &SoundManager::heroDrawning);
}

nlohmann::json RiverPlane::MechanismState() const {
    return {{"fluid", vm::FieldCodec<FluidType>::Write(fluidType)},
            {"deadly", hasVolume_},
            {"heroesIn", inside_.size()}};
}
