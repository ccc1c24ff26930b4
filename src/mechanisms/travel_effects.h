#pragma once
#include "platform/audio/audio_clip_ref.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/scene/template_library.h"

namespace vm {
class AudioSource;
class ParticleSystem;
}  // namespace vm

/// Dust and sound while a door, block, bridge or lift moves, whatever moves it:
/// dust rises along its base and `moveClip` loops from the first frame it moves;
/// once it has stood still for a moment both stop and `stopClip` sounds.
class TravelEffects : public vm::Component {
  public:
    vm::Prefab dustPrefab;
    vm::AudioClipRef moveClip;
    vm::AudioClipRef stopClip;
    float volume = 0.6f;

    /// Still for this long, the piece has arrived: a piece moved in physics steps
    /// stands still on some frames while it travels.
    static constexpr float kStillSeconds = 0.15f;

    bool moving() const { return moving_; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    static void Reflect(vm::FieldList<TravelEffects>& f);

  private:
    void SetMoving(bool moving);
    vm::Ref<vm::ParticleSystem> dust_;
    vm::Ref<vm::AudioSource> sound_;
    vm::Vec3 last_{0};
    float stillFor_ = 0;
    bool moving_ = false;
};
