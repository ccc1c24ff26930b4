#pragma once
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/singleton.h"

/// The scene's sound effects player: most short sounds of the game are played
/// through it by the name of their clip field.
class SoundManager : public vm::Component {
  public:
    static constexpr vm::Singleton<SoundManager> Instance{};

    vm::AudioClipRef hammerHit, alieonorJump, enemyHit, healSound, energySound, pickupSound,
        lockSound, spikesSound, tileSound, heroDrawning, heroLavaDeath, openPanelSound,
        triggerSound, downMovingBridgeSound, upDownDoorSound, IronFenceSound, cannonShotSound,
        cannonExploisonSound, summonSound, freezeSound, poisonPickupSound, checkpointSound,
        winSound;
    vm::Ref<vm::AudioSource> source;

    /// Plays a clip once; several may overlap.
    void PlayOneShot(const vm::AudioClipRef& clip);

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(vm::FieldList<SoundManager>& f);
};
