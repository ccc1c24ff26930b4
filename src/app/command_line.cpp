/*
 * Turns the argument list into an AppOptions value, or into an error text and no options at all.
 * ParseCommandLine walks the arguments once from left to right, and a local helper takes the value
 * that follows an option. The two number parsers accept a text only when the whole of it is a
 * number. Rules that involve several options are applied after the loop, so they hold in whatever
 * order the options were written. The usage text is kept by hand beside the parser, so a new
 * option has to be added in both places.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/core/text.h"

namespace vm::app {
namespace {

// Succeeds only when the digits fill the whole text: "12px" stops at the p and fails, although
// `out` already holds 12 by then. Empty text, a leading space or plus sign, and a number too large
// for an int fail as well.
bool ParseInt(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// A finite number: "nan" and "inf" read as numbers but make no limit a run can reach.
bool ParseDouble(std::string_view text, double& out) {
    char* end = nullptr;
    // strtod needs a terminating zero, which a string_view does not promise, so it reads from a
    // copy.
    const std::string s(text);
    out = std::strtod(s.c_str(), &end);
    // With nothing to read, strtod leaves `end` at the start, which for an empty text is also its
    // end, so emptiness needs its own test. A number too large, such as 1e999, comes back infinite
    // and is refused by the last test.
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

}  // namespace

std::string UsageText() {
    return R"(usage: vassenmoor [options]

  --scene NAME          start in this scene (default: the game's first scene)
  --headless            no window; frames of a fixed 1/60 s
  --automation          speak the JSON-lines automation protocol on stdin/stdout
  --assets DIR          put DIR in front of the built-in assets (may repeat)
  --data-dir DIR        keep preferences and saves in DIR
  --lang en|ru          the language of the texts (default: the device's)
  --seed N              seed of the random numbers (default 1)
  --size WxH            window or screen size in pixels (default 1280x720)
  --fullscreen          start full screen
  --record FILE         record the input of this run
  --replay FILE         play back recorded input (headless)
  --expect win|lose     exit 0 only when the level ends this way
  --max-seconds S       stop after S seconds of game time, or of real time while a
                        panel stops the game (--expect headless: 600 s unless set)
  --screenshot FILE     render off-screen after --frames N frames and write a PNG
  --frames N            frames to run before the screenshot (default 1)
  --walkthrough FILE    let a bot play a level's walkthrough through the controls (headless)
  --check-level NAME    check a level's data (LevelN, or all) and list what is wrong
  --overview FILE       write a top-down picture of the whole level as a PNG (with
                        --walkthrough, its route drawn on it)
  --debug-physics       draw colliders and the navigation grid
  --export-sounds DIR   write every sound of the game as a WAV file and exit
  --help                this text
)";
}

std::optional<AppOptions> ParseCommandLine(int argc, const char* const* argv, std::string& error) {
    AppOptions o;
    // Index 0 holds the program's name, so the options begin at 1.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Moves the loop's own index on, so the next round starts after the value. The value is
        // taken as it stands, even with a leading dash: `--seed -1` gets as far as the range check
        // below and is refused there.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = Concat(arg, " needs a value");
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--automation") {
            o.automation = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--debug-physics") {
            o.debugPhysics = true;
        } else if (arg == "--scene") {
            if (!value(v)) return std::nullopt;
            o.scene = v;
        } else if (arg == "--assets") {
            if (!value(v)) return std::nullopt;
            // Each --assets adds an entry in the order given, while an option that holds a single
            // value keeps the last one written.
            o.assetOverlays.emplace_back(std::string(v));
        } else if (arg == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.dataDir = std::string(v);
        } else if (arg == "--lang") {
            if (!value(v)) return std::nullopt;
            // The comma sets the error first and then makes nullopt the returned value; the other
            // one-line refusals work the same way.
            if (v != "en" && v != "ru") return error = "--lang takes en or ru", std::nullopt;
            o.language = v;
        } else if (arg == "--seed") {
            int seed = 0;
            if (!value(v)) return std::nullopt;
            // The seed is read as an int, so it runs from 0 to 2147483647. Negative numbers must
            // be turned away before the cast, which would wrap them into large seeds.
            if (!ParseInt(v, seed) || seed < 0)
                return error = "--seed takes a whole number", std::nullopt;
            o.seed = static_cast<uint32_t>(seed);
        } else if (arg == "--size") {
            if (!value(v)) return std::nullopt;
            // Splits at the first x: "1280x720" gives "1280" and "720". A side left empty, as in
            // "1280x", fails in ParseInt. The sizes are written straight into the options, which
            // does no harm on failure because the options are then dropped.
            const size_t x = v.find('x');
            if (x == std::string_view::npos || !ParseInt(v.substr(0, x), o.width) ||
                !ParseInt(v.substr(x + 1), o.height) || o.width < 16 || o.height < 16) {
                return error = "--size takes WIDTHxHEIGHT, for example 1280x720", std::nullopt;
            }
        } else if (arg == "--record") {
            if (!value(v)) return std::nullopt;
            o.recordFile = std::string(v);
        } else if (arg == "--replay") {
            if (!value(v)) return std::nullopt;
            o.replayFile = std::string(v);
        } else if (arg == "--expect") {
            if (!value(v)) return std::nullopt;
            if (v != "win" && v != "lose")
                return error = "--expect takes win or lose", std::nullopt;
            o.expect = v;
        } else if (arg == "--max-seconds") {
            if (!value(v)) return std::nullopt;
            if (!ParseDouble(v, o.maxSeconds) || o.maxSeconds <= 0) {
                return error = "--max-seconds takes a positive number", std::nullopt;
            }
        } else if (arg == "--screenshot") {
            if (!value(v)) return std::nullopt;
            o.screenshotFile = std::string(v);
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, o.frames) || o.frames < 1)
                return error = "--frames takes a whole number of at least 1", std::nullopt;
        } else if (arg == "--walkthrough") {
            if (!value(v)) return std::nullopt;
            o.walkthroughFile = std::string(v);
        } else if (arg == "--check-level") {
            if (!value(v)) return std::nullopt;
            o.checkLevel = v;
        } else if (arg == "--overview") {
            if (!value(v)) return std::nullopt;
            o.overviewFile = std::string(v);
        } else if (arg == "--export-sounds") {
            if (!value(v)) return std::nullopt;
            o.exportSoundsDir = std::string(v);
        } else {
            error = Concat("unknown option ", arg, " (see --help)");
            return std::nullopt;
        }
    }
    // These modes imply --headless. --expect, --record and --automation are not among them and
    // leave the choice to the user.
    if (!o.replayFile.empty() || !o.screenshotFile.empty() || !o.walkthroughFile.empty() ||
        !o.checkLevel.empty() || !o.overviewFile.empty())
        o.headless = true;
    if (!o.recordFile.empty() && !o.replayFile.empty()) {
        error = "--record and --replay cannot be used together";
        return std::nullopt;
    }
    return o;
}

}  // namespace vm::app
