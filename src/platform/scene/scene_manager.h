#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/event.h"
#include "platform/scene/template_library.h"

namespace vm {

class Engine;

/// A scene file parsed: its own objects after those of the parts it includes.
struct SceneDef {
    std::string name;
    std::string file;
    nlohmann::json settings = nlohmann::json::object();
    std::vector<ObjectDef> objects;  // the parts' objects first
    size_t partsRead = 0;            // scene files read into it, includes counted each time
    size_t objectCount = 0;          // every object of `objects`, copies of templates included
};

/// A scene load in progress. The switch happens at the end of a frame once the
/// scene is ready and activation is allowed.
struct AsyncOperation {
    std::string sceneName;
    float progress = 0;  // 0.9 while ready and held, 1 when done
    bool allowSceneActivation = true;
    bool isDone = false;
    bool failed = false;
};

class SceneManager {
  public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    /// Loads "Scenes/<name>" at the end of this frame.
    void LoadScene(std::string_view name);
    /// Loads in the background; with allowSceneActivation false it waits at 0.9.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    /// Switches now (tests, automation, start-up). Returns false when the scene is broken.
    bool LoadSceneNow(std::string_view name, std::string* error = nullptr);
    /// Called by the engine at the end of every frame.
    void ApplyPendingLoad();

    const std::string& activeSceneName() const { return active_; }
    /// The merged "settings" object of the active scene and its parts.
    const nlohmann::json& settings() const { return settings_; }
    /// Raised after a scene has built and woken, before its first frame.
    Event<const std::string&> sceneLoaded;

    /// Parses a scene and its parts (cached is not needed: scenes load rarely).
    std::shared_ptr<SceneDef> ParseScene(std::string_view name, std::string* error);

  private:
    bool ParseInto(std::string_view resourcePath, SceneDef& def, std::vector<std::string>& stack,
                   std::string& error);
    void Switch(const SceneDef& def);

    Engine& engine_;
    std::string active_;
    nlohmann::json settings_ = nlohmann::json::object();
    std::shared_ptr<AsyncOperation> pending_;
    std::shared_ptr<SceneDef> pendingDef_;
};

/// Game code's view of scene loading.
class Scenes {
  public:
    static void LoadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static const std::string& GetActiveSceneName();
};

}  // namespace vm
