/*
 * Runs the logo as one sequence: Start begins the next scene's load with activation held back,
 * plays the sound and starts FadeOut, which lowers the alpha frame by frame and then releases the
 * load.
 */
#include "core/logo_scene.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/image.h"
#include "progress/saved_progress.h"

VM_REGISTER_COMPONENT(LogoScene, vm::Component)

std::string LogoScene::NextScene() {
    return SavedProgress::GetInt(PrefKeys::IntroStatus) != 0 ? "MainScene" : "IntroScene";
}

void LogoScene::Start() {
    if (!logoImage) logoImage = GetComponent<vm::Image>();
    if (!source) source = GetComponent<vm::AudioSource>();
    async = vm::Scenes::LoadSceneAsync(NextScene());
    // Without this, a load that finishes early would cut the fade short.
    async->allowSceneActivation = false;
    if (vm::AudioSource* s = source.Get()) s->Play();
    // The name and the tagline under the logo fade with it.
    for (vm::Graphic* g : gameObject().GetComponentsInChildren<vm::Graphic>()) {
        if (g != logoImage.Get()) followers_.push_back({g, g->color.a});
    }
    StartSequence(FadeOut());
}

vm::Sequence LogoScene::FadeOut() {
    for (;;) {
        vm::Image* image = logoImage.Get();
        // A missing image ends the loop too, so the next scene is still released.
        if (!image || image->color.a <= 0) break;
        // At 0.5 per second an opaque logo fades in about two seconds.
        image->color.a -= fadeSpeed * vm::Time::deltaTime();
        for (const Follower& f : followers_) {
            if (vm::Graphic* g = f.graphic.Get())
                g->color.a = f.alpha * std::max(0.0f, image->color.a);
        }
        co_await vm::NextFrame();
    }
    async->allowSceneActivation = true;
}
