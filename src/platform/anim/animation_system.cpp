/*
 * Caches parsed controllers by path and ticks the registered animators in two passes, one for the
 * fixed step and one for the frame. Each pass asks an animator for its effective update mode
 * again, so a changed mode takes effect at the next pass. Destroyed animators are noticed during a
 * pass and erased after it.
 */
#include "platform/anim/animation_system.h"

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace vm {

VM_REGISTER_SYSTEM(AnimationSystem)

std::shared_ptr<const AnimatorController> AnimationSystem::LoadController(std::string_view path,
                                                                          std::string* error) {
    const std::string key(path);
    auto it = controllers_.find(key);
    if (it == controllers_.end()) {
        // Failures are cached as well, with a null controller and their message, so a broken path
        // is neither read nor logged again.
        Cached entry;
        std::string loadError;
        const std::string file = engine_.resources().Locate(path).file.generic_string();
        auto json = engine_.resources().LoadJson(path, &loadError);
        if (!json) {
            entry.error = Concat("controller \"", path, "\": ", loadError);
            Log::Warning(entry.error);
        } else {
            std::string where;
            entry.controller = AnimatorController::Parse(*json, key, file, where);
            if (!entry.controller) {
                entry.error = Concat(file, ": ", where);
                Log::Warning(entry.error);
            }
        }
        it = controllers_.emplace(key, std::move(entry)).first;
    }
    if (error) *error = it->second.error;
    return it->second.controller;
}

void AnimationSystem::Add(Animator& animator) {
    // There is no check for duplicates here; the animator's registered_ flag keeps it from being
    // listed, and so ticked, twice.
    animators_.emplace_back(&animator);
}

void AnimationSystem::UpdateAll(bool physicsStep, float dt) {
    // Behaviours may spawn animators: those join the list and wait for their Start.
    const size_t count = animators_.size();
    bool sawDead = false;
    for (size_t i = 0; i < count; ++i) {
        // The element is fetched by index each time, because a Tick that adds an animator may
        // reallocate the vector.
        Animator* a = animators_[i].Get();
        if (!a) {
            sawDead = true;
            continue;
        }
        if (!a->ready() || !a->isActiveAndEnabled()) continue;
        const bool wantsPhysics = a->effectiveUpdateMode() == AnimatorUpdateMode::AnimatePhysics;
        if (wantsPhysics == physicsStep) a->Tick(dt);
    }
    // Erasing inside the loop would shift the indices and make count too large. The survivors keep
    // their order.
    if (sawDead) std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

void AnimationSystem::OnFixedAnimation() {
    UpdateAll(true, engine_.time().fixedDeltaTime);
}

void AnimationSystem::OnFrameAnimation() {
    UpdateAll(false, engine_.time().deltaTime);
}

}  // namespace vm
