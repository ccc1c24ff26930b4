#include "mechanisms/bouncing_platform.h"

#include "heroes/hero.h"
#include "mechanisms/mechanism_support.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"

VM_REGISTER_COMPONENT(BouncingPlatform, vm::Component)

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

void BouncingPlatform::FixedUpdate() {
    for (const auto& gone : heroes_.Settle()) riders_.Drop(gone.hero.Get(), transform());
    if (!shuttles_) return;
    // Moved with the physics steps, like the heroes on it, and through its
    // transform: its riders are its children and move with it in the same step,
    // where a push through the physics world would leave them standing (a hero's
    // own step slides without friction) or drag them twice. Arrival is judged on
    // the whole point, so ends that differ only in height or depth shuttle too.
    vm::Transform& t = transform();
    const vm::Vec3 target = isGoingToFirstPoint ? firstPoint : secondPoint;
    const vm::Vec3 next = vm::MoveTowards(t.position(), target, speed * vm::Time::deltaTime());
    t.SetPosition(next);
    if (next == target) isGoingToFirstPoint = !isGoingToFirstPoint;
}

void BouncingPlatform::OnCollisionEnter(const vm::Collision& collision) {
    if (Hero* hero = heroes_.Enter(collision)) riders_.Carry(*hero, transform());
}

void BouncingPlatform::OnCollisionExit(const vm::Collision& collision) {
    heroes_.Exit(collision);
}

nlohmann::json BouncingPlatform::MechanismState() const {
    return {{"towardFirstPoint", isGoingToFirstPoint},
            {"progress", TravelProgress(secondPoint, firstPoint, transform().position())},
            {"riders", heroes_.count()},
            {"shuttles", shuttles_}};
}
