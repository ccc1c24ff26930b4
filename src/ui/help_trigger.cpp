#include "ui/help_trigger.h"

#include "platform/core/engine.h"
#include "platform/core/engine_system.h"
#include "ui/help_manager.h"

VM_REGISTER_COMPONENT(HelpTrigger, vm::Component)

namespace {

/// Knows when a scene's objects are being torn down for a scene change, so a
/// trigger that goes with its scene does not stop the next scene's time.
class HelpSceneChangeWatch : public vm::EngineSystem {
  public:
    explicit HelpSceneChangeWatch(vm::Engine&) {}
    void OnSceneUnloading() override { unloading_ = true; }
    void OnSceneLoaded() override { unloading_ = false; }
    bool unloading() const { return unloading_; }

  private:
    bool unloading_ = false;
};

}  // namespace

VM_REGISTER_SYSTEM(HelpSceneChangeWatch)

void HelpTrigger::OnDestroy() {
    vm::Engine& engine = vm::Engine::Current();
    const auto* watch = engine.GetSystem<HelpSceneChangeWatch>();
    if (watch && watch->unloading()) return;
    if (HelpManager::Instance) HelpManager::Instance->OpenHelpPanel(type);
}
