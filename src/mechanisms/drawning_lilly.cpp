/*
 * Drifts a floating pad to and fro until a hero lands on it, then warns and lets it sink.
 * FixedUpdate does the drifting while isDrawning is false; OnCollisionEnter starts both the
 * warning clock warnedFor_, which Update advances, and the delayed Sink. Chekpointed undoes all of
 * this from the pose saved in Awake and the looks saved in Start.
 */
#include "mechanisms/drawning_lilly.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "heroes/hero.h"
#include "mechanisms/mechanism_support.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"

VM_REGISTER_COMPONENT(DrawningLilly, vm::Component)

void DrawningLilly::Reflect(vm::FieldList<DrawningLilly>& f) {
    f.Add("rb", &DrawningLilly::rb);
    f.Add("destinationPoint", &DrawningLilly::destinationPoint);
    f.Add("direction", &DrawningLilly::direction);
    f.Add("speed", &DrawningLilly::speed);
    f.Add("offset", &DrawningLilly::offset);
    f.Add("isDrawning", &DrawningLilly::isDrawning);
    f.Add("triggerTime", &DrawningLilly::triggerTime);
    f.Add("isDisapearing", &DrawningLilly::isDisapearing);
    f.Add("initialPosition", &DrawningLilly::initialPosition);
    f.Add("initialRotation", &DrawningLilly::initialRotation);
    f.Add("looks", &DrawningLilly::looks);
    f.Add("warningBob", &DrawningLilly::warningBob);
    f.Add("warningRate", &DrawningLilly::warningRate);
    f.Add("warningDarkening", &DrawningLilly::warningDarkening);
}

void DrawningLilly::Awake() {
    // Besides giving the default, this keeps ShowWarning from dividing by zero.
    if (triggerTime == 0) triggerTime = kDefaultTriggerTime;
    initialPosition = transform().position();
    initialRotation = transform().rotation();
}

void DrawningLilly::Start() {
    rb = GetComponent<vm::Rigidbody>();
    direction = vm::Random::Range(0, 2) == 0 ? transform().right() : -transform().right();
    offset = vm::Random::Range(kMinOffset, kMaxOffset);
    speed = vm::Random::Range(kMinSpeed, kMaxSpeed);
    // Only half the offset at first, because the pad starts in the middle of its path. With offset
    // 0.4 it goes to +0.2, and from then on the full 0.4 each way, between -0.2 and +0.2.
    destinationPoint = transform().position() + direction * offset / 2.0f;
    if (vm::GameObject* model = looks.Get()) {
        looksRest_ = model->transform().localPosition();
        // The colours are kept from before any darkening, so each warning frame is worked out from
        // the original and the loss does not pile up.
        for (vm::MeshRenderer* r : model->GetComponentsInChildren<vm::MeshRenderer>(true))
            colours_.emplace_back(vm::Ref<vm::MeshRenderer>(r), r->material.color);
    }
}

void DrawningLilly::FixedUpdate() {
    if (isDrawning) return;
    if (!StepToward(transform(), destinationPoint, speed)) return;
    // Measured from the point it reached: the transform of a kinematic body moved
    // through the physics world catches up only after the step.
    direction = -direction;
    destinationPoint = destinationPoint + direction * offset;
}

void DrawningLilly::OnCollisionEnter(const vm::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->GetComponent<Hero>()) return;
    // Only the first touch starts the clock; later ones do not set the warning back.
    if (warnedFor_ < 0) warnedFor_ = 0;
    StartSequence(Sink());
}

vm::Sequence DrawningLilly::Sink() {
    co_await vm::Seconds(triggerTime);
    // No longer kinematic, the body is moved by physics, and isDrawning stops FixedUpdate from
    // pulling it back to its path.
    if (vm::Rigidbody* body = rb.Get()) body->isKinematic = false;
    isDrawning = true;
    if (!isDisapearing) co_return;
    co_await vm::Seconds(kDisappearDelay);
    vm::Destroy(&gameObject());
}

void DrawningLilly::Update() {
    if (warnedFor_ < 0) return;
    warnedFor_ += vm::Time::deltaTime();
    ShowWarning(warnedFor_);
}

void DrawningLilly::ShowWarning(float seconds) {
    vm::GameObject* model = looks.Get();
    if (!model) return;
    const float bob =
        seconds > 0 ? warningBob * std::sin(2 * std::numbers::pi_v<float> * warningRate * seconds)
                    : 0;
    model->transform().SetLocalPosition(looksRest_ + vm::Vec3{0, bob, 0});
    // Dark by the moment it sinks, whatever the delay.
    const float dark = warningDarkening * std::clamp(seconds / triggerTime, 0.0f, 1.0f);
    for (auto& [renderer, colour] : colours_) {
        if (vm::MeshRenderer* r = renderer.Get()) {
            r->material.color = {colour.r * (1 - dark), colour.g * (1 - dark),
                                 colour.b * (1 - dark), colour.a};
        }
    }
}

void DrawningLilly::Chekpointed() {
    // A sinking still to come would pull it under again after the restore.
    StopAllSequences();
    if (vm::Rigidbody* body = rb.Get()) {
        body->isKinematic = true;
        body->SetVelocity(vm::Vec3{0});
    }
    transform().SetPositionAndRotation(initialPosition, initialRotation);
    isDrawning = false;
    // The direction may have flipped since Start, but half the offset from the middle is an end of
    // the same path either way.
    destinationPoint = initialPosition + direction * offset / 2.0f;
    warnedFor_ = -1;
    // Zero seconds means no bob and no darkening, so this call puts the model's place and colours
    // back. Update will not do it, since it returns while warnedFor_ is negative.
    ShowWarning(0);
}

nlohmann::json DrawningLilly::MechanismState() const {
    return {{"sinking", isDrawning}, {"warned", warned()}};
}
