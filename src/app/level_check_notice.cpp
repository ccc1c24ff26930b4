#include "app/level_check_notice.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/core/transform.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"
#include "platform/ui/text.h"

namespace vm::app {
namespace {

constexpr const char* kNotice = "Prefabs/Notices/LevelFaultNotice";

void ShowNotice(Engine& engine, const std::string& fault) {
    std::string error;
    auto def = engine.templates().Load(kNotice, &error);
    GameObject* notice = def ? engine.templates().Instantiate(*def) : nullptr;
    if (!notice) return Log::Warning(Concat("no notice of the level's fault: ", error));
    GameObject* detail =
        engine.FindObjectByPath(Concat(notice->transform().Path(), "/Panel/Detail"));
    if (Text* text = detail ? detail->GetComponent<Text>() : nullptr) text->text = fault;
}

}  // namespace

LevelFaultNotice::LevelFaultNotice(Engine& engine) : engine_(engine) {
    seenLogs_ = engine.journal().logs.size();
    listener_ = engine.scenes().sceneLoaded.AddListener(
        [this](const std::string& scene) { OnSceneLoaded(scene); });
}

LevelFaultNotice::~LevelFaultNotice() {
    engine_.scenes().sceneLoaded.RemoveListener(listener_);
}

// The level builder names its data file in every fault it meets while building.
void LevelFaultNotice::OnSceneLoaded(const std::string& scene) {
    const auto& logs = engine_.journal().logs;
    if (seenLogs_ > logs.size()) seenLogs_ = 0;  // someone read the journal out
    const std::string mark = Concat("warning: LevelsDataJSON/", scene, "Data.json: ");
    fault_.clear();
    for (size_t i = seenLogs_; i < logs.size() && fault_.empty(); ++i) {
        if (StartsWith(logs[i], mark)) fault_ = logs[i].substr(std::string("warning: ").size());
    }
    seenLogs_ = logs.size();
    if (!fault_.empty()) ShowNotice(engine_, fault_);
}

}  // namespace vm::app
