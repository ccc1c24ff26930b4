/*
 * Saves a controller reference as its path alone, and turns a path back into a loaded controller
 * through the running engine's animation system, so reading a path needs an engine while writing
 * does not.
 */
#include "platform/anim/controller_asset.h"

#include "platform/anim/animation_system.h"
#include "platform/core/engine.h"
#include "platform/core/text.h"

namespace vm {

nlohmann::json FieldCodec<ControllerAsset>::Write(const ControllerAsset& c) {
    if (c.path.empty()) return nullptr;
    return c.path;
}

void FieldCodec<ControllerAsset>::Read(ControllerAsset& c, const nlohmann::json& j, FieldContext&) {
    if (j.is_null()) {
        c = {};
        return;
    }
    if (!j.is_string()) throw FieldError(Expected());
    Engine* engine = Engine::TryCurrent();
    AnimationSystem* system = engine ? engine->GetSystem<AnimationSystem>() : nullptr;
    if (!system)
        throw FieldError("a controller path (no engine with an animation system is running)");
    std::string error;
    auto loaded = system->LoadController(j.get<std::string>(), &error);
    if (!loaded) throw FieldError(Concat("a loadable controller (", error, ")"));
    // Both members change only after the load has succeeded, so a failed read leaves the old
    // reference whole.
    c.path = j.get<std::string>();
    c.controller = std::move(loaded);
}

}  // namespace vm
