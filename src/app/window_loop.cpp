#include "app/window_loop.h"

#include <cstdio>

namespace vm::app {

// Replaced by the windowed face of the renderer module.
int RunWindow(Engine&, const AppOptions&, const std::function<bool()>&) {
    std::fprintf(stderr, "vassenmoor: this build has no window yet; use --headless\n");
    return 2;
}

}  // namespace vm::app
