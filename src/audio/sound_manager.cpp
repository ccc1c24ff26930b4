/*
 * Plays short sounds through one audio source and applies the stored sound setting when the
 * component wakes. Other code reaches it through Instance, which Awake claims and OnDestroy
 * releases, and passes a clip, usually one of the fields here, to PlayOneShot. The volume set here
 * is the listener's, so it reaches beyond this component's own source.
 */
#include "audio/sound_manager.h"

#include "platform/audio/audio_listener.h"
#include "progress/saved_progress.h"

VM_REGISTER_COMPONENT(SoundManager, vm::Component)

void SoundManager::Reflect(vm::FieldList<SoundManager>& f) {
    f.Add("hammerHit", &SoundManager::hammerHit);
    f.Add("alieonorJump", &SoundManager::alieonorJump);
    f.Add("enemyHit", &SoundManager::enemyHit);
    f.Add("healSound", &SoundManager::healSound);
    f.Add("energySound", &SoundManager::energySound);
    f.Add("pickupSound", &SoundManager::pickupSound);
    f.Add("lockSound", &SoundManager::lockSound);
    f.Add("spikesSound", &SoundManager::spikesSound);
    f.Add("tileSound", &SoundManager::tileSound);
    f.Add("heroDrawning", &SoundManager::heroDrawning);
    f.Add("heroLavaDeath", &SoundManager::heroLavaDeath);
    f.Add("openPanelSound", &SoundManager::openPanelSound);
    f.Add("triggerSound", &SoundManager::triggerSound);
    f.Add("downMovingBridgeSound", &SoundManager::downMovingBridgeSound);
    f.Add("upDownDoorSound", &SoundManager::upDownDoorSound);
    f.Add("IronFenceSound", &SoundManager::IronFenceSound);
    f.Add("cannonShotSound", &SoundManager::cannonShotSound);
    f.Add("cannonExploisonSound", &SoundManager::cannonExploisonSound);
    f.Add("summonSound", &SoundManager::summonSound);
    f.Add("freezeSound", &SoundManager::freezeSound);
    f.Add("poisonPickupSound", &SoundManager::poisonPickupSound);
    f.Add("checkpointSound", &SoundManager::checkpointSound);
    f.Add("winSound", &SoundManager::winSound);
    f.Add("source", &SoundManager::source);
}

void SoundManager::Awake() {
    Instance.Claim(*this);
    // Replaces whatever the reflected field held: the source has to sit on this same object.
    source = GetComponent<vm::AudioSource>();
    // "ON" leaves the volume as the running game has it; empty means never set: on.
    const std::string status = SavedProgress::GetString(PrefKeys::SoundStatus);
    if (status == "OFF") vm::AudioListener::SetVolume(0);
    if (status.empty()) vm::AudioListener::SetVolume(1);
}

void SoundManager::OnDestroy() {
    // Gives up the claim made in Awake, so that Instance does not go on naming a destroyed
    // component.
    Instance.Release(*this);
}

void SoundManager::PlayOneShot(const vm::AudioClipRef& clip) {
    // Without a source the request is dropped silently, so callers need to check only Instance.
    if (vm::AudioSource* s = source.Get()) s->PlayOneShot(clip);
}
