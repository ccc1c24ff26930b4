/*
 * Turns trigger contacts into one effect per hero entry. Exploison counts how many colliders of a
 * hero are inside, and calls OnExploisonContact when that count leaves zero. The derived bursts
 * supply the effect, with `power` as the damage.
 */
#include "enemies/projectiles/exploison.h"

#include <algorithm>

#include "enemies/projectiles/projectile_contact.h"
#include "heroes/hero.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

VM_REGISTER_COMPONENT(Exploison, vm::Component)
VM_REGISTER_COMPONENT(ExploisonFreeze, Exploison)
VM_REGISTER_COMPONENT(RatBombExploison, Exploison)

void Exploison::Reflect(vm::FieldList<Exploison>& f) {
    f.Add("power", &Exploison::power);
}

Exploison::Inside* Exploison::Find(const Hero& hero) {
    auto it = std::find_if(inside_.begin(), inside_.end(),
                           [&](const Inside& entry) { return entry.hero.Get() == &hero; });
    // The pointer leads into the vector, so a later push_back may invalidate it.
    return it == inside_.end() ? nullptr : &*it;
}

void Exploison::OnTriggerEnter(vm::Collider& other) {
    Hero* hero = ProjectileContact::HeroOf(other);
    if (!hero) return;
    if (Inside* entry = Find(*hero)) {
        // For a hero with two colliders, the first adds an entry with count 1 and acts; the second
        // raises it to 2 and returns. After both exits the count is 0, so coming back acts again.
        if (entry->colliders++ > 0) return;
    } else {
        inside_.push_back({vm::Ref<Hero>(hero), 1});
    }
    OnExploisonContact(hero->gameObject());
}

void Exploison::OnTriggerExit(vm::Collider& other) {
    Hero* hero = ProjectileContact::HeroOf(other);
    if (Inside* entry = hero ? Find(*hero) : nullptr)
        entry->colliders = std::max(0, entry->colliders - 1);
}

void ExploisonFreeze::OnExploisonContact(vm::GameObject& hero) {
    Hero* script = hero.GetComponent<Hero>();
    if (!script) return;
    ProjectileContact::Debuff(DebuffType::Freezed, *script);
    script->DecreaseHealth(power);
}

void RatBombExploison::OnExploisonContact(vm::GameObject& hero) {
    if (Hero* script = hero.GetComponent<Hero>()) script->DecreaseHealth(power);
}
