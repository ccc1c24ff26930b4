#include "core/exit_point.h"

#include "heroes/hero.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "ui/exit_arrow.h"

VM_REGISTER_COMPONENT(ExitPoint, vm::Component)

void ExitPoint::OnEnable() {
    TellArrows();
}
void ExitPoint::OnDisable() {
    TellArrows();
}

void ExitPoint::TellArrows() {
    // Only when an exit comes or goes, which is rare; the arrow asks every frame.
    for (ExitArrow* arrow : vm::FindObjectsOfType<ExitArrow>(true)) arrow->OnExitsChanged();
}

void ExitPoint::OnTriggerEnter(vm::Collider& other) {
    ObjectEntered(other.gameObject());
}
void ExitPoint::OnTriggerExit(vm::Collider& other) {
    ObjectLeft(other.gameObject());
}

bool ExitPoint::IsOwnHero(vm::GameObject& other) const {
    // A hero's colliders may sit on child objects of the hero.
    const Hero* hero = other.GetComponentInParent<Hero>();
    return hero && hero->GetHeroName() == heroName;
}

void ExitPoint::SetMarkerScale(vm::Vec3 scale) {
    if (transform().childCount() > 0) transform().GetChild(0)->SetLocalScale(scale);
}

void ExitPoint::ObjectEntered(vm::GameObject& other) {
    if (!IsOwnHero(other)) return;
    SetMarkerScale({1, 1, 7});
    heroInExitPoint.Invoke();
}

void ExitPoint::ObjectLeft(vm::GameObject& other) {
    if (!IsOwnHero(other)) return;
    SetMarkerScale({1, 1, 1});
    heroOutExitPoint.Invoke();
}
