#pragma once
#include <functional>

#include "app/app_options.h"

namespace vm {
class Engine;
}

namespace vm::app {

/// What a caller of the window loop may add to it.
struct WindowHooks {
    /// Runs once the first scene has opened, before its first frame; false ends the
    /// run with exit code 2 (a recording that cannot be written, for instance).
    std::function<bool()> sceneReady;
    /// Runs after every frame; false ends the run (tests and tools).
    std::function<bool()> afterFrame;
};

/// Opens the game window, shows the loading cue at once, opens `options.scene` and
/// runs frames until the player quits. A player who wins or loses stays in the
/// window with the level's panel; only a run given `--expect` or `--max-seconds`
/// stops on the outcome. Feeds SDL input into the engine's input model. Returns the
/// exit code: 2 when the window or the scene cannot be opened.
int RunWindow(Engine& engine, const AppOptions& options, const WindowHooks& hooks = {});

}  // namespace vm::app
