#pragma once
// The level validator: builds a level the way the game does and checks what a
// player would otherwise find out by playing it — a template that is not there, a
// hero without its exit point, a gear column used twice, an object the camera can
// never show, a hero standing in a wall or above a pit, a mark or key with nothing
// to open, an enemy that cannot walk its patrol.

#include <string>
#include <string_view>
#include <vector>

namespace vm {
class Engine;
class Resources;
}  // namespace vm

namespace vm::app {

/// One problem of a level: the data file, the object it concerns, where the file
/// writes it and what is wrong.
struct LevelFinding {
    std::string file;    // "LevelsDataJSON/Level3Data.json"
    std::string object;  // "GreenOrc", "TileDoor/Tile"; empty for the level as a whole
    std::string path;    // "/enemiesInformation/2"; empty when no one place is at fault
    std::string what;

    /// "LevelsDataJSON/Level3Data.json: /enemiesInformation/2 (GreenOrc): …"
    std::string Message() const;
};

/// The heroes a level holds by the game's plan: Nora alone on levels 1 and 2,
/// Nora and Piere on level 3, any of the three from level 4 on (Nora always).
struct LevelParty {
    bool allowsPiere = false;
    bool allowsLamlin = false;
    /// The last level ends with its boss: it has no exit points to reach.
    bool needsExits = true;

    static LevelParty Of(int level);
};

/// The area the level camera's borders let it show, as the heroes' ground plan
/// (x and z): the game's camera stops there.
struct PlayArea {
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;

    static PlayArea Of(int level);
    bool Contains(float x, float z) const {
        return x >= minX && x <= maxX && z >= minZ && z <= maxZ;
    }
};

/// Opens the level scene `scene` ("Level3") on `engine` and checks it. An empty
/// list means the level passed. The engine is left with the level loaded.
std::vector<LevelFinding> CheckLevel(Engine& engine, std::string_view scene);

/// The level scenes whose data the assets hold, in level order ("Level1", "Level2" …).
std::vector<std::string> ListLevels(const Resources& resources);
std::vector<std::string> ListLevels(Engine& engine);

}  // namespace vm::app
