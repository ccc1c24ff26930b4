#pragma once

namespace vm::app {

/// Parses the command line and runs the game headless or in a window.
int Main(int argc, char** argv);

}  // namespace vm::app
