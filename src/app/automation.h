#pragma once
// The automation protocol: one JSON object per line in, one reply per line out.
// The commands are listed in docs/automation.md.

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "app/fingers.h"

namespace vm {
class Engine;
class GameObject;
}  // namespace vm

namespace vm::app {

class Automation {
  public:
    explicit Automation(Engine& engine);

    /// Answers one command object: {"ok": true, …} or {"ok": false, "error": …}.
    nlohmann::json Handle(const nlohmann::json& command);
    /// Answers one line of text (bad JSON gets an error reply, never a crash).
    std::string HandleLine(std::string_view line);
    /// Reads lines until `quit` or the end of input; returns the exit code.
    int Run(std::istream& in, std::ostream& out);
    bool quitRequested() const { return quit_; }

  private:
    using Handler = std::function<nlohmann::json(const nlohmann::json&)>;
    void Register();
    GameObject& Target(const nlohmann::json& command) const;

    nlohmann::json Load(const nlohmann::json& c);
    nlohmann::json Step(const nlohmann::json& c);
    nlohmann::json Find(const nlohmann::json& c);
    nlohmann::json Get(const nlohmann::json& c);
    nlohmann::json Set(const nlohmann::json& c);
    nlohmann::json TransformCmd(const nlohmann::json& c);
    nlohmann::json Spawn(const nlohmann::json& c);
    nlohmann::json DestroyCmd(const nlohmann::json& c);
    nlohmann::json Pointer(const nlohmann::json& c);
    nlohmann::json Key(const nlohmann::json& c);
    nlohmann::json Joystick(const nlohmann::json& c);
    nlohmann::json TapWorld(const nlohmann::json& c);
    nlohmann::json Prefs(const nlohmann::json& c);
    nlohmann::json Files(const nlohmann::json& c);
    nlohmann::json Events(const nlohmann::json& c);

    Engine& engine_;
    Fingers fingers_;
    std::unordered_map<std::string, Handler> handlers_;
    bool quit_ = false;
};

}  // namespace vm::app
