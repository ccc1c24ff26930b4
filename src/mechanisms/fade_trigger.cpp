/*
 * Swaps the material of scenery that enters a trigger volume and puts the old one back when it
 * leaves. SetPosition places the volume halfway between hero and camera and stores its offset from
 * the hero, which Update then keeps every frame. Two lists share the bookkeeping: faded_ counts
 * the colliders inside per object, looks_ counts the faded objects per renderer and holds the
 * material to return. Raw identity pointers serve for comparing, and the refs beside them tell
 * whether the thing still exists.
 */
#include "mechanisms/fade_trigger.h"

#include <algorithm>

#include "heroes/alienor_the_messenger.h"
#include "heroes/hero.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "ui/following_camera.h"

VM_REGISTER_COMPONENT(FadeTrigger, vm::Component)

void FadeTrigger::Reflect(vm::FieldList<FadeTrigger>& f) {
    f.Add("mainCamera", &FadeTrigger::mainCamera);
    f.Add("fadeMaterial", &FadeTrigger::fadeMaterial);
    f.Add("offsetVector", &FadeTrigger::offsetVector);
    f.Add("activeHero", &FadeTrigger::activeHero);
}

vm::GameObject* FadeTrigger::Camera() const {
    if (vm::GameObject* configured = mainCamera.Get()) return configured;
    if (FollowingCamera* following = FollowingCamera::Instance) return &following->gameObject();
    vm::Camera* main = vm::Camera::main();
    return main ? &main->gameObject() : nullptr;
}

void FadeTrigger::SetPosition() {
    auto* nora = vm::FindObjectOfType<AlienorTheMessenger>();
    vm::GameObject* camera = Camera();
    if (!nora || !camera) return;
    activeHero = &nora->gameObject();
    const vm::Vec3 hero = nora->transform().position();
    const vm::Vec3 eye = camera->transform().position();
    const vm::Vec3 sight = eye - hero;
    const float length = glm::length(sight);
    // The angle is measured from straight up. A camera 5 above and 5 behind the hero gives 5 /
    // 7.07 = 0.707, so 45 degrees and an x turn of -45. The clamp keeps rounding from pushing acos
    // outside its range, and the length test avoids dividing by zero.
    const float angle =
        length > 1e-5f ? glm::degrees(std::acos(std::clamp(sight.y / length, -1.f, 1.f))) : 0.f;
    transform().SetEulerAngles({-angle, 0, 0});
    transform().SetPosition((hero + eye) * 0.5f);
    offsetVector = transform().position() - hero;
}

void FadeTrigger::ChangeHero(vm::GameObject* newHero) {
    activeHero = newHero;
    // Without a new hero the volume stays where it is, as Update has nobody to follow either.
    if (newHero) transform().SetPosition(newHero->transform().position() + offsetVector);
}

void FadeTrigger::Update() {
    if (vm::GameObject* hero = activeHero.Get())
        transform().SetPosition(hero->transform().position() + offsetVector);
}

bool FadeTrigger::IsFaded(const vm::GameObject& object) const {
    return std::any_of(faded_.begin(), faded_.end(),
                       [&](const Faded& f) { return f.identity == &object && f.object; });
}

void FadeTrigger::OnTriggerEnter(vm::Collider& other) {
    // Only solid scenery fades: the heroes stay as they are, and so do pickups,
    // plates and other volumes that merely pass through.
    if (other.isTrigger || other.GetComponentInParent<Hero>()) return;
    vm::GameObject& object = other.gameObject();
    auto it = std::find_if(faded_.begin(), faded_.end(),
                           [&](const Faded& f) { return f.identity == &object; });
    if (it != faded_.end() && it->object) {
        it->colliders += 1;
        return;
    }
    // The address matches but the recorded object is gone, so a new object has taken its place in
    // memory and must start its own count.
    if (it != faded_.end()) faded_.erase(it);
    Fade(object);
}

void FadeTrigger::Fade(vm::GameObject& object) {
    Faded faded{vm::Ref<vm::GameObject>(&object), &object, 1, {}};
    for (vm::MeshRenderer* renderer : object.GetComponentsInChildren<vm::MeshRenderer>()) {
        faded.renderers.push_back(renderer);
        auto look = std::find_if(looks_.begin(), looks_.end(),
                                 [&](const Look& l) { return l.identity == renderer; });
        // This renderer already wears the fade material through another object. Saving its
        // material now would overwrite the real look with the faded one, so only the holder count
        // grows.
        if (look != looks_.end() && look->renderer) {
            look->holders += 1;
            continue;
        }
        if (look != looks_.end()) looks_.erase(look);
        looks_.push_back({vm::Ref<vm::MeshRenderer>(renderer), renderer, renderer->material, 1});
        renderer->material = fadeMaterial;
    }
    // An object with no renderers leaves no record, and its exit is then ignored.
    if (!faded.renderers.empty()) faded_.push_back(std::move(faded));
}

void FadeTrigger::OnTriggerExit(vm::Collider& other) {
    const vm::GameObject* object = &other.gameObject();
    auto it = std::find_if(faded_.begin(), faded_.end(),
                           [&](const Faded& f) { return f.identity == object; });
    // The count drops inside the test: with two colliders inside, the first exit leaves 1 and
    // returns, the second reaches 0 and restores.
    if (it == faded_.end() || --it->colliders > 0) return;
    Restore(*it);
    faded_.erase(it);
}

void FadeTrigger::Restore(const Faded& faded) {
    for (const vm::MeshRenderer* held : faded.renderers) {
        auto look = std::find_if(looks_.begin(), looks_.end(),
                                 [&](const Look& l) { return l.identity == held; });
        if (look == looks_.end() || --look->holders > 0) continue;
        // A renderer destroyed while faded has nothing to repaint; its entry is just dropped.
        if (vm::MeshRenderer* renderer = look->renderer.Get()) renderer->material = look->material;
        looks_.erase(look);
    }
}

void FadeTrigger::OnDisable() {
    // Nothing stays see-through once the volume is gone.
    for (const Faded& faded : faded_) Restore(faded);
    faded_.clear();
    looks_.clear();
}

nlohmann::json FadeTrigger::MechanismState() const {
    const vm::GameObject* hero = activeHero.Get();
    return {{"faded", faded_.size()}, {"hero", hero ? hero->name() : ""}};
}
