/*
 * Starts scene loads in the background and decides when the loaded scene may take over. LoadLevel
 * first plays an effect and waits, while the upgrade and map loads start at once; all of them meet
 * in CheckCounterAndContinue. That covers the screen, holds activation and asks LoadingGate
 * whether to show the promotion. ContinueLoading releases the scene, either directly or from a
 * button. The loading_ flag blocks further loads until a failed one clears it.
 */
#include "progress/load_level_panel.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/core/transform.h"
#include "platform/scene/scene_manager.h"
#include "progress/loading_gate.h"
#include "progress/panel_sound.h"
#include "progress/partickles_on_map.h"
#include "progress/pawn.h"
#include "progress/saved_progress.h"

VM_REGISTER_COMPONENT(LoadLevelPanel, vm::Component)

namespace {
void Show(const vm::Ref<vm::GameObject>& object, bool shown) {
    if (vm::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void LoadLevelPanel::Reflect(vm::FieldList<LoadLevelPanel>& f) {
    f.Add("loadingStub", &LoadLevelPanel::loadingStub);
    f.Add("vrendlePanel", &LoadLevelPanel::vrendlePanel);
    f.Add("vrendleCloseButton", &LoadLevelPanel::vrendleCloseButton);
    f.Add("vrendleDownloadButton", &LoadLevelPanel::vrendleDownloadButton);
    f.Add("levelToLoad", &LoadLevelPanel::levelToLoad);
}

void LoadLevelPanel::Awake() {
    Instance.Claim(*this);
    // Only the map scene fills `button` here. If it stays empty, Show does nothing with it.
    if (vm::Scenes::GetActiveSceneName() == "MapScene" && transform().childCount() > 0) {
        button = &transform().GetChild(0)->gameObject();
        Show(button, true);
        const int current = SavedProgress::GetInt(PrefKeys::CurrentLevel);
        // A stored level of 0 means that none was chosen yet, so level 1 is loaded.
        levelToLoad = current == 0 ? 1 : current;
    }
    Show(loadingStub, false);
}

void LoadLevelPanel::OnDestroy() {
    Instance.Release(*this);
}

void LoadLevelPanel::SetActive(bool isActive) {
    Show(button, isActive);
}

void LoadLevelPanel::LoadLevel() {
    if (loading_) return;
    // Set before the delay begins, so a second press during the effect cannot start another load.
    loading_ = true;
    PanelSound::Play();
    Pawn* pawn = vm::FindObjectOfType<Pawn>();
    if (pawn && ParticklesOnMap::Instance && ParticklesOnMap::Instance->levelStartedPrefab) {
        vm::GameObject* burst =
            vm::Instantiate(ParticklesOnMap::Instance->levelStartedPrefab, &pawn->transform());
        // The effect is a child of the pawn, so a local position of zero puts it right on the
        // pawn.
        burst->transform().SetLocalPosition({0, 0, 0});
        burst->transform().SetLocalScale(vm::Vec3(kStartEffectScale));
    }
    SavedProgress::SetInt(PrefKeys::CurrentLevel, levelToLoad);
    StartSequence(LoadLevelAfterEffect(levelToLoad));
}

// The level is passed by value, so a change of levelToLoad during the delay does not alter this
// load. Level 3, for example, opens the scene "Level3".
vm::Sequence LoadLevelPanel::LoadLevelAfterEffect(int level) {
    co_await vm::Seconds(kLevelStartDelay);
    async = vm::Scenes::LoadSceneAsync(vm::Concat("Level", level));
    CheckCounterAndContinue();
}

void LoadLevelPanel::LoadUpgradeScene() {
    StartLoad("UpgradeScene");
}

void LoadLevelPanel::LoadMapScene() {
    StartLoad("MapScene");
}

void LoadLevelPanel::StartLoad(const std::string& scene) {
    if (loading_) return;
    loading_ = true;
    PanelSound::Play();
    async = vm::Scenes::LoadSceneAsync(scene);
    CheckCounterAndContinue();
}

void LoadLevelPanel::CheckCounterAndContinue() {
    Show(loadingStub, true);
    if (async) StartSequence(UncoverIfBroken());
    // Activation is held back before the gate is asked; otherwise a quick load could replace the
    // scene while the promotion is up.
    if (async) async->allowSceneActivation = false;
    if (LoadingGate::CountAndHold()) {
        Show(vrendlePanel, true);
        Show(vrendleCloseButton, true);
        Show(vrendleDownloadButton, true);
    } else {
        ContinueLoading();
    }
}

vm::Sequence LoadLevelPanel::UncoverIfBroken() {
    // The load is read through the panel, which outlives this sequence: the frame holds no
    // share of it.
    co_await vm::WaitUntil([this] { return !async || async->isDone; });
    // A load that succeeded or is gone needs no repair. Only a failed one goes on to take the
    // cover away.
    if (!async || !async->failed) co_return;
    // A scene that cannot be built must not leave the player under the cover for good.
    vm::Log::Warning(vm::Concat("the scene \"", async->sceneName, "\" cannot be opened; the ",
                                vm::Scenes::GetActiveSceneName(), " stays"));
    // This also hides the promotion, which may be open if the gate held the failed load.
    ContinueLoading();
    Show(loadingStub, false);
    // The player remains in this scene, so the buttons must be able to start a load again.
    loading_ = false;
}

void LoadLevelPanel::ContinueLoading() {
    if (async) async->allowSceneActivation = true;
    Show(vrendleCloseButton, false);
    Show(vrendleDownloadButton, false);
    Show(vrendlePanel, false);
}
