/*
 * Keeps an enemy running after a hero for as long as its state lasts. Entry takes the running
 * speed from Enemy and looks up the AI; each update then asks for a destination again, so the
 * chase follows a moving hero. Without a destination the agent is stopped, yet the search goes on
 * in the next update.
 */
#include "enemies/chase_behaviour.h"

#include "enemies/common_ai.h"
#include "enemies/enemy.h"
#include "enemies/i_summon_trigger.h"
#include "enemies/summoning_bear.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"

VM_REGISTER_BEHAVIOUR(ChaseBehaviour, vm::StateMachineBehaviour)

void ChaseBehaviour::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    if (auto* source = animator.GetComponent<vm::AudioSource>()) source->Play();
    commonAI = AIOf(animator);
    if (const Enemy* enemy = EnemyOf(animator)) SetSpeed(animator, enemy->GetRunSpeed());
    ResumeAgent(animator);
    isSummonedBear = animator.GetComponent<SummoningBear>() != nullptr;
}

bool ChaseBehaviour::FindDestination(vm::Vec3& out) const {
    // A summoned bear prefers the hero of the summon trigger; with no trigger in the level it
    // falls through to its AI's target.
    if (isSummonedBear) {
        if (const auto* trigger = vm::FindObjectOfType<ISummonTrigger>()) {
            out = trigger->GetHeroPosition();
            return true;
        }
    }
    const CommonAI* ai = commonAI.Get();
    const vm::GameObject* target = ai ? ai->targetedHero.Get() : nullptr;
    if (!target) return false;
    out = target->transform().position();
    return true;
}

void ChaseBehaviour::OnStateUpdate(vm::Animator& animator, const vm::StateInfo&) {
    if (!FindDestination(heroPosition)) {
        StopAgent(animator);
        return;
    }
    Follow(animator, heroPosition);
}
