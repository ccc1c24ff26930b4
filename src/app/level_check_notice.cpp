#include "app/level_check_notice.h"

#include "core/game_manager.h"
#include "heroes/hero.h"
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
    listener_ = engine.scenes().sceneLoaded.AddListener(
        [this](const std::string& scene) { OnSceneLoaded(scene); });
}

LevelFaultNotice::~LevelFaultNotice() {
    engine_.scenes().sceneLoaded.RemoveListener(listener_);
}

// The level builder names its data file in every fault it meets while building. A
// level's data does not change while the game runs, so a fault the journal still
// holds from an earlier visit of the same level is this visit's fault too.
void LevelFaultNotice::OnSceneLoaded(const std::string& scene) {
    const auto& logs = engine_.journal().logs;
    const std::string mark = Concat("warning: LevelsDataJSON/", scene, "Data.json: ");
    fault_.clear();
    for (const std::string& line : logs) {
        if (!StartsWith(line, mark)) continue;
        fault_ = line.substr(std::string("warning: ").size());
        break;
    }
    // Data that builds can still hold nobody to play with.
    if (fault_.empty() && GameManager::Instance && FindObjectsOfType<Hero>().empty())
        fault_ = Concat("LevelsDataJSON/", scene, "Data.json: the level has no heroes");
    if (!fault_.empty()) ShowNotice(engine_, fault_);
}

}  // namespace vm::app
