#pragma once
// The level data file: what a level spawns from templates when its scene opens.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"

/// One spawned copy: where it stands and which template it comes from.
struct PlacementRecord {
    vm::Vec3 position{0};
    vm::Vec3 rotation{0};  // Euler degrees
    vm::Vec3 scale{1};
    std::string prefabName;
    /// Changes to the template's fields for this copy (as a placement in a scene
    /// makes them); null for none.
    nlohmann::json override;
};

// The five lists have one layout but stay separate record types, as the file names them.
struct HeroRepresentation : PlacementRecord {};
struct EnemyRepresentation : PlacementRecord {};
struct ItemRepresentation : PlacementRecord {};
struct EnvironmentRepresentation : PlacementRecord {};
struct ExitPointRepresentations : PlacementRecord {};

struct LevelDataRepresentation {
    std::vector<HeroRepresentation> heroesInformation;
    std::vector<EnemyRepresentation> enemiesInformation;
    std::vector<ItemRepresentation> itemsInformation;
    std::vector<EnvironmentRepresentation> environmentsInformation;
    std::vector<ExitPointRepresentations> exitPointsInformation;

    /// Reads a level data file. Absent keys keep their defaults; a value of the
    /// wrong kind fails with `error` naming its place ("/heroesInformation/2/position").
    static bool FromJson(const nlohmann::json& j, LevelDataRepresentation& out, std::string& error);
    nlohmann::ordered_json ToJson() const;
};
