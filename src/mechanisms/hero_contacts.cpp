#include "mechanisms/hero_contacts.h"

#include <algorithm>
#include <cmath>

#include "heroes/hero.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

namespace {
Hero* HeroOf(const vm::Collision& collision) {
    // A hero's colliders may sit on child objects; the hero is on the body's object.
    return collision.gameObject ? collision.gameObject->GetComponentInParent<Hero>() : nullptr;
}

float MassOf(const Hero& hero) {
    const auto* body = hero.GetComponent<vm::Rigidbody>();
    return body ? body->mass : 0;
}

// Feet this much above the raised plate are off it (a jump, a ledge over it).
constexpr float kStepAbove = 0.15f;
// Faster than this up or down, a hero is jumping or falling, not standing.
constexpr float kStandingSpeed = 1.0f;
// A plate this far below its raised top has sunk out of reach of feet on the floor.
constexpr float kSunk = 0.01f;
}  // namespace

Hero* HeroContacts::Enter(const vm::Collision& collision, float* mass) {
    Hero* hero = HeroOf(collision);
    if (!hero) return nullptr;
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.identity == hero; });
    if (it != touches_.end()) {
        ++it->colliders;
        it->offFor = 0;
        return nullptr;
    }
    touches_.push_back({hero, hero, MassOf(*hero), 1, 0});
    if (mass) *mass = touches_.back().mass;
    return hero;
}

void HeroContacts::Exit(const vm::Collision& collision) {
    Hero* hero = HeroOf(collision);
    if (!hero) return;
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.identity == hero; });
    if (it != touches_.end() && it->colliders > 0) --it->colliders;
}

void HeroContacts::KeepWhileOver(vm::BoxCollider& box, float restTopY) {
    footprint_ = &box;
    restTopY_ = restTopY;
}

bool HeroContacts::StandsOver(const Hero& hero) const {
    const vm::BoxCollider* box = footprint_.Get();
    if (!box) return false;
    const vm::Vec3 feet = hero.transform().position();
    if (feet.y > restTopY_ + kStepAbove) return false;
    const auto* body = hero.GetComponent<vm::Rigidbody>();
    if (body && std::abs(body->velocity().y) > kStandingSpeed) return false;
    const vm::Vec3 local = box->transform().InverseTransformPoint(feet) - box->center;
    return std::abs(local.x) <= box->size.x * 0.5f && std::abs(local.z) <= box->size.z * 0.5f;
}

std::vector<HeroContacts::Arrival> HeroContacts::Arrivals() {
    std::vector<Arrival> come;
    vm::BoxCollider* box = footprint_.Get();
    if (!box || box->transform().position().y > restTopY_ - kSunk) return come;
    for (Hero* hero : vm::FindObjectsOfType<Hero>()) {
        const bool counted = std::any_of(touches_.begin(), touches_.end(),
                                         [&](const Touch& t) { return t.identity == hero; });
        if (counted || !StandsOver(*hero)) continue;
        touches_.push_back({hero, hero, MassOf(*hero), 0, 0});
        come.push_back({hero, touches_.back().mass});
    }
    return come;
}

std::vector<HeroContacts::Departure> HeroContacts::Settle() {
    std::vector<Departure> gone;
    const float dt = vm::Time::deltaTime();
    for (auto it = touches_.begin(); it != touches_.end();) {
        // A hero that left the level is gone at once.
        const bool vanished = !it->hero;
        const bool away = it->colliders == 0 && (vanished || !StandsOver(*it->hero));
        if (vanished || away) {
            it->offFor += dt;
        } else if (it->colliders == 0) {
            it->offFor = 0;
        }
        if (vanished || (away && it->offFor >= kGrace - 1e-5f)) {
            gone.push_back({it->hero, it->mass});
            it = touches_.erase(it);
        } else {
            ++it;
        }
    }
    return gone;
}

float HeroContacts::mass() const {
    float sum = 0;
    for (const Touch& t : touches_) sum += t.mass;
    return sum;
}

void HeroRiders::Carry(Hero& hero, vm::Transform& plate) {
    vm::Transform& t = hero.transform();
    if (t.parent() == &plate) return;
    riders_.push_back({&hero, t.parent()});
    t.SetParent(&plate, true);
}

void HeroRiders::Drop(Hero* hero, vm::Transform& plate) {
    auto it = std::find_if(riders_.begin(), riders_.end(),
                           [&](const Rider& r) { return !r.hero || r.hero.Get() == hero; });
    if (it == riders_.end()) return;
    // A hero that has since been put somewhere else (a checkpoint) stays there.
    if (hero && hero->transform().parent() == &plate) {
        hero->transform().SetParent(it->formerParent.Get(), true);
    }
    riders_.erase(it);
}
