#include "mechanisms/bouncing_platform.h"

#include <algorithm>
#include <cmath>

#include "heroes/hero.h"
#include "mechanisms/mechanism_support.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"

VM_REGISTER_COMPONENT(BouncingPlatform, vm::Component)

namespace {
// Feet this far into the top still stand on it (the contact's give), and this far
// above it still stand (a landing's bounce); higher is a jump or a ledge above.
constexpr float kFeetSink = 0.1f;
constexpr float kFeetAbove = 0.15f;
// Feet this far past the deck's edge stand on it by the round of their soles.
constexpr float kEdge = 0.1f;
// Rising faster than this, a hero is jumping off, not standing.
constexpr float kJumpSpeed = 1.0f;
// A rider who has been off the top this long has stepped off.
constexpr float kGrace = 0.1f;
// Overlaps up to this are the contact's own give, not a hero in the way.
constexpr float kGive = 0.005f;

/// The deck's box in world terms: where it stands, how it is turned, half its size.
struct DeckBox {
    vm::Vec3 center;
    vm::Quat rotation;
    vm::Vec3 half;

    vm::Vec3 Local(vm::Vec3 world) const { return glm::inverse(rotation) * (world - center); }
    /// Negative inside the box.
    float SignedDistance(vm::Vec3 world) const {
        const vm::Vec3 q = glm::abs(Local(world)) - half;
        const float outside = glm::length(glm::max(q, vm::Vec3{0}));
        return outside + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f);
    }
};

/// The box of a collider on the platform's own object, with the platform at `at`.
DeckBox BoxAt(const vm::BoxCollider& box, vm::Vec3 at) {
    const vm::Transform& t = box.transform();
    const vm::Vec3 scale = glm::abs(t.lossyScale());
    return {t.TransformPoint(box.center) + (at - t.position()), t.rotation(),
            box.size * scale * 0.5f};
}

/// A hero's body as the segment its capsule is swept round, with the radius.
struct HeroBody {
    vm::Vec3 low, high;
    float radius;
};

HeroBody BodyOf(const Hero& hero) {
    const auto* capsule = hero.GetComponentInChildren<vm::CapsuleCollider>();
    const vm::Vec3 feet = hero.transform().position();
    if (!capsule) return {feet + vm::Vec3{0, 0.3f, 0}, feet + vm::Vec3{0, 1.4f, 0}, 0.3f};
    const vm::Transform& t = capsule->transform();
    const vm::Vec3 scale = glm::abs(t.lossyScale());
    const float radius = capsule->radius * std::max(scale.x, scale.z);
    const float reach = std::max(0.0f, capsule->height * scale.y * 0.5f - radius);
    const vm::Vec3 axis = t.up() * reach;
    const vm::Vec3 mid = t.TransformPoint(capsule->center);
    return {mid - axis, mid + axis, radius};
}

/// How deep the body reaches into the box (negative: the gap between them). The
/// box's distance is convex along the segment, so a ternary search finds its least.
float Depth(const DeckBox& box, const HeroBody& body) {
    auto at = [&](float s) { return box.SignedDistance(glm::mix(body.low, body.high, s)); };
    float a = 0, b = 1;
    for (int i = 0; i < 24; ++i) {
        const float m1 = a + (b - a) / 3, m2 = b - (b - a) / 3;
        if (at(m1) < at(m2)) {
            b = m2;
        } else {
            a = m1;
        }
    }
    const float least = std::min({at(0), at(1), at((a + b) / 2)});
    return body.radius - least;
}
}  // namespace

void BouncingPlatform::Reflect(vm::FieldList<BouncingPlatform>& f) {
    f.Add("speed", &BouncingPlatform::speed);
    f.Add("firstPoint", &BouncingPlatform::firstPoint);
    f.Add("secondPoint", &BouncingPlatform::secondPoint);
    f.Add("rb", &BouncingPlatform::rb);
    f.Add("isGoingToFirstPoint", &BouncingPlatform::isGoingToFirstPoint);
}

void BouncingPlatform::Awake() {
    secondPoint = transform().position();
    rb = GetComponent<vm::Rigidbody>();
    deck_ = GetComponent<vm::BoxCollider>();
    shuttles_ = glm::distance(firstPoint, secondPoint) > 1e-4f;
}

void BouncingPlatform::Start() {
    // Reported once the level has put the platform in its place, so the report names it.
    if (!shuttles_) {
        vm::Log::Content(transform().Path(), "BouncingPlatform/firstPoint",
                         vm::Concat("expected a far end away from where the platform stands (",
                                    secondPoint.x, ", ", secondPoint.y, ", ", secondPoint.z,
                                    "), got the same point; the platform stays put"));
    }
}

bool BouncingPlatform::StandsOnTop(const Hero& hero) const {
    const vm::BoxCollider* box = deck_.Get();
    if (!box) return false;
    const DeckBox deck = BoxAt(*box, transform().position());
    const vm::Vec3 feet = deck.Local(hero.transform().position());
    const float above = feet.y - deck.half.y;
    if (above < -kFeetSink || above > kFeetAbove) return false;
    if (std::abs(feet.x) > deck.half.x + kEdge || std::abs(feet.z) > deck.half.z + kEdge) {
        return false;
    }
    const auto* body = hero.GetComponent<vm::Rigidbody>();
    return !body || body->velocity().y <= kJumpSpeed;
}

bool BouncingPlatform::Carries(const Hero& hero) const {
    return std::any_of(carried_.begin(), carried_.end(),
                       [&](const Carried& c) { return c.hero.Get() == &hero; });
}

void BouncingPlatform::SettleRiders() {
    const float dt = vm::Time::deltaTime();
    for (auto it = carried_.begin(); it != carried_.end();) {
        Hero* hero = it->hero.Get();
        it->offFor = hero && StandsOnTop(*hero) ? 0 : it->offFor + dt;
        if (hero && it->offFor < kGrace - 1e-5f) {
            ++it;
            continue;
        }
        riders_.Drop(hero, transform());
        it = carried_.erase(it);
    }
    for (Hero* hero : vm::FindObjectsOfType<Hero>()) {
        if (Carries(*hero) || !StandsOnTop(*hero)) continue;
        riders_.Carry(*hero, transform());
        carried_.push_back({hero, 0});
    }
}

bool BouncingPlatform::HeroInTheWay(vm::Vec3 next) const {
    const vm::BoxCollider* box = deck_.Get();
    if (!box) return false;
    const DeckBox now = BoxAt(*box, transform().position());
    const DeckBox then = BoxAt(*box, next);
    for (const Hero* hero : vm::FindObjectsOfType<Hero>()) {
        // Riders go with the deck, and a hero over its top is lifted, not crushed.
        if (Carries(*hero)) continue;
        const vm::Vec3 feet = now.Local(hero->transform().position());
        const bool over = std::abs(feet.x) <= now.half.x + kEdge &&
                          std::abs(feet.z) <= now.half.z + kEdge &&
                          feet.y >= now.half.y - kFeetSink;
        if (over) continue;
        const HeroBody body = BodyOf(*hero);
        const float deeper = Depth(then, body);
        if (deeper > kGive && deeper > Depth(now, body) + 1e-5f) return true;
    }
    return false;
}

void BouncingPlatform::FixedUpdate() {
    SettleRiders();
    if (!shuttles_) return;
    // Moved with the physics steps, like the heroes on it, and through its
    // transform: its riders are its children and move with it in the same step,
    // where a push through the physics world would leave them standing (a hero's
    // own step slides without friction) or drag them twice. Arrival is judged on
    // the whole point, so ends that differ only in height or depth shuttle too.
    //
    // A transform move does not ask the physics for room, and the solver would
    // press a hero caught between the deck and the ground (or a shelf) through
    // the ground. So a hero in the deck's way turns it back, as its ends do.
    vm::Transform& t = transform();
    const vm::Vec3 target = isGoingToFirstPoint ? firstPoint : secondPoint;
    const vm::Vec3 next = vm::MoveTowards(t.position(), target, speed * vm::Time::deltaTime());
    if (HeroInTheWay(next)) {
        isGoingToFirstPoint = !isGoingToFirstPoint;
        return;
    }
    t.SetPosition(next);
    if (next == target) isGoingToFirstPoint = !isGoingToFirstPoint;
}

nlohmann::json BouncingPlatform::MechanismState() const {
    return {{"towardFirstPoint", isGoingToFirstPoint},
            {"progress", TravelProgress(secondPoint, firstPoint, transform().position())},
            {"riders", carried_.size()},
            {"shuttles", shuttles_}};
}
