#pragma once
// A picture of a whole level from straight above, for judging a layout at a
// glance: the ground and what stands on it as the game draws them, with a mark
// over each hero, exit point, gear, checkpoint, enemy and mechanism, and the route
// of a walkthrough when one is given.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace vm {
class Engine;
}

namespace vm::app {

struct Walkthrough;

/// One mark of the picture: what it stands for and where it lands.
struct OverviewMark {
    std::string kind;  // "NoraMark", "GearMark", "EnemyMark" …: the template it is drawn from
    Vec3 world{0};     // the object's place
    Vec2 pixel{0};     // where the picture shows it: x from the left, y from the top
};

struct OverviewPicture {
    int width = 0, height = 0;
    /// The ground plan the picture covers: x to the right, z up the picture.
    Vec2 minCorner{0}, maxCorner{0};
    std::vector<OverviewMark> marks;
    /// The corners of the drawn route, in order.
    std::vector<Vec3> route;
};

/// Draws the level loaded on `engine` from above into `png`. The level is left
/// with its marks, its own cameras off and its screens hidden. `route` may be null.
/// False with `error` when the level has nothing to frame or the picture cannot be
/// drawn or written.
bool WriteOverview(Engine& engine, const std::filesystem::path& png, const Walkthrough* route,
                   OverviewPicture& picture, std::string* error);

}  // namespace vm::app
