/*
 * Gives the mechanisms their straight travel, their hold on hinged leaves and their sounds.
 * SlideTo repeats StepToward once a frame until it arrives or someone clears `moving`, and
 * TravelProgress compares the distance left with the whole way.
 */
#include "mechanisms/mechanism_support.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"

void PlayMechanismSound(vm::AudioClipRef SoundManager::*clip) {
    // The member pointer is resolved on the current instance, so callers can name a clip without
    // holding a manager.
    if (SoundManager* sounds = SoundManager::Instance) sounds->PlayOneShot(sounds->*clip);
}

bool StepToward(vm::Transform& mover, vm::Vec3 target, float speed) {
    const vm::Vec3 next = vm::MoveTowards(mover.position(), target, speed * vm::Time::deltaTime());
    // A kinematic plate is moved through the physics world, so the heroes resting
    // on it stay awake and in touch as it sinks and rises.
    auto* body = mover.GetComponent<vm::Rigidbody>();
    if (body && body->isKinematic) {
        body->MovePosition(next);
    } else {
        mover.SetPosition(next);
    }
    // Tests the computed point, not the mover's position, which a body moved through physics may
    // not have reached yet.
    return next == target;
}

// `mover` and `moving` are held by reference across frames, so both must outlive the sequence.
// Clearing `moving` from outside stops the slide at the next check.
vm::Sequence SlideTo(vm::Transform& mover, vm::Vec3 destination, float speed, bool& moving) {
    while (moving) {
        if (StepToward(mover, destination, speed)) moving = false;
        co_await vm::NextFrame();
    }
}

void SetKinematic(const HingedLeaves& leaves, bool kinematic) {
    for (const auto& leaf : leaves) {
        if (leaf) leaf.Get()->isKinematic = kinematic;
    }
}

void CheckLeaves(const vm::Component& owner, std::string_view field, HingedLeaves& leaves) {
    for (size_t i = 0; i < leaves.size(); ++i) {
        Linked<vm::Rigidbody>& leaf = leaves[i];
        const std::string where = vm::Concat(leaf.jsonPath, "/", i);
        if (!leaf) {
            // The index goes into a copy's path, so the link itself keeps the path of the list.
            Linked<vm::Rigidbody> item = leaf;
            item.jsonPath = where;
            item.ReportEmpty(owner, vm::Concat(field, "/", i), "a leaf with a Rigidbody",
                             "; the gate works without it");
            continue;
        }
        auto* hinge = leaf.Get()->GetComponent<vm::HingeJoint>();
        if (!hinge || !hinge->useLimits || hinge->limits.min <= hinge->limits.max) continue;
        vm::Log::Content(
            leaf.file.empty() ? owner.transform().Path() : leaf.file,
            leaf.file.empty() ? vm::Concat(field, "/", i) : where,
            vm::Concat("the hinge of \"", leaf.named, "\" (", leaf.Get()->transform().Path(),
                       ") has inverted limits (min ", hinge->limits.min, " above max ",
                       hinge->limits.max, "); they are used as ", hinge->limits.max, " to ",
                       hinge->limits.min));
        // Swapped only after the message has printed the values as written: min 90 and max 0
        // become 0 to 90.
        std::swap(hinge->limits.min, hinge->limits.max);
    }
}

float TravelProgress(vm::Vec3 from, vm::Vec3 to, vm::Vec3 at) {
    const float whole = glm::distance(from, to);
    // Avoids dividing by a length of about zero; a way that short counts as finished.
    if (whole <= 1e-6f) return 1;
    // On a way of length 4 with 1 left, the result is 1 - 1/4 = 0.75. Being farther from `to` than
    // `from` is gives a negative value, clamped to 0.
    return std::clamp(1 - glm::distance(at, to) / whole, 0.0f, 1.0f);
}
