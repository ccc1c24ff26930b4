/*
 * Runs one melee strike as an animator state. OnStateEnter() halts the agent, marks the enemy as
 * attacking, records the target and marker, and does the damage; OnStateExit() gives the effect
 * and sound, then undoes the halt and the mark. Exit works from the members set on entry, but asks
 * InReach() afresh, since the hero may have moved.
 */
#include "enemies/attack_state.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "enemies/common_ai.h"
#include "enemies/enemy.h"
#include "enemies/enemy_roster.h"
#include "heroes/debuff.h"
#include "heroes/debuff_controller.h"
#include "heroes/hero.h"
#include "platform/core/transform.h"

VM_REGISTER_BEHAVIOUR(AttackState, vm::StateMachineBehaviour)

void AttackState::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    StopAgent(animator);
    Enemy* enemy = EnemyOf(animator);
    self = enemy;
    if (!enemy) return;
    enemy->SetCloseAttack(true);
    const CommonAI* ai = AIOf(animator);
    targetedHero = ai ? ai->TargetHero() : nullptr;
    Hero* hero = targetedHero.Get();
    // With no target the enemy stays halted and marked until OnStateExit(), which clears both
    // without needing a hero.
    if (!hero) return;
    ChooseHitLocation(*hero, *enemy);
    if (InReach(animator)) Strike(*hero, *enemy);
}

void AttackState::ChooseHitLocation(const Hero& hero, const Enemy& enemy) {
    const float height = enemy.HitHeroHeight();
    // The loop does not stop at a match: of several markers within the tolerance, the last in the
    // list is kept.
    for (const vm::Ref<vm::GameObject>& location : hero.GetHitLocationsList()) {
        const vm::GameObject* marker = location.Get();
        if (marker && std::abs(marker->transform().position().y - height) < kHeightTolerance)
            prefabLocation = location;
    }
}

bool AttackState::InReach(const vm::Animator& animator) const {
    const CommonAI* ai = AIOf(animator);
    const Hero* hero = targetedHero.Get();
    // This tests the AI's own distance, the next line the recorded target's. With the first at 3
    // and the target 12 away, this passes and the next line refuses.
    if (!ai || !hero || ai->GetCurrentDistance() > kReach) return false;
    return glm::distance(hero->transform().position(), animator.transform().position()) <= kReach;
}

void AttackState::Strike(Hero& hero, const Enemy& enemy) {
    hero.DecreaseHealth(enemy.GetPower());
    if (enemy.IsDebuffer()) PutDebuff(hero, enemy);
}

void AttackState::PutDebuff(Hero& hero, const Enemy& enemy) {
    vm::GameObject& heroObject = hero.gameObject();
    // Done before the antidote check, so it happens even when the snake then adds nothing.
    for (Debuff* old : heroObject.GetComponentsInChildren<Debuff>()) old->DestroyPartickleSystem();
    // Freezing is the default; an enemy with an AcidSnake component poisons instead, and the
    // antidote stops only that.
    DebuffType type = DebuffType::Freezed;
    if (enemy.GetComponent<AcidSnake>()) {
        if (hero.IsUnderAntidote()) return;
        type = DebuffType::Poison;
    }
    if (DebuffController* debuffs = DebuffController::Instance)
        debuffs->InstantiateDebuff(type, &heroObject);
}

void AttackState::OnStateExit(vm::Animator& animator, const vm::StateInfo&) {
    Enemy* enemy = self.Get();
    if (InReach(animator)) {
        const vm::GameObject* at = prefabLocation.Get();
        if (enemy && at) enemy->InstantiateHitPrefab(at->transform().position());
        if (SoundManager* sounds = SoundManager::Instance) sounds->PlayOneShot(sounds->enemyHit);
    }
    vm::NavMeshAgent* agent = Agent(animator);
    // The agent may have been switched off during the strike, so it is resumed only while active
    // and enabled.
    if (agent && agent->isActiveAndEnabled()) agent->isStopped = false;
    if (enemy) enemy->SetCloseAttack(false);
}
