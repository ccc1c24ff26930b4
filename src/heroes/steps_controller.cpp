/*
 * Keeps a current pair of footstep clips, right and left, and plays one of them on request. Awake
 * claims the shared instance and Start picks the pair from the level, so playing a step needs no
 * knowledge of the ground.
 */
#include "heroes/steps_controller.h"

#include "core/game_manager.h"

VM_REGISTER_COMPONENT(StepsController, vm::Component)

void StepsController::Reflect(vm::FieldList<StepsController>& f) {
    f.Add("simpleRightStep", &StepsController::simpleRightStep);
    f.Add("simpleLeftStep", &StepsController::simpleLeftStep);
    f.Add("snowRightStep", &StepsController::snowRightStep);
    f.Add("snowLeftStep", &StepsController::snowLeftStep);
    f.Add("castleRightStep", &StepsController::castleRightStep);
    f.Add("castleLeftStep", &StepsController::castleLeftStep);
    f.Add("actualRightStep", &StepsController::actualRightStep);
    f.Add("actualLeftStep", &StepsController::actualLeftStep);
    f.Add("source", &StepsController::source);
}

void StepsController::Awake() {
    Instance.Claim(*this);
    // A source that is already set is kept; the lookup is the fallback.
    if (!source) source = GetComponent<vm::AudioSource>();
}

void StepsController::OnDestroy() {
    Instance.Release(*this);
}

void StepsController::Start() {
    // Without a game manager, level 0 selects the plain steps.
    ChooseSteps(GameManager::Instance ? GameManager::Instance->GetLevel() : 0);
}

void StepsController::ChooseSteps(int level) {
    // The higher threshold is tested first, since level 24 would also pass the snow test.
    if (level >= kFirstCastleLevel) {
        actualRightStep = castleRightStep;
        actualLeftStep = castleLeftStep;
    } else if (level >= kFirstSnowLevel) {
        actualRightStep = snowRightStep;
        actualLeftStep = snowLeftStep;
        if (vm::AudioSource* s = source.Get()) s->volume = kSnowVolume;
    } else {
        actualRightStep = simpleRightStep;
        actualLeftStep = simpleLeftStep;
    }
}

void StepsController::PlayOneShot(bool isRightLeg) {
    vm::AudioSource* s = source.Get();
    if (!s) return;
    s->PlayOneShot(isRightLeg ? actualRightStep : actualLeftStep);
}
