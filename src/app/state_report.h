#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace vm {
class Engine;
}

namespace vm::app {

/// What the automation `state` command reports: the engine's side always, the
/// level's side (game state, clock, heroes, panels) once the game provides it.
nlohmann::json ReportState(Engine& engine);

/// "win" or "lose" once the running level has ended that way.
std::optional<std::string> LevelOutcome(Engine& engine);

}  // namespace vm::app
