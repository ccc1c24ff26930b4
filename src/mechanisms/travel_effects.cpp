/*
 * Compares the object's position from frame to frame and turns movement into dust and a looping
 * sound. Awake prepares both effects, Start records the first position, and LateUpdate calls
 * SetMoving only when the state flips, so the loop is not restarted on every frame of a journey.
 */
#include "mechanisms/travel_effects.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/render/particle_system.h"

VM_REGISTER_COMPONENT(TravelEffects, vm::Component)

void TravelEffects::Reflect(vm::FieldList<TravelEffects>& f) {
    f.Add("dustPrefab", &TravelEffects::dustPrefab);
    f.Add("moveClip", &TravelEffects::moveClip);
    f.Add("stopClip", &TravelEffects::stopClip);
    f.Add("volume", &TravelEffects::volume);
}

void TravelEffects::Awake() {
    if (dustPrefab) {
        if (vm::GameObject* dust = vm::Instantiate(dustPrefab, &transform())) {
            auto* particles = dust->GetComponent<vm::ParticleSystem>();
            // Along the bottom of the piece's box, a little wider than it.
            if (const auto* box = GetComponent<vm::BoxCollider>(); box && particles) {
                // Half the height below the center is the bottom face: center y = 1 and height 2
                // give local y = 0. The extra 0.3 in width and depth lets the dust reach 0.15 past
                // each side.
                dust->transform().SetLocalPosition(box->center -
                                                   vm::Vec3{0, box->size.y * 0.5f, 0});
                particles->shape = vm::ParticleShape::Box;
                particles->boxSize = {box->size.x + 0.3f, 0.2f, box->size.z + 0.3f};
            }
            if (particles) particles->Stop(true);
            dust_ = particles;
        }
    }
    auto* source = gameObject().AddComponent<vm::AudioSource>();
    source->playOnAwake = false;
    source->loop = true;
    source->clip = moveClip;
    source->volume = volume;
    sound_ = source;
}

void TravelEffects::Start() {
    // Without this, last_ would still be the origin, and a piece standing elsewhere would seem to
    // move on its first frame.
    last_ = transform().position();
}

void TravelEffects::LateUpdate() {
    const vm::Vec3 here = transform().position();
    const bool moved = glm::distance(here, last_) > 1e-4f;
    last_ = here;
    if (moved) {
        stillFor_ = 0;
        if (!moving_) SetMoving(true);
        return;
    }
    // At 0.02 s a frame, seven still frames give 0.14 and change nothing; the eighth gives 0.16
    // and ends the movement. A single moved frame sets the count back to 0.
    stillFor_ += vm::Time::deltaTime();
    if (moving_ && stillFor_ >= kStillSeconds) SetMoving(false);
}

void TravelEffects::SetMoving(bool moving) {
    moving_ = moving;
    vm::ParticleSystem* dust = dust_.Get();
    vm::AudioSource* sound = sound_.Get();
    if (moving) {
        if (dust) dust->Play();
        if (sound) sound->Play();
        return;
    }
    if (dust) dust->Stop();
    if (sound) {
        sound->Stop();
        if (!stopClip.name.empty()) sound->PlayOneShot(stopClip);
    }
}
