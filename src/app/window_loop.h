#pragma once
#include <functional>

#include "app/app_options.h"

namespace vm {
class Engine;
}

namespace vm::app {

/// Opens the game window and runs frames until the player quits or `afterFrame`
/// returns false. Feeds SDL input into the engine's input model. Returns the exit code.
int RunWindow(Engine& engine, const AppOptions& options, const std::function<bool()>& afterFrame);

}  // namespace vm::app
