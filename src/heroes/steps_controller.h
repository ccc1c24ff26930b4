#pragma once
#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/singleton.h"

/// Plays the heroes' footsteps, with the ground of the level: plain paths up to
/// level 16, snow from 17 to 23 (quieter), castle floors from 24 on.
class StepsController : public vm::Component {
  public:
    static constexpr vm::Singleton<StepsController> Instance{};

    vm::AudioClipRef simpleRightStep, simpleLeftStep, snowRightStep, snowLeftStep, castleRightStep,
        castleLeftStep;
    vm::AudioClipRef actualRightStep, actualLeftStep;
    vm::Ref<vm::AudioSource> source;

    /// Picks the pair of steps for a level number.
    void ChooseSteps(int level);
    void PlayOneShot(bool isRightLeg);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static constexpr int kFirstSnowLevel = 17;
    static constexpr int kFirstCastleLevel = 24;
    static constexpr float kSnowVolume = 0.1f;

    static void Reflect(vm::FieldList<StepsController>& f);
};
