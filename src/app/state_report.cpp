/*
 * Builds a JSON snapshot of the running game from live objects and singletons at the moment of the
 * call, and keeps nothing between calls. ReportState gathers the sections that the helpers build;
 * a missing level or active hero gives a null value rather than a missing key. LevelOutcome reads
 * the same GameManager and reduces its state to a word that run loops can poll.
 */
#include "app/state_report.h"

#include "core/game_manager.h"
#include "core/option_panel_controller.h"
#include "enemies/common_ai.h"
#include "enemies/enemy.h"
#include "heroes/active_hero.h"
#include "heroes/hero.h"
#include "mechanisms/i_mechanism_state.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/scene/scene_manager.h"
#include "ui/cameras_manager.h"
#include "ui/help_manager.h"

namespace vm::app {
namespace {

nlohmann::json HeroesJson() {
    nlohmann::json heroes = nlohmann::json::array();
    for (Hero* hero : FindObjectsOfType<Hero>()) {
        const Vec3 p = hero->transform().position();
        // The id is the object's creation order, the same number an enemy's target carries, so a
        // reader can match the two even if names repeat.
        heroes.push_back({{"name", EnumName(hero->GetHeroName())},
                          {"id", hero->gameObject().creationOrder()},
                          {"position", {{"x", p.x}, {"y", p.y}, {"z", p.z}}},
                          {"health", hero->health},
                          {"fatigue", hero->fatigue},
                          {"isDying", hero->IsDying()}});
    }
    return heroes;
}

// Whom an enemy attends to: the hero by name, or null before it has chosen one
// (or once that hero has left the level).
nlohmann::json EnemyTargetJson(const Enemy& enemy) {
    // Both links can be empty: an enemy without an AI and an AI without a target give the same
    // null.
    const CommonAI* ai = enemy.commonAI.Get();
    const GameObject* target = ai ? ai->targetedHero.Get() : nullptr;
    if (!target) return nullptr;
    const Hero* hero = target->GetComponent<Hero>();
    // The outer braces become a JSON object because each inner pair starts with a string. A target
    // without a Hero component is listed under its object name instead.
    return {{"id", target->creationOrder()},
            {"name", hero ? nlohmann::json(EnumName(hero->GetHeroName()))
                          : nlohmann::json(target->name())}};
}

nlohmann::json EnemiesJson() {
    nlohmann::json enemies = nlohmann::json::array();
    for (Enemy* enemy : FindObjectsOfType<Enemy>()) {
        const Vec3 p = enemy->transform().position();
        const ComponentType* kind = enemy->type();
        // The state name is asked for only once the index is 0 or more; with no animator, or a
        // negative index, "state" is null.
        const Animator* controller = enemy->animator.Get();
        enemies.push_back(
            {{"id", enemy->gameObject().creationOrder()},
             {"kind", kind ? kind->name : std::string("Enemy")},
             {"health", enemy->GetHealth()},
             {"position", {{"x", p.x}, {"y", p.y}, {"z", p.z}}},
             {"target", EnemyTargetJson(*enemy)},
             {"state", controller && controller->currentStateIndex() >= 0
                           ? nlohmann::json(std::string(controller->currentStateName()))
                           : nlohmann::json(nullptr)},
             {"isDead", enemy->IsDead()}});
    }
    return enemies;
}

// Every mechanism of the level: its object's id, its kind and where it stands.
nlohmann::json MechanismsJson() {
    nlohmann::json mechanisms = nlohmann::json::array();
    for (IMechanismState* m : FindObjectsOfType<IMechanismState>(true)) {
        // The interface pointer is cast across to the Component side of the same object, which
        // supplies the id, name and type. The cast gives null for an implementer that is no
        // Component, and the loop then skips it.
        const auto* component = dynamic_cast<const Component*>(m);
        const ComponentType* type = component ? component->type() : nullptr;
        if (!component || !type) continue;
        mechanisms.push_back({{"id", component->gameObject().creationOrder()},
                              {"name", component->gameObject().name()},
                              {"kind", type->name},
                              {"state", m->MechanismState()}});
    }
    return mechanisms;
}

// The windows over the level that are on screen, by what they show.
nlohmann::json OpenPanelsJson() {
    nlohmann::json open = nlohmann::json::array();
    if (const OptionPanelController* panel = OptionPanelController::Instance) {
        // The table points at the panel's references instead of copying them. Its order is the
        // order of the names in the result, and several can be listed at once.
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
        // The minimap counts as open while its camera's object is active in the hierarchy.
        if (minimap && minimap->activeInHierarchy()) open.push_back("minimap");
    }
    if (HelpManager::Instance && HelpManager::Instance->IsOpen()) open.push_back("help");
    return open;
}

}  // namespace

nlohmann::json ReportState(Engine& engine) {
    const TimeState& t = engine.time();
    // Null when no level is running; each use below checks it. Both arms of those choices are
    // wrapped in json because a string or number and nullptr share no common type.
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
        {"enemies", EnemiesJson()},
        {"openPanels", OpenPanelsJson()},
        {"mechanisms", MechanismsJson()},
        {"time", t.time},
        {"frame", t.frameCount},
    };
}

// Empty while there is no GameManager and in every state other than Win and Lose, so a level
// waiting for a checkpoint load has no outcome yet.
std::optional<std::string> LevelOutcome(Engine&) {
    const GameManager* level = GameManager::Instance;
    if (!level) return std::nullopt;
    // Callers compare these exact words: RunGoal with the expected outcome, the walkthrough with
    // "win" when it awards stars.
    if (level->state == GameState::Win) return "win";
    if (level->state == GameState::Lose) return "lose";
    return std::nullopt;
}

}  // namespace vm::app
