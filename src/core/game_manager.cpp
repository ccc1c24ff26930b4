#include "core/game_manager.h"

#include <cctype>

#include "audio/intro_music_script.h"
#include "audio/sound_manager.h"
#include "core/exit_point.h"
#include "core/option_panel_controller.h"
#include "heroes/hero.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/platform_info.h"
#include "platform/storage/save_together.h"
#include "progress/saved_progress.h"
#include "progress/stars_controller.h"

VM_REGISTER_COMPONENT(GameManager, vm::Component)

namespace {
// A level without heroes, or without exit points (the last level ends with its
// boss instead), can be started but never won; its author should hear of it.
void WarnOfAnUnwinnableLevel(int level, bool noExits) {
    constexpr int kBossLevel = 28;
    if (level < 1) return;  // not a level scene; its name was reported already
    const std::string scene = vm::Concat("Scenes/", vm::Scenes::GetActiveSceneName());
    if (vm::FindObjectsOfType<Hero>().empty())
        vm::Log::Content(scene, "", "the level has no heroes, so it can never be won");
    if (noExits && level != kBossLevel)
        vm::Log::Content(scene, "", "the level has no exit points, so it can never be won");
}

// The stars and the completed level land together, or neither does.
void RecordWin(float totalTime, int level) {
    vm::SaveTogether together;
    if (StarsController::Instance) StarsController::Instance->CheckStars(totalTime);
    SavedProgress::RaiseCompletedLevel(level);
}
}  // namespace

int GameManager::ParseLevelNumber(std::string_view sceneName) {
    // The number stands at index 5 ("Level…"): two digits when the name is long enough.
    const size_t digits = sceneName.size() > 6 ? 2 : 1;
    if (sceneName.size() < 5 + digits) {
        vm::Log::Content(vm::Concat("Scenes/", sceneName), "",
                         "a level scene is named Level followed by its number");
        return 0;
    }
    int value = 0;
    for (char c : sceneName.substr(5, digits)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            vm::Log::Content(vm::Concat("Scenes/", sceneName), "",
                             "a level scene is named Level followed by its number");
            return 0;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

void GameManager::Awake() {
    vm::QualitySettings::SetQualityLevel(2);
    Instance.Claim(*this);
    level = ParseLevelNumber(vm::Scenes::GetActiveSceneName());
    if (IntroMusicScript::Instance) IntroMusicScript::Instance->StopMusic();
}

void GameManager::Start() {
    const auto exits = vm::FindObjectsOfType<ExitPoint>();
    for (ExitPoint* exit : exits) {
        exit->heroInExitPoint.AddListener(this, [this] { InExitPoint(); });
        exit->heroOutExitPoint.AddListener(this, [this] { OutExitPoint(); });
    }
    exitPointsLeft = static_cast<int>(exits.size());
    WarnOfAnUnwinnableLevel(level, exits.empty());
    state = GameState::Active;
    vm::Time::SetTimeScale(1);
}

void GameManager::Update() {
    totalTime += vm::Time::deltaTime();
    HandleState();
}

void GameManager::HandleState() {
    // Repeats every frame of the state; the panels stop time on their first call,
    // so the repetitions find the same values.
    switch (state) {
        case GameState::OnStart:
        case GameState::Active:
            return;
        case GameState::Win:
            RecordWin(totalTime, level);
            if (OptionPanelController::Instance)
                OptionPanelController::Instance->ActivatePanel(state);
            return;
        case GameState::Lose:
        case GameState::Pause:
        case GameState::WaitForCheckpointLoad:
            if (OptionPanelController::Instance)
                OptionPanelController::Instance->ActivatePanel(state);
            return;
    }
}

void GameManager::ChangeState(GameState newState) {
    if (SoundManager::Instance)
        SoundManager::Instance->PlayOneShot(SoundManager::Instance->openPanelSound);
    state = newState;
}

void GameManager::InExitPoint() {
    exitPointsLeft -= 1;
    if (exitPointsLeft <= 0) state = GameState::Win;
}

void GameManager::OutExitPoint() {
    exitPointsLeft += 1;
}

void GameManager::OnDestroy() {
    Instance.Release(*this);
}
