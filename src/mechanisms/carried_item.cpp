/*
 * Moves a pickup from the level onto a hero's body. Taker decides whether a touching collider
 * belongs to a hero with room for it, and Carry then hangs the item on that hero and records the
 * carrier.
 */
#include "mechanisms/carried_item.h"

#include "heroes/hero.h"
#include "mechanisms/mechanism_support.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

Hero* CarriedItem::Taker(const vm::Collider& other) const {
    if (isCarried) return nullptr;
    Hero* hero = other.gameObject().GetComponentInParent<Hero>();
    if (!hero) return nullptr;
    const vm::GameObject* point = hero->getItemCarringPoint();
    // A hero without a carrying point, or with something on it, walks through.
    if (!point || !point->transform().children().empty()) return nullptr;
    return hero;
}

// Call it with a hero that Taker returned: the carrying point is used here without a null check.
void CarriedItem::Carry(vm::Component& item, Hero& hero, const vm::Prefab& effect) {
    vm::Transform& point = hero.getItemCarringPoint()->transform();
    // Made before the item moves, so the effect appears where the item lay.
    if (effect) vm::Instantiate(effect, item.transform().position(), vm::Quat{1, 0, 0, 0});
    PlayMechanismSound(&SoundManager::pickupSound);
    item.transform().SetParent(&point, true);
    item.transform().SetLocalPosition(vm::Vec3{0});
    carrier_ = &hero;
    isCarried = true;
}

Hero* CarriedItem::Carrier() const {
    return carrier_.Get();
}

nlohmann::json CarriedItem::State() const {
    const Hero* hero = carrier_.Get();
    return {{"carried", isCarried},
            {"carrier", hero ? nlohmann::json(EnumName(hero->GetHeroName())) : nullptr}};
}
