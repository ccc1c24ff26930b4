#include "platform/scene/template_library.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/resources/resources.h"

namespace vm {
namespace {

constexpr const char* kObjectKeys[] = {"name", "tag", "layer", "active", "position", "rotation",
                                       "scale", "components", "children", "template"};

std::string Quote(std::string_view s) { return Concat("\"", s, "\""); }

bool ReadVec3(const nlohmann::json& j, const char* key, std::optional<Vec3>& out, std::string& error,
              const std::string& where) {
    if (!j.contains(key)) return true;
    try {
        out = FieldCodec<Vec3>::Parse(j[key]);
        return true;
    } catch (const FieldError& e) {
        error = Concat(where, "/", key, ": expected ", e.what());
        return false;
    }
}

}  // namespace

bool TemplateLibrary::ParseComponent(const nlohmann::json& j, const std::string& file, const std::string& jsonPath,
                                     ComponentDef& out, std::string& error) {
    out.jsonPath = jsonPath;
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        error = Concat(jsonPath, ": expected a component {\"type\": \"Name\", …}");
        return false;
    }
    const std::string typeName = j["type"].get<std::string>();
    if (typeName == "Transform") {
        error = Concat(jsonPath, "/type: every object has its own Transform; set position, rotation and scale on the object");
        return false;
    }
    out.type = ComponentRegistry::Instance().Find(typeName);
    if (!out.type || !out.type->create) {
        error = Concat(jsonPath, "/type: unknown component type ", Quote(typeName));
        return false;
    }
    // Values are checked once here, on a scratch instance, so a copy never fails.
    std::unique_ptr<Component> scratch = out.type->create();
    FieldContext check{file, jsonPath, {}, {}, nullptr, {}};
    std::vector<std::function<void()>> ignored;
    check.deferred = &ignored;
    for (const auto& [key, value] : j.items()) {
        if (key == "type") continue;
        const FieldInfo* field = out.type->FindField(key);
        if (!field) {
            error = Concat(jsonPath, "/", key, ": ", typeName, " has no field ", Quote(key));
            return false;
        }
        try {
            field->write(*scratch, value, check);
        } catch (const FieldError& e) {
            error = Concat(jsonPath, "/", key, ": expected ", e.what(), ", got ", value.dump());
            return false;
        }
        out.fields.emplace_back(field, value);
    }
    return true;
}

bool TemplateLibrary::ParseObject(const nlohmann::json& j, const std::string& file, const std::string& jsonPath,
                                  ObjectDef& out, std::string& error) {
    out.jsonPath = jsonPath;
    if (!j.is_object()) {
        error = Concat(jsonPath, ": expected an object entry");
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) == std::end(kObjectKeys)) {
            error = Concat(jsonPath, "/", key, ": unknown key ", Quote(key));
            return false;
        }
    }
    if (j.contains("template")) {
        if (!j["template"].is_string()) {
            error = Concat(jsonPath, "/template: expected a resource path string");
            return false;
        }
        std::string nestedError;
        out.nested = Load(j["template"].get<std::string>(), &nestedError);
        if (!out.nested) {
            error = Concat(jsonPath, "/template: ", nestedError);
            return false;
        }
        if (j.contains("components") || j.contains("children")) {
            error = Concat(jsonPath, ": a template placement takes no components or children");
            return false;
        }
    }
    if (j.contains("name") && !j["name"].is_string()) {
        error = Concat(jsonPath, "/name: expected a string");
        return false;
    }
    out.name = j.value("name", out.nested ? out.nested->root.name : std::string("GameObject"));
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) return error = Concat(jsonPath, "/tag: expected a string"), false;
        out.tag = j["tag"].get<std::string>();
    }
    if (j.contains("layer")) {
        if (!j["layer"].is_number_integer() || j["layer"].get<int>() < 0 || j["layer"].get<int>() > 31) {
            return error = Concat(jsonPath, "/layer: expected a layer number 0 to 31"), false;
        }
        out.layer = j["layer"].get<int>();
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) return error = Concat(jsonPath, "/active: expected true or false"), false;
        out.active = j["active"].get<bool>();
    }
    if (!ReadVec3(j, "position", out.position, error, jsonPath) || !ReadVec3(j, "rotation", out.rotation, error, jsonPath) ||
        !ReadVec3(j, "scale", out.scale, error, jsonPath)) {
        return false;
    }
    if (j.contains("components")) {
        if (!j["components"].is_array()) return error = Concat(jsonPath, "/components: expected a list"), false;
        for (size_t i = 0; i < j["components"].size(); ++i) {
            ComponentDef c;
            if (!ParseComponent(j["components"][i], file, Concat(jsonPath, "/components/", i), c, error)) return false;
            out.components.push_back(std::move(c));
        }
    }
    if (j.contains("children")) {
        if (!j["children"].is_array()) return error = Concat(jsonPath, "/children: expected a list"), false;
        for (size_t i = 0; i < j["children"].size(); ++i) {
            ObjectDef child;
            if (!ParseObject(j["children"][i], file, Concat(jsonPath, "/children/", i), child, error)) return false;
            out.children.push_back(std::move(child));
        }
    }
    return true;
}

std::shared_ptr<const TemplateDef> TemplateLibrary::Load(std::string_view resourcePath, std::string* error) {
    std::string key(resourcePath);
    if (EndsWith(key, ".json")) key.resize(key.size() - 5);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto fail = [&](const std::string& message) -> std::shared_ptr<const TemplateDef> {
        if (error) *error = message;
        return nullptr;
    };
    if (std::find(loading_.begin(), loading_.end(), key) != loading_.end()) {
        return fail(Concat("template ", Quote(key), " contains itself"));
    }
    std::string readError;
    auto json = engine_.resources().LoadJson(key, &readError);
    if (!json) {
        // Logged here as the reason would otherwise be lost behind "cannot spawn".
        const std::string message = Concat("template ", Quote(key), ": ", readError);
        Log::Warning(message);
        return fail(message);
    }
    auto def = std::make_shared<TemplateDef>();
    def->path = key;
    def->file = engine_.resources().Locate(key).file.string();
    loading_.push_back(key);
    std::string parseError;
    const bool ok = ParseObject(*json, def->file, "", def->root, parseError);
    loading_.pop_back();
    if (!ok) {
        Log::Content(def->file, "", parseError);
        return fail(Concat(def->file, ": ", parseError));
    }
    cache_[key] = def;
    return def;
}

void TemplateLibrary::Configure(GameObject& object, const ObjectDef& def, const std::string& file,
                                GameObject* refRoot, std::vector<std::function<void()>>& deferred) {
    if (def.tag) object.SetTag(*def.tag);
    if (def.layer) object.SetLayer(*def.layer);
    Transform& t = object.transform();
    if (def.position) t.SetLocalPosition(*def.position);
    if (def.rotation) t.SetLocalRotation(EulerToQuat(*def.rotation));
    if (def.scale) t.SetLocalScale(*def.scale);
    if (def.active) object.SetActive(*def.active);
    Engine* engine = &engine_;
    Ref<GameObject> root(refRoot);
    FieldContext ctx;
    ctx.file = file;
    ctx.deferred = &deferred;
    ctx.findObject = [root, engine](std::string_view path) -> GameObject* {
        if (GameObject* r = root.Get()) {
            Transform* found = r->transform().Find(path);
            return found ? &found->gameObject() : nullptr;
        }
        return engine->FindObjectByPath(path);
    };
    ctx.findById = [engine](int64_t id) { return engine->FindObjectById(id); };
    ctx.reportError = [](const std::string& message) { Log::Warning(message); };
    for (const ComponentDef& c : def.components) {
        Component* component = object.AddComponent(*c.type);
        for (const auto& [field, value] : c.fields) {
            ctx.jsonPath = Concat(c.jsonPath, "/", field->name);
            field->write(*component, value, ctx);  // checked when the definition loaded
        }
    }
}

GameObject* TemplateLibrary::Build(const ObjectDef& def, Transform* parent, const std::string& file,
                                   GameObject* refRoot, bool scenePaths,
                                   std::vector<std::function<void()>>& deferred) {
    if (def.nested) {
        // A placed template: its own references resolve inside its own copy.
        GameObject* copy = Build(def.nested->root, parent, def.nested->file, nullptr, false, deferred);
        copy->SetName(def.name);
        Transform& t = copy->transform();
        if (def.position) t.SetLocalPosition(*def.position);
        if (def.rotation) t.SetLocalRotation(EulerToQuat(*def.rotation));
        if (def.scale) t.SetLocalScale(*def.scale);
        if (def.tag) copy->SetTag(*def.tag);
        if (def.layer) copy->SetLayer(*def.layer);
        if (def.active) copy->SetActive(*def.active);
        return copy;
    }
    GameObject* object = engine_.CreateGameObject(def.name, parent);
    // Template objects name each other from the template's root; scene objects by scene path.
    GameObject* root = scenePaths ? nullptr : (refRoot ? refRoot : object);
    Configure(*object, def, file, root, deferred);
    for (const ObjectDef& child : def.children) {
        Build(child, &object->transform(), file, root, scenePaths, deferred);
    }
    return object;
}

GameObject* TemplateLibrary::Instantiate(const TemplateDef& def, std::optional<Vec3> position,
                                         std::optional<Quat> rotation, Transform* parent) {
    engine_.BeginBuild();
    std::vector<std::function<void()>> deferred;
    GameObject* root = Build(def.root, parent, def.file, nullptr, false, deferred);
    if (position) root->transform().SetPosition(*position);
    if (rotation) root->transform().SetRotation(*rotation);
    for (auto& resolve : deferred) resolve();
    engine_.EndBuild();
    return root;
}

GameObject* TemplateLibrary::BuildSceneObject(const ObjectDef& def, const std::string& file,
                                              std::vector<std::function<void()>>& deferred) {
    return Build(def, nullptr, file, nullptr, true, deferred);
}

// ---------------------------------------------------------------- template fields and facades

std::shared_ptr<const TemplateDef> Prefab::Get() const {
    if (path.empty()) return nullptr;
    return Engine::Current().templates().Load(path);
}

void FieldCodec<Prefab>::Read(Prefab& p, const nlohmann::json& j, FieldContext&) {
    if (j.is_null()) {
        p.path.clear();
        return;
    }
    const nlohmann::json* path = j.is_string() ? &j : (j.is_object() && j.contains("template") ? &j["template"] : nullptr);
    if (!path || !path->is_string()) throw FieldError(Expected());
    if (Engine* engine = Engine::TryCurrent(); engine && !engine->resources().Exists(path->get<std::string>())) {
        throw FieldError(Concat("an existing template (\"", path->get<std::string>(), "\" is not in the asset root)"));
    }
    p.path = path->get<std::string>();
}

GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent) {
    auto def = prefab.Get();
    if (!def) {
        Log::Error(Concat("cannot spawn template \"", prefab.path, "\""));
        return nullptr;
    }
    return Engine::Current().templates().Instantiate(*def, position, rotation, parent);
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    auto def = prefab.Get();
    if (!def) {
        Log::Error(Concat("cannot spawn template \"", prefab.path, "\""));
        return nullptr;
    }
    return Engine::Current().templates().Instantiate(*def, std::nullopt, std::nullopt, parent);
}

GameObject* Instantiate(std::string_view templatePath, Vec3 position, Quat rotation, Transform* parent) {
    return Instantiate(Prefab{std::string(templatePath)}, position, rotation, parent);
}

}  // namespace vm
