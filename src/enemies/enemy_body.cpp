/*
 * Shows blows and death on an enemy's model by rewriting its materials and local pose. Attach has
 * to run first, because it stores the resting emission and pose from which every flash is
 * computed, so repeated blows never add up. Flash and Dissolve are sequences that advance once per
 * frame and go through the same stored parts.
 */
#include "enemies/enemy_body.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"

void EnemyBody::Attach(vm::GameObject& root) {
    // Attaching again starts a fresh list, so no renderer is held twice.
    parts_.clear();
    vm::Transform* model = root.transform().Find("Model");
    model_ = model ? &model->gameObject() : nullptr;
    if (!model) return;
    modelPosition_ = model->localPosition();
    modelRotation_ = model->localRotation();
    for (vm::MeshRenderer* r : model->gameObject().GetComponentsInChildren<vm::MeshRenderer>(true))
        parts_.push_back({r, r->material.emission});
}

void EnemyBody::Show(float strength) {
    flash_ = strength;
    for (Part& part : parts_) {
        if (vm::MeshRenderer* r = part.renderer.Get())
            r->material.emission = vm::Color::Lerp(part.emission, kFlashColour, strength);
    }
    if (vm::GameObject* model = model_.Get()) {
        // Knocked back along the enemy's own facing and tipped away from the blow.
        vm::Transform& t = model->transform();
        t.SetLocalPosition(modelPosition_ - vm::Vec3{0, 0, kRecoilMetres * strength});
        t.SetLocalRotation(modelRotation_ * vm::EulerToQuat({-kRecoilDegrees * strength, 0, 0}));
    }
}

void EnemyBody::Settle() {
    Show(0);
}

vm::Sequence EnemyBody::Flash() {
    Show(1);
    for (float t = 0; t < kFlashSeconds;) {
        co_await vm::NextFrame();
        t += vm::Time::deltaTime();
        // Squaring makes the glow drop quickly at first: halfway, at 0.09 s, left is 0.5 and the
        // strength 0.25.
        const float left = vm::Clamp01(1 - t / kFlashSeconds);
        Show(left * left);
    }
}

void EnemyBody::SetDissolve(float amount) {
    for (Part& part : parts_) {
        if (vm::MeshRenderer* r = part.renderer.Get()) r->material.SetFloat("_Dissolve", amount);
    }
}

vm::Sequence EnemyBody::Dissolve(float delay, float seconds) {
    co_await vm::Seconds(delay);
    // Clears what a flash may have left, so the body does not dissolve while lit or tilted.
    Settle();
    for (float t = 0; t < seconds;) {
        co_await vm::NextFrame();
        t += vm::Time::deltaTime();
        // The last frame usually overshoots; the clamp makes the final amount exactly 1.
        SetDissolve(vm::Clamp01(t / seconds));
    }
}
