/*
 * Frees the block's body while at least one pusher is counted and freezes it when the last lets
 * go, unless it has dropped. Awake settles `rb` and `topY`, which loose() and dropped() rely on;
 * Update drives only the scraping sound.
 */
#include "mechanisms/moving_brick.h"

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"

VM_REGISTER_COMPONENT(MovingBrick, vm::Component)

void MovingBrick::Reflect(vm::FieldList<MovingBrick>& f) {
    f.Add("topY", &MovingBrick::topY);
    f.Add("source", &MovingBrick::source);
    f.Add("rb", &MovingBrick::rb);
}

void MovingBrick::Awake() {
    if (!source) source = GetComponent<vm::AudioSource>();
    if (!rb) rb = GetComponent<vm::Rigidbody>();
    // NaN marks an unset height. Left in place, it would make the comparison in dropped() false at
    // any depth.
    if (std::isnan(topY)) topY = transform().position().y;
    if (!rb) {
        vm::Log::Content(transform().Path(), "MovingBrick/rb",
                         "expected a Rigidbody on the block, got none; nobody can move it");
    }
}

bool MovingBrick::loose() const {
    return rb && !rb->isKinematic;
}

bool MovingBrick::dropped() const {
    // With topY at 2, a block at 1.96 has sunk 0.04 and still counts as on its floor; at 1.5 it
    // has dropped.
    return topY - transform().position().y >= kDropTolerance;
}

void MovingBrick::Moveable() {
    pushers_ += 1;
    if (rb) rb->isKinematic = false;
}

void MovingBrick::Unmovable() {
    // An unmatched call must not push the count below zero, or a later release could freeze the
    // block while another pusher remains.
    if (pushers_ > 0) pushers_ -= 1;
    if (pushers_ > 0 || !rb || dropped()) return;
    rb->isKinematic = true;
}

void MovingBrick::Update() {
    vm::AudioSource* scrape = source.Get();
    if (!scrape) return;
    const bool sliding = loose() && glm::length(rb->velocity()) > kStillSpeed;
    if (!sliding) {
        if (scrape->isPlaying()) scrape->Stop();
        return;
    }
    // Restarting the clip on every frame would leave only its first instant.
    if (!scrape->isPlaying()) scrape->Play();
}

nlohmann::json MovingBrick::MechanismState() const {
    return {{"loose", loose()}, {"dropped", dropped()}, {"pushers", pushers_}};
}
