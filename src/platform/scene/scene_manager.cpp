/*
 * Reads scene definitions with their included parts and swaps the running scene for them. Parsing
 * gathers settings and objects into one SceneDef; Switch then removes the old scene and builds the
 * new one. LoadSceneNow does both in one call, while the queued way only notes a request, which
 * ApplyPendingLoad parses and activates when allowed. At most one request waits at a time, held in
 * pending_ with its parsed definition in pendingDef_.
 */
#include "platform/scene/scene_manager.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace vm {
namespace {
// Far above any real scene (a level reads a handful of parts and a few hundred
// objects); a part included again and again along many paths would otherwise
// multiply without end.
constexpr size_t kMaxSceneParts = 256;
constexpr size_t kMaxSceneObjects = 100'000;
}  // namespace

bool SceneManager::ParseInto(std::string_view resourcePath, SceneDef& def,
                             std::vector<std::string>& stack, std::string& error) {
    const std::string path(resourcePath);
    // The stack holds only the chain of parts now being read. A part included twice side by side
    // is accepted and adds its objects twice; one that appears in its own chain is refused.
    if (std::find(stack.begin(), stack.end(), path) != stack.end()) {
        error = Concat("scene part \"", path, "\" includes itself");
        return false;
    }
    // The scene itself counts as a part, so 256 reads pass and the 257th fails. The count is
    // shared by the whole include tree through def.
    if (++def.partsRead > kMaxSceneParts) {
        error = Concat("scene \"", path, "\": more than ", kMaxSceneParts,
                       " scene parts are included in all; is a part included over and over?");
        return false;
    }
    std::string readError;
    auto json = engine_.resources().LoadJson(path, &readError);
    if (!json) {
        error = Concat("scene \"", path, "\": ", readError);
        return false;
    }
    // Looked up again because LoadJson does not give the file's name, which the messages below put
    // in front.
    const std::string file = engine_.resources().Locate(path).file.string();
    const nlohmann::json& j = *json;
    if (!j.is_object()) {
        error = Concat(
            file, ": expected a scene object {\"name\", \"include\", \"settings\", \"objects\"}");
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        if (key != "name" && key != "include" && key != "settings" && key != "objects") {
            return error = Concat(file, ": /", key, ": unknown key \"", key, "\""), false;
        }
    }
    // Must be on the stack before the includes are read, or a cycle would not be noticed. Error
    // returns leave it there, which does no harm because the whole parse is given up.
    stack.push_back(path);
    if (j.contains("include")) {
        if (!j["include"].is_array())
            return error = Concat(file, ": /include: expected a list of scene paths"), false;
        for (const auto& part : j["include"]) {
            if (!part.is_string())
                return error = Concat(file, ": /include: expected a list of scene paths"), false;
            if (!ParseInto(part.get<std::string>(), def, stack, error)) return false;
        }
    }
    stack.pop_back();
    if (j.contains("settings")) {
        if (!j["settings"].is_object())
            return error = Concat(file, ": /settings: expected an object"), false;
        // Runs after the includes, so a scene's own value replaces one of the same key from its
        // parts; among parts, the later one wins.
        for (const auto& [key, value] : j["settings"].items()) def.settings[key] = value;
    }
    if (j.contains("objects")) {
        if (!j["objects"].is_array())
            return error = Concat(file, ": /objects: expected a list"), false;
        // Checks the list's length before parsing any of it, so an oversized list is refused
        // early.
        if (def.objects.size() + j["objects"].size() > kMaxSceneObjects) {
            return error = Concat(file, ": /objects: more than ", kMaxSceneObjects,
                                  " objects in the scene with its parts"),
                   false;
        }
        for (size_t i = 0; i < j["objects"].size(); ++i) {
            ObjectDef object;
            std::string objectError;
            if (!engine_.templates().ParseObject(j["objects"][i], file, Concat("/objects/", i),
                                                 object, objectError)) {
                error = Concat(file, ": ", objectError);
                return false;
            }
            def.objects.push_back(std::move(object));
            // Counts what the template parser reports for the entry, not one per entry: an entry
            // that reports 50 objects adds 50 here but only 1 to def.objects.
            def.objectCount += engine_.templates().objectsInLastParse();
            if (def.objectCount > kMaxSceneObjects) {
                error = Concat(file, ": /objects/", i, ": more than ", kMaxSceneObjects,
                               " objects in the scene with its parts and the copies of templates");
                return false;
            }
        }
    }
    return true;
}

std::shared_ptr<SceneDef> SceneManager::ParseScene(std::string_view name, std::string* error) {
    auto def = std::make_shared<SceneDef>();
    def->name = std::string(name);
    std::vector<std::string> stack;
    std::string parseError;
    // Scene names are taken below "Scenes/", while include entries are passed on as written and
    // need their full resource path.
    if (!ParseInto("Scenes/" + def->name, *def, stack, parseError)) {
        Log::Error(parseError);
        if (error) *error = parseError;
        return nullptr;
    }
    def->file = engine_.resources().Locate("Scenes/" + def->name).file.string();
    return def;
}

void SceneManager::Switch(const SceneDef& def) {
    // Announced before anything is destroyed, so listeners still find the old scene's objects.
    engine_.NotifySceneUnloading();
    for (GameObject* root : engine_.RootObjects()) {
        // Persistent roots are left alone and carry over into the new scene.
        if (!root->persistent()) engine_.DestroyImmediate(root);
    }
    // Name and settings change before the build, so code that reads them while objects are made
    // gets the new scene's values.
    active_ = def.name;
    settings_ = def.settings;
    engine_.BeginBuild();
    engine_.templates().BuildScene(def.objects);
    engine_.EndBuild();
    engine_.journal().Note(engine_.journal().scenes, def.name);
    engine_.NotifySceneLoaded();
    // Comes last, when the objects are built and the engine has been notified.
    sceneLoaded.Invoke(def.name);
}

bool SceneManager::LoadSceneNow(std::string_view name, std::string* error) {
    // Parsed before anything is changed: a bad scene leaves the running one and a waiting request
    // as they were.
    auto def = ParseScene(name, error);
    if (!def) return false;
    pending_.reset();
    pendingDef_.reset();
    Switch(*def);
    return true;
}

void SceneManager::LoadScene(std::string_view name) {
    auto op = LoadSceneAsync(name);
    // Nobody else holds this operation, so activation is allowed here; the switch itself waits for
    // ApplyPendingLoad.
    op->allowSceneActivation = true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    // A newer request replaces one still waiting.
    if (pending_) {
        // Whoever holds the replaced operation sees it finish as failed instead of waiting on it
        // forever.
        pending_->failed = true;
        pending_->isDone = true;
    }
    pending_ = std::make_shared<AsyncOperation>();
    pending_->sceneName = std::string(name);
    // A definition already parsed belongs to the replaced request and must not be activated under
    // the new name.
    pendingDef_.reset();
    return pending_;
}

void SceneManager::ApplyPendingLoad() {
    if (!pending_) return;
    if (!pendingDef_) {
        // Parsed once per request: while activation is held back, later calls find the definition
        // ready and progress stays at 0.9.
        pendingDef_ = ParseScene(pending_->sceneName, nullptr);
        if (!pendingDef_) {
            pending_->failed = true;
            pending_->isDone = true;
            pending_.reset();
            return;
        }
        pending_->progress = 0.9f;
    }
    if (!pending_->allowSceneActivation) return;
    // Both are moved out before the switch, which leaves the members empty. A load requested by a
    // listener during Switch is then a fresh request; it neither marks this operation failed nor
    // gets lost when this one completes.
    std::shared_ptr<AsyncOperation> op = std::move(pending_);
    std::shared_ptr<SceneDef> def = std::move(pendingDef_);
    Switch(*def);
    op->progress = 1;
    op->isDone = true;
}

void Scenes::LoadScene(std::string_view name) {
    Engine::Current().scenes().LoadScene(name);
}
std::shared_ptr<AsyncOperation> Scenes::LoadSceneAsync(std::string_view name) {
    return Engine::Current().scenes().LoadSceneAsync(name);
}
const std::string& Scenes::GetActiveSceneName() {
    return Engine::Current().scenes().activeSceneName();
}

}  // namespace vm
