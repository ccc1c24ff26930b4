/*
 * Shows a glow and a ground marker while the wizard holds a charged fireball. Start reads the
 * current charge and listens for changes, Show switches the objects, and LateUpdate moves the
 * marker to where the ray through the pointer meets the ground.
 */
#include "heroes/fireball_charge_glow.h"

#include "heroes/lambert_the_wizard.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

VM_REGISTER_COMPONENT(FireballChargeGlow, vm::Component)

namespace {
constexpr float kAimReach = 1000;
// Above the ground so the ring never sinks into it.
constexpr float kAimLift = 0.05f;
}  // namespace

void FireballChargeGlow::Start() {
    lamlin_.Reset(GetComponentInParent<LambertTheWizard>());
    if (LambertTheWizard* lamlin = lamlin_.Get()) {
        lamlin->fireballLoaded.AddListener(this, [this](bool loaded) { Show(loaded); });
        // A charge loaded before the listener was added would go unnoticed, so the state is read
        // once here.
        loaded_ = lamlin->IsFireballCharged();
    }
    Show(loaded_);
}

void FireballChargeGlow::Show(bool loaded) {
    loaded_ = loaded;
    if (vm::GameObject* g = glow.Get()) g->SetActive(loaded);
    // Hidden on loading too: PlaceAimMarker shows it once a ground point is found, so it does not
    // flash up at its old place.
    if (vm::GameObject* m = aimMarker.Get()) m->SetActive(false);
}

void FireballChargeGlow::LateUpdate() {
    if (loaded_) PlaceAimMarker();
}

void FireballChargeGlow::PlaceAimMarker() {
    vm::GameObject* marker = aimMarker.Get();
    const LambertTheWizard* lamlin = lamlin_.Get();
    const vm::Camera* camera = vm::Camera::main();
    if (!marker || !lamlin || !camera) return;
    const vm::Ray ray = camera->ScreenPointToRay(vm::Input::mousePosition());
    vm::RaycastHit hit;
    const bool onGround = vm::Physics::Raycast(ray.origin, ray.direction, hit, kAimReach,
                                               lamlin->mask, vm::QueryTriggers::Ignore);
    // A miss hides the marker instead of leaving it at the last point hit.
    marker->SetActive(onGround);
    if (onGround) {
        marker->transform().SetPositionAndRotation(hit.point + vm::Vec3(0, kAimLift, 0),
                                                   glm::identity<vm::Quat>());
    }
}
