#pragma once

namespace vm {
class Engine;
}

namespace vm::app {

/// With --debug-physics the renderer draws every collider and the walkable
/// cells of the navigation grid; this hands it the two modules' views.
void InstallDebugViews(Engine& engine);

}  // namespace vm::app
