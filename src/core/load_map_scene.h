#pragma once
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
struct AsyncOperation;
}  // namespace vm

/// The title's play button: on to the level map, behind the loading cover.
class LoadMapScene : public vm::Component {
  public:
    vm::Ref<vm::GameObject> loadingPanel;
    std::shared_ptr<vm::AsyncOperation> async;

    void LoadMap();

    void Awake() override;
    /// Enter or Space press play, as a desktop player expects of a title screen.
    void Update() override;

    static void Reflect(vm::FieldList<LoadMapScene>& f) {
        f.Add("loadingPanel", &LoadMapScene::loadingPanel);
    }
};
