/*
 * Runs the window that covers a level and the ways out of it. ActivatePanel stops time and shows
 * the part for a game state. Continuing sets an animator trigger, and the closing state later
 * calls ClosePanel, which makes the game Active and time run again. Restart, menu and next level
 * meet in LoadingLevel, which keeps the pending load in async; Update watches that load for
 * failure and ContinueLoading releases it.
 */
#include "core/option_panel_controller.h"

#include "audio/sound_manager.h"
#include "core/checkpoint_manager.h"
#include "core/game_manager.h"
#include "core/load_scene_manager.h"
#include "core/panel_keys.h"
#include "core/text_table.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/core/time.h"
#include "platform/render/render_system.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/loading_gate.h"
#include "progress/saved_progress.h"
#include "progress/stars_controller.h"

VM_REGISTER_COMPONENT(OptionPanelController, vm::Component)

namespace {
constexpr const char* kOpenState = "Open";
constexpr const char* kClosingTrigger = "IsClosing";

// A reference that yields no object is skipped, so a scene may leave out parts of the panel.
void Show(const vm::Ref<vm::GameObject>& object, bool shown) {
    if (vm::GameObject* o = object.Get()) o->SetActive(shown);
}
// Gives 0 without a GameManager, which never equals kLastLevel.
int CurrentLevel() {
    return GameManager::Instance ? GameManager::Instance->GetLevel() : 0;
}
}  // namespace

void OptionPanelController::Reflect(vm::FieldList<OptionPanelController>& f) {
    f.Add("optionPanel", &OptionPanelController::optionPanel);
    f.Add("pauseRepresentation", &OptionPanelController::pauseRepresentation);
    f.Add("winRepresentation", &OptionPanelController::winRepresentation);
    f.Add("victoryRepresentation", &OptionPanelController::victoryRepresentation);
    f.Add("backgroundPanel", &OptionPanelController::backgroundPanel);
    f.Add("winStars", &OptionPanelController::winStars);
    f.Add("emptyStar", &OptionPanelController::emptyStar);
    f.Add("loseRepresentation", &OptionPanelController::loseRepresentation);
    f.Add("checkpointRepresentation", &OptionPanelController::checkpointRepresentation);
    f.Add("stubPanel", &OptionPanelController::stubPanel);
    f.Add("vrendlePanel", &OptionPanelController::vrendlePanel);
    f.Add("vrendleDownloadButton", &OptionPanelController::vrendleDownloadButton);
    f.Add("vrendleCloseButton", &OptionPanelController::vrendleCloseButton);
    f.Add("mainText", &OptionPanelController::mainText);
    f.Add("soundButton", &OptionPanelController::soundButton);
    f.Add("animator", &OptionPanelController::animator);
    f.Add("loadSceneManager", &OptionPanelController::loadSceneManager);
}

// Looks at the whole hierarchy, so a part left active under a hidden panel counts as not shown.
bool OptionPanelController::IsShown(const vm::Ref<vm::GameObject>& object) {
    const vm::GameObject* o = object.Get();
    return o && o->activeInHierarchy();
}

void OptionPanelController::Awake() {
    // Paired with the Release in OnDestroy.
    Instance.Claim(*this);
    loadSceneManager = vm::FindObjectOfType<LoadSceneManager>();
    Show(optionPanel, false);
    Show(winRepresentation, false);
    Show(loseRepresentation, false);
    if (auto* render = vm::Engine::Current().GetSystem<vm::RenderSystem>())
        render->focusChanged.AddListener(this, [this](bool focused) { OnFocusChanged(focused); });
}

void OptionPanelController::Update() {
    // A scene that could not be read leaves the level as it was, playable again.
    if (async && async->failed) {
        vm::Log::Warning(vm::Concat("the scene \"", async->sceneName,
                                    "\" could not be loaded; staying in this level"));
        // Without the reset the same failure would be logged again on every frame.
        async.reset();
        Show(stubPanel, false);
    }
}

void OptionPanelController::OnFocusChanged(bool focused) {
    // A window that loses the focus pauses, as a phone does when the player leaves the game;
    // a help screen or the minimap already holds the game and stays the one window open.
    if (!focused && GameManager::Instance && GameManager::Instance->state == GameState::Active &&
        !PanelKeys::OverlayOpen())
        SwitchToPause();
}

void OptionPanelController::ActivatePanel(GameState state) {
    vm::Time::SetTimeScale(0);
    // Must be read before the panel is shown. The call repeats while the panel is up, and the
    // opening animation may start only on the first one.
    const bool opening = !IsShown(optionPanel);
    Show(optionPanel, true);
    animator = GetComponentInChildren<vm::Animator>();
    // A panel closed before stays in its closing state; it opens afresh.
    // A continue pressed twice leaves a second close waiting; it must not close this opening.
    if (vm::Animator* a = animator.Get(); a && opening) {
        a->Play(kOpenState);
        a->ResetTrigger(kClosingTrigger);
    }
    switch (state) {
        // With kLastLevel at 28, a win in level 27 shows the stars and the next-level view, a win
        // in level 28 the final victory.
        case GameState::Win:
            if (CurrentLevel() == kLastLevel)
                ShowVictory();
            else
                ShowWin(CurrentLevel());
            return;
        case GameState::Lose:
            ShowSimple(loseRepresentation, "Lose");
            return;
        case GameState::Pause:
            ShowSimple(pauseRepresentation, "Pause");
            return;
        // Shares its title with the plain loss; only the part shown differs.
        case GameState::WaitForCheckpointLoad:
            ShowSimple(checkpointRepresentation, "Lose");
            return;
        case GameState::OnStart:
        case GameState::Active:
            return;
    }
}

void OptionPanelController::ShowVictory() {
    // Already on screen means an earlier call did the work. Without this check the win sound would
    // start again on every frame.
    if (IsShown(victoryRepresentation)) return;
    PlaySound(true);
    if (vm::RectTransform* background = backgroundPanel.Get())
        background->SetSize({kVictoryWidth, kVictoryHeight});
    Show(victoryRepresentation, true);
    Show(soundButton, false);
}

void OptionPanelController::ShowWin(int level) {
    // The same guard as in ShowVictory, here also sparing the star lookups.
    if (IsShown(winRepresentation)) return;
    SetTitle("Win");
    PlaySound(true);
    Show(winRepresentation, true);
    const StarsController* stars = StarsController::Instance;
    for (size_t i = 0; i < winStars.size(); ++i) {
        vm::GameObject* star = winStars[i].Get();
        if (!star) continue;
        star->SetActive(true);
        // Stars are asked for by their place in the list, from 0. Without a StarsController each
        // one counts as not earned.
        const bool earned = stars && stars->IsStarEarned(level, static_cast<int>(i));
        // A star not earned stays visible with the empty sprite, so the row keeps its length; an
        // earned one keeps the sprite it has.
        if (!earned) {
            if (auto* image = star->GetComponent<vm::Image>()) image->sprite = emptyStar;
        }
    }
}

// Needs no guard against repeated calls: it plays no sound, and showing the same part with the
// same title again changes nothing.
void OptionPanelController::ShowSimple(const vm::Ref<vm::GameObject>& representation,
                                       const char* titleKey) {
    Show(representation, true);
    SetTitle(titleKey);
}

void OptionPanelController::SetTitle(const char* key) {
    if (vm::Text* text = mainText.Get()) text->text = TextTable::Line(key);
}

void OptionPanelController::PlaySound(bool win) {
    if (SoundManager* sound = SoundManager::Instance)
        sound->PlayOneShot(win ? sound->winSound : sound->openPanelSound);
}

// Only the state changes here; the panel appears when the level answers that state with
// ActivatePanel.
void OptionPanelController::SwitchToPause() {
    if (GameManager::Instance) GameManager::Instance->ChangeState(GameState::Pause);
}

void OptionPanelController::CloseAnimaionStart() {
    // Nothing is hidden yet. OptionPanelClosingBehaviour calls ClosePanel once the closing
    // animation has had its time.
    if (vm::Animator* a = animator.Get()) a->SetTrigger(kClosingTrigger);
}

void OptionPanelController::ClosePanel() {
    if (GameManager::Instance) GameManager::Instance->ChangeState(GameState::Active);
    vm::Time::SetTimeScale(1);
    // The parts are switched off one by one because ActivatePanel only switches one on: a pause
    // part left active would show again beside the next lose part.
    Show(pauseRepresentation, false);
    Show(winRepresentation, false);
    Show(loseRepresentation, false);
    Show(checkpointRepresentation, false);
    Show(optionPanel, false);
    PlaySound(false);
}

void OptionPanelController::CheckpointButton() {
    vm::Time::SetTimeScale(1);
    // Called before ClosePanel makes the game Active, so play does not resume ahead of it.
    if (CheckpointManager::Instance) CheckpointManager::Instance->LoadCheckpointInformation();
    ClosePanel();
}

void OptionPanelController::RestartButton() {
    PlaySound(false);
    LoadingLevel(vm::Scenes::GetActiveSceneName());
}

void OptionPanelController::MenuButton() {
    vm::Time::SetTimeScale(1);
    PlaySound(false);
    LoadingLevel("MapScene");
}

void OptionPanelController::NextLevelButton() {
    const int next = CurrentLevel() + 1;
    // From level 27 next is 28 and loads; from level 28 it is 29, and the method returns before
    // anything is saved or loaded.
    if (next > kLastLevel) return;
    SavedProgress::SetInt(PrefKeys::CurrentLevel,
                          SavedProgress::GetInt(PrefKeys::CurrentLevel) + 1);
    LoadingLevel(vm::Concat("Level", next));
}

void OptionPanelController::LoadingLevel(const std::string& levelName) {
    Show(stubPanel, true);
    // The level's panels and the map's loading panel count on the one gate.
    const bool held = LoadingGate::CountAndHold();
    // The load starts whether or not the gate holds it; a hold only delays the moment the new
    // scene takes over.
    async = vm::Scenes::LoadSceneAsync(levelName);
    if (!held) return;
    // Set in the same call that starts the load, so the new scene cannot take over before the
    // promotion panel is up.
    async->allowSceneActivation = false;
    Show(vrendlePanel, true);
    Show(vrendleCloseButton, true);
    Show(vrendleDownloadButton, true);
}

void OptionPanelController::ContinueLoading() {
    // Async is empty when no load was started or Update dropped a failed one; then only the
    // promotion panel is hidden.
    if (async) async->allowSceneActivation = true;
    Show(vrendleCloseButton, false);
    Show(vrendleDownloadButton, false);
    Show(vrendlePanel, false);
}

void OptionPanelController::OnDestroy() {
    Instance.Release(*this);
}
