#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/sequence.h"
#include "platform/ui/image.h"

namespace vm {
struct AsyncOperation;
}

/// The first scene: the studio's logo fades out while the next scene loads behind
/// it, and the next scene takes over only once the logo is gone.
class LogoScene : public vm::Component {
  public:
    /// Opacity lost per second.
    float fadeSpeed = 0.5f;
    vm::Ref<vm::Image> logoImage;
    vm::Ref<vm::AudioSource> source;
    std::shared_ptr<vm::AsyncOperation> async;

    /// The intro until the player ticks its don't-show toggle, the title after that.
    static std::string NextScene();

    void Start() override;

    static void Reflect(vm::FieldList<LogoScene>& f) {
        f.Add("fadeSpeed", &LogoScene::fadeSpeed);
        f.Add("logoImage", &LogoScene::logoImage);
        f.Add("source", &LogoScene::source);
    }

  private:
    struct Follower {
        vm::Ref<vm::Graphic> graphic;
        float alpha;
    };
    vm::Sequence FadeOut();
    std::vector<Follower> followers_;
};
