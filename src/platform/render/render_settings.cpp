/*
 * Builds a scene's look in layers: the defaults, then the theme the scene names, then the scene's
 * own "render" values. FromScene runs both JSON layers through Apply, which refuses unknown keys
 * and reads known ones through FieldCodec. Apply's errors start with the key and a colon, and
 * FromScene cuts them there to log the place and the reason separately.
 */
#include "platform/render/render_settings.h"

#include "platform/core/engine.h"
#include "platform/core/field_codec.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/resources/resources.h"

namespace vm {
namespace {

template <class T>
bool ReadKey(const nlohmann::json& j, const char* key, T& out, std::string* error) {
    if (!j.contains(key)) return true;
    FieldContext ctx;
    try {
        // The codec reports a misfit by throwing FieldError; catching it here turns it into a
        // false that ends the chain in Apply.
        FieldCodec<T>::Read(out, j[key], ctx);
        return true;
    } catch (const FieldError& e) {
        if (error) *error = Concat("/", key, ": expected ", e.what());
        return false;
    }
}

}  // namespace

bool RenderSettings::Apply(const nlohmann::json& j, std::string* error) {
    if (!j.is_object()) {
        // The leading colon stands for an empty place, so the split in FromScene still works and
        // the log names "/settings/render" itself.
        if (error) *error = ": expected an object of render settings";
        return false;
    }
    static constexpr const char* kKeys[] = {
        "ambientSky", "ambientGround", "fogColor",       "fogStart",         "fogEnd",
        "fog",        "skyColor",      "shadowDistance", "shadowResolution", "pitTop",
        "pitDepth",   "pitDarkness",   "pitColor"};
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* k : kKeys) known = known || key == k;
        if (!known) {
            if (error) *error = Concat("/", key, ": not a render setting");
            return false;
        }
    }
    // The values go straight into the members in this order. When one fails, those before it have
    // already changed and those after it are not read.
    return ReadKey(j, "ambientSky", ambientSky, error) &&
           ReadKey(j, "ambientGround", ambientGround, error) &&
           ReadKey(j, "fogColor", fogColor, error) && ReadKey(j, "fogStart", fogStart, error) &&
           ReadKey(j, "fogEnd", fogEnd, error) && ReadKey(j, "fog", fog, error) &&
           ReadKey(j, "skyColor", skyColor, error) &&
           ReadKey(j, "shadowDistance", shadowDistance, error) &&
           ReadKey(j, "shadowResolution", shadowResolution, error) &&
           ReadKey(j, "pitTop", pitTop, error) && ReadKey(j, "pitDepth", pitDepth, error) &&
           ReadKey(j, "pitDarkness", pitDarkness, error) && ReadKey(j, "pitColor", pitColor, error);
}

RenderSettings RenderSettings::FromScene(const nlohmann::json& settings,
                                         std::string_view sceneName) {
    RenderSettings out;
    const std::string sceneFile = Concat("Scenes/", sceneName, ".json");
    if (!settings.is_object()) return out;
    std::string error;
    if (settings.contains("theme")) {
        if (!settings["theme"].is_string()) {
            Log::Content(sceneFile, "/settings/theme",
                         "expected the name of a theme in Materials/Themes");
        } else {
            const std::string path = "Materials/Themes/" + settings["theme"].get<std::string>();
            auto theme = Engine::Current().resources().LoadJson(path, &error);
            if (!theme) {
                Log::Content(sceneFile, "/settings/theme",
                             Concat("expected an existing theme: ", error));
            } else if (!out.Apply(*theme, &error)) {
                // A misfit in the theme is logged against the theme's own file, not the scene's.
                // Values read before the bad key stay in out.
                Log::Content(path + ".json", error.substr(0, error.find(':')),
                             error.substr(error.find(':') + 2));
            }
        }
    }
    if (settings.contains("render")) {
        // The overrides go into a copy, so one bad key drops them all and leaves the themed look
        // whole.
        RenderSettings patched = out;
        if (patched.Apply(settings["render"], &error)) {
            out = patched;
        } else {
            // "/fogEnd: expected…" is logged at "/settings/render/fogEnd".
            Log::Content(sceneFile, "/settings/render" + error.substr(0, error.find(':')),
                         error.substr(error.find(':') + 2));
        }
    }
    return out;
}

}  // namespace vm
