#pragma once
#include <string>
#include <string_view>

namespace vm {

class Engine;

/// What the page's own scripts may read of the running game (web/pre.js offers it
/// as Module.probe): where objects stand and whether they show, where a UI element
/// sits on the screen and what a label says, so that a script can put real fingers on real
/// controls and see what they did. It reads only; nothing it is asked changes the game.
class PageProbe {
  public:
    explicit PageProbe(Engine& engine) : engine_(engine) {}

    /// One question as JSON text, {"path": "Root/Child"} or {"name": "Child"}; the
    /// answer as JSON text: the frame, the time scale, the screen's size and each
    /// object found, or {"ok": false, "error": ...} for a question it cannot read.
    std::string Answer(std::string_view question) const;

  private:
    Engine& engine_;
};

}  // namespace vm
