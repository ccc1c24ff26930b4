#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/shared_types.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/singleton.h"
#include "platform/ui/sprite.h"

namespace vm {
class Animator;
class GameObject;
class RectTransform;
class Text;
struct AsyncOperation;
}  // namespace vm
class LoadSceneManager;

/// The level's one window over the game: pause, win, final victory, lose and
/// lose-with-checkpoint. While it is open the game's time stands still. Its ways
/// out of the level go through the loading gate, which now and then holds the
/// load behind the promotion panel.
class OptionPanelController : public vm::Component {
  public:
    static constexpr vm::Singleton<OptionPanelController> Instance{};

    /// The level whose win is the end of the game.
    static constexpr int kLastLevel = 28;
    /// Size of the background behind the final victory text, in UI units.
    static constexpr float kVictoryWidth = 660, kVictoryHeight = 415;

    vm::Ref<vm::GameObject> optionPanel;
    vm::Ref<vm::GameObject> pauseRepresentation;
    vm::Ref<vm::GameObject> winRepresentation;
    vm::Ref<vm::GameObject> victoryRepresentation;
    vm::Ref<vm::RectTransform> backgroundPanel;
    std::vector<vm::Ref<vm::GameObject>> winStars;
    vm::Sprite emptyStar;
    vm::Ref<vm::GameObject> loseRepresentation;
    vm::Ref<vm::GameObject> checkpointRepresentation;
    vm::Ref<vm::GameObject> stubPanel;
    vm::Ref<vm::GameObject> vrendlePanel;
    vm::Ref<vm::GameObject> vrendleDownloadButton;
    vm::Ref<vm::GameObject> vrendleCloseButton;
    vm::Ref<vm::Text> mainText;
    vm::Ref<vm::GameObject> soundButton;
    vm::Ref<vm::Animator> animator;
    vm::Ref<LoadSceneManager> loadSceneManager;
    /// The load started by the loading gate, while it runs.
    std::shared_ptr<vm::AsyncOperation> async;

    /// Stops time and shows the representation of `state`; the level calls it on
    /// every frame of a non-playing state, and repeated calls change nothing.
    void ActivatePanel(GameState state);
    void SwitchToPause();
    /// The continue button: the panel closes when its closing animation ends.
    void CloseAnimaionStart();
    /// Hides the panel and resumes play.
    void ClosePanel();
    void CheckpointButton();
    void RestartButton();
    void MenuButton();
    /// Does nothing in the last level.
    void NextLevelButton();
    /// Starts loading `levelName`; on the 3rd and 9th count of "AdsCounter" the
    /// load waits behind the promotion panel until ContinueLoading.
    void LoadingLevel(const std::string& levelName);
    /// Lets a held load replace the level.
    void ContinueLoading();

    /// Whether a representation is on screen, for the automation's report.
    static bool IsShown(const vm::Ref<vm::GameObject>& object);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(vm::FieldList<OptionPanelController>& f);

  private:
    void ShowWin(int level);
    void ShowVictory();
    void ShowSimple(const vm::Ref<vm::GameObject>& representation, const char* titleKey);
    /// The panel's title: the line of `key` in the text table.
    void SetTitle(const char* key);
    void OnFocusChanged(bool focused);
    static void PlaySound(bool win);
};
