#include "app/state_report.h"

#include "platform/core/engine.h"
#include "platform/scene/scene_manager.h"

namespace vm::app {

nlohmann::json ReportState(Engine& engine) {
    const TimeState& t = engine.time();
    return {
        {"scene", engine.scenes().activeSceneName()},
        {"gameState", nullptr},
        {"timeScale", t.timeScale},
        {"levelClock", nullptr},
        {"activeHero", nullptr},
        {"heroes", nlohmann::json::array()},
        {"openPanels", nlohmann::json::array()},
        {"time", t.time},
        {"frame", t.frameCount},
    };
}

std::optional<std::string> LevelOutcome(Engine&) { return std::nullopt; }

}  // namespace vm::app
