#include "app/state_report.h"

#include "core/game_manager.h"
#include "core/option_panel_controller.h"
#include "heroes/active_hero.h"
#include "heroes/hero.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_manager.h"
#include "ui/cameras_manager.h"
#include "ui/help_manager.h"

namespace vm::app {
namespace {

nlohmann::json HeroesJson() {
    nlohmann::json heroes = nlohmann::json::array();
    for (Hero* hero : FindObjectsOfType<Hero>()) {
        const Vec3 p = hero->transform().position();
        heroes.push_back({{"name", EnumName(hero->GetHeroName())},
                          {"id", hero->gameObject().creationOrder()},
                          {"position", {{"x", p.x}, {"y", p.y}, {"z", p.z}}},
                          {"health", hero->health},
                          {"fatigue", hero->fatigue},
                          {"isDying", hero->IsDying()}});
    }
    return heroes;
}

// The windows over the level that are on screen, by what they show.
nlohmann::json OpenPanelsJson() {
    nlohmann::json open = nlohmann::json::array();
    if (const OptionPanelController* panel = OptionPanelController::Instance) {
        const std::pair<const char*, const Ref<GameObject>*> parts[] = {
            {"pause", &panel->pauseRepresentation},
            {"win", &panel->winRepresentation},
            {"victory", &panel->victoryRepresentation},
            {"lose", &panel->loseRepresentation},
            {"checkpoint", &panel->checkpointRepresentation},
            {"loading", &panel->stubPanel},
            {"promotion", &panel->vrendlePanel}};
        for (const auto& [name, object] : parts) {
            if (OptionPanelController::IsShown(*object)) open.push_back(name);
        }
    }
    if (const CamerasManager* cameras = CamerasManager::Instance) {
        const GameObject* minimap = cameras->miniMapCamera.Get();
        if (minimap && minimap->activeInHierarchy()) open.push_back("minimap");
    }
    if (HelpManager::Instance && HelpManager::Instance->IsOpen()) open.push_back("help");
    return open;
}

}  // namespace

nlohmann::json ReportState(Engine& engine) {
    const TimeState& t = engine.time();
    const GameManager* level = GameManager::Instance;
    return {
        {"scene", engine.scenes().activeSceneName()},
        {"gameState", level ? nlohmann::json(EnumName(level->state)) : nlohmann::json(nullptr)},
        {"timeScale", t.timeScale},
        {"levelClock", level ? nlohmann::json(level->GetTotallTime()) : nlohmann::json(nullptr)},
        {"activeHero", ActiveHero::Instance
                           ? nlohmann::json(EnumName(ActiveHero::Instance->GetActiveHeroName()))
                           : nlohmann::json(nullptr)},
        {"heroes", HeroesJson()},
        {"openPanels", OpenPanelsJson()},
        {"time", t.time},
        {"frame", t.frameCount},
    };
}

std::optional<std::string> LevelOutcome(Engine&) {
    const GameManager* level = GameManager::Instance;
    if (!level) return std::nullopt;
    if (level->state == GameState::Win) return "win";
    if (level->state == GameState::Lose) return "lose";
    return std::nullopt;
}

}  // namespace vm::app
