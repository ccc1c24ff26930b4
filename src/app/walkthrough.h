#pragma once
// A level's solution as high-level steps, played by a bot through the real
// joystick and buttons. The format is described in docs/walkthroughs.md.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/shared_types.h"
#include "platform/core/math.h"

namespace vm {
class Engine;
}

namespace vm::app {

struct WalkthroughStep {
    enum class Kind {
        Switch,
        WalkTo,
        Steer,
        Jump,
        Hold,
        TapWorld,
        Wait,
        CloseHelp,
        WaitUntil,
        Push,
        Carry
    };
    Kind kind = Kind::Wait;
    HeroName hero = HeroName::AlieonorTheMessenger;  // Switch
    Vec2 target{0};                                  // WalkTo: world x, z; Steer: joystick x, y
    float within = 0.5f;                             // WalkTo
    bool keepMoving = false;                         // WalkTo: leave the joystick held on arrival
    bool second = false;                             // Hold: the second action button
    float seconds = 0;                               // Hold, Wait
    Vec3 point{0};                                   // TapWorld
    std::string object;    // WaitUntil, Push, Carry: the piece, by scene path or name
    nlohmann::json state;  // WaitUntil: the values its state must show
    float reach = 1.5f;    // Push: from the block's centre to the pushing hero's
    std::string text;      // the step as written, for messages
};

/// What a walkthrough promises beyond the win: at least so many stars and gears,
/// at most so many deaths. A promise names no deaths means none.
struct WalkthroughExpect {
    std::optional<int> stars;  // 1 to 3
    std::optional<int> gears;  // 0 to 3, of the level's placed gears
    int deaths = 0;
};

struct Walkthrough {
    std::string scene;
    std::vector<WalkthroughStep> steps;
    std::optional<WalkthroughExpect> expect;
};

/// The name the game's texts and walkthroughs give a hero: "Nora", "Piere", "Lamlin".
const char* HeroWord(HeroName hero);

/// Reads a walkthrough file; on a mistake returns nullopt with the step and the fault.
std::optional<Walkthrough> ReadWalkthrough(const std::filesystem::path& file, std::string& error);
std::optional<Walkthrough> ParseWalkthrough(const nlohmann::json& j, std::string& error);

struct WalkthroughResult {
    std::string outcome;   // "win", "lose" or empty when the run stopped otherwise
    std::string reason;    // why it stopped without a win
    double seconds = 0;    // game time used
    float levelClock = 0;  // the level's own clock at the end, which the stars are rated on
    int stars = 0;         // stars this run earned: 0 without a win
    int gears = 0;         // placed gears (columns 0 to 2) this run collected
    int deaths = 0;        // times a hero began to die
};

/// The stars a win with the level's clock at `clock` earns on `level`.
int StarsForWin(int level, float clock);

/// The result as one line: "win in 73.2 s, 3 stars, 3 of 3 gears, 0 deaths".
std::string DescribeResult(const WalkthroughResult& r);

/// What the run fell short of in the walkthrough's promise ("2 stars, expected 3");
/// empty when it kept it, or when it promised nothing.
std::string UnmetExpectations(const Walkthrough& w, const WalkthroughResult& r);

/// A walkthrough played one frame at a time, for a caller that runs the frames
/// itself (the browser's frame loop).
class WalkthroughRun {
  public:
    WalkthroughRun(Engine& engine, const Walkthrough& walkthrough, double maxSeconds);
    ~WalkthroughRun();
    /// Lets the bot act before the next frame; false once the run is over.
    bool BeforeFrame();
    /// Lifts the bot's fingers and tells how the run went.
    WalkthroughResult Finish();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

/// Plays the steps on the engine's loaded scene until the level ends, a step
/// gets stuck, or `maxSeconds` of game time pass. The bot keeps steering toward
/// its target every frame, as a player's thumb would.
WalkthroughResult PlayWalkthrough(Engine& engine, const Walkthrough& walkthrough,
                                  double maxSeconds);

}  // namespace vm::app
