/*
 * Takes snapshots of the heroes and restores them from those snapshots. Awake empties the record
 * list and Start collects the scene's heroes. SaveCheckpointInformation then appends one record
 * for each hero reference that still resolves, and LoadCheckpointInformation replays the records
 * in order through FirstHeroNamed and Restore. Records are matched by hero name, not by pointer,
 * and stay in the list after a load, so the same checkpoint can be loaded again.
 */
#include "core/checkpoint_manager.h"

#include "audio/sound_manager.h"
#include "core/checkpoint_text.h"
#include "core/game_manager.h"
#include "heroes/active_hero.h"
#include "heroes/debuff_controller.h"
#include "heroes/hero.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"

VM_REGISTER_COMPONENT(CheckpointManager, vm::Component)

namespace {
constexpr float kTakenEffectScale = 2;
constexpr float kTakenEffectSeconds = 2;
}  // namespace

void CheckpointManager::Reflect(vm::FieldList<CheckpointManager>& f) {
    f.Add("checkpointButton", &CheckpointManager::checkpointButton);
    f.Add("takenPrefab", &CheckpointManager::takenPrefab);
    f.Add("heroes", &CheckpointManager::heroes);
    f.Add("isCheckpointReached", &CheckpointManager::isCheckpointReached);
    f.Add("checkpointText", &CheckpointManager::checkpointText);
}

void CheckpointManager::Awake() {
    Instance.Claim(*this);
    checkpointInformation.clear();
    // Found by its object name, so renaming the button in the scene leaves this reference empty
    // and the button as it was.
    checkpointButton = vm::FindGameObject("FreeCheckpointButton");
    if (vm::GameObject* button = checkpointButton.Get()) button->SetActive(true);
}

void CheckpointManager::Start() {
    // Drops any heroes set through reflection. The list is not refreshed later, so a hero created
    // after Start is neither recorded nor restored.
    heroes.clear();
    for (Hero* hero : vm::FindObjectsOfType<Hero>()) heroes.emplace_back(hero);
    checkpointText = vm::FindObjectOfType<CheckpointText>(true);
}

void CheckpointManager::SaveCheckpointInformation() {
    isCheckpointReached = true;
    if (SoundManager::Instance)
        SoundManager::Instance->PlayOneShot(SoundManager::Instance->checkpointSound);
    ShowTakenEffect();
    if (CheckpointText* text = checkpointText.Get()) text->CheckpointReached();
    // Records are added, not replaced: with three heroes, two saves leave six records, and a load
    // restores each hero twice, ending on the second save.
    for (const vm::Ref<Hero>& ref : heroes) {
        const Hero* hero = ref.Get();
        if (!hero) continue;
        CheckpointHeroInformation record;
        record.heroName = hero->GetHeroName();
        record.heroPosition = hero->transform().position();
        record.heroRotation = hero->transform().rotation();
        record.heroEnergy = hero->fatigue;
        record.heroHealth = hero->health;
        checkpointInformation.push_back(record);
    }
}

void CheckpointManager::ShowTakenEffect() {
    Hero* active = ActiveHero::Instance ? ActiveHero::Instance->GetActiveHero() : nullptr;
    // The effect is decoration only: without an active hero or a prefab the save carries on.
    if (!active || !takenPrefab) return;
    if (vm::GameObject* effect = vm::Instantiate(takenPrefab, &active->transform())) {
        effect->transform().SetLocalScale(vm::Vec3(kTakenEffectScale));
        vm::Destroy(effect, kTakenEffectSeconds);
    }
}

void CheckpointManager::LoadCheckpointInformation() {
    checkpointed.Invoke();
    // Oldest first, so each hero ends with its latest recording.
    for (const CheckpointHeroInformation& record : checkpointInformation) {
        if (Hero* hero = FirstHeroNamed(record.heroName)) Restore(*hero, record);
    }
    // ChangeState also plays the panel sound, so a restore is heard as well as seen.
    if (GameManager::Instance) GameManager::Instance->ChangeState(GameState::Active);
}

void CheckpointManager::Restore(Hero& hero, const CheckpointHeroInformation& record) {
    hero.transform().SetPosition(record.heroPosition);
    hero.transform().SetRotation(record.heroRotation);
    hero.SetDyingStatus(false);
    hero.health = record.heroHealth;
    // Setting the field does not notify anyone, so the event passes the value on to its listeners;
    // fatigue below works the same way.
    hero.updateHealth.Invoke(record.heroHealth);
    hero.fatigue = record.heroEnergy;
    hero.updateFatigue.Invoke(record.heroEnergy);
    // Drag is not part of a record, so it goes to 0 whatever it was at the time of the save.
    if (vm::Rigidbody* body = hero.GetComponent<vm::Rigidbody>()) body->drag = 0;
    DebuffController::DestroyDebuffsOf(hero.gameObject());
}

// The order of `heroes` decides between two of the same name; a null result makes the load skip
// that record.
Hero* CheckpointManager::FirstHeroNamed(HeroName name) const {
    for (const vm::Ref<Hero>& ref : heroes) {
        if (Hero* hero = ref.Get(); hero && hero->GetHeroName() == name) return hero;
    }
    return nullptr;
}

void CheckpointManager::OnDestroy() {
    Instance.Release(*this);
}
