#pragma once
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/sequence.h"
#include "platform/core/singleton.h"

namespace vm {
class GameObject;
struct AsyncOperation;
}  // namespace vm

/// The cover of every scene change outside the levels: the map's load button, the
/// upgrade screen and back. Each load passes the loading gate, which now and then
/// holds it behind the promotion panel.
class LoadLevelPanel : public vm::Component {
  public:
    static constexpr vm::Singleton<LoadLevelPanel> Instance{};
    /// The start effect plays this long on the pawn before the level loads.
    static constexpr float kLevelStartDelay = 1.2f;
    static constexpr float kStartEffectScale = 6;

    vm::Ref<vm::GameObject> loadingStub;
    vm::Ref<vm::GameObject> vrendlePanel;
    vm::Ref<vm::GameObject> vrendleCloseButton;
    vm::Ref<vm::GameObject> vrendleDownloadButton;
    /// On the map: the load button, the panel's first child.
    vm::Ref<vm::GameObject> button;
    int levelToLoad = 1;
    std::shared_ptr<vm::AsyncOperation> async;

    /// Shows or hides the load button.
    void SetActive(bool isActive);
    void SetLoadingLevel(int level) { levelToLoad = level; }
    void LoadLevel();
    void LoadUpgradeScene();
    void LoadMapScene();
    /// Covers the screen and lets the load through, or holds it behind the promotion.
    void CheckCounterAndContinue();
    /// Lets a held load replace the scene.
    void ContinueLoading();

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(vm::FieldList<LoadLevelPanel>& f);

  private:
    void StartLoad(const std::string& scene);
    vm::Sequence LoadLevelAfterEffect(int level);
    vm::Sequence UncoverIfBroken();
    bool loading_ = false;
};
