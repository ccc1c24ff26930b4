#pragma once
// Object templates: JSON files parsed once into immutable definitions, copied by
// Instantiate. The text format is documented in docs/templates.md.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"
#include "platform/core/math.h"

namespace vm {

class Engine;
class GameObject;
class Transform;
struct ComponentType;
struct FieldInfo;
struct TemplateDef;

struct ComponentDef {
    const ComponentType* type = nullptr;
    std::vector<std::pair<const FieldInfo*, nlohmann::json>> fields;
    std::string jsonPath;
};

struct ObjectDef {
    std::string name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vec3> position, rotation, scale;  // local; rotation in Euler degrees
    std::vector<ComponentDef> components;
    std::vector<ObjectDef> children;
    /// Set when this entry places another template ({"template": …}).
    std::shared_ptr<const TemplateDef> nested;
    std::string jsonPath;
};

struct TemplateDef {
    std::string path;  // resource path
    std::string file;  // for messages
    ObjectDef root;
};

/// Builds objects from definitions and caches template definitions by path.
class TemplateLibrary {
public:
    explicit TemplateLibrary(Engine& engine) : engine_(engine) {}

    /// The definition of a template, parsed and checked once; null with `error` set
    /// (the error is also logged) when the file is missing or has a content error.
    std::shared_ptr<const TemplateDef> Load(std::string_view resourcePath, std::string* error = nullptr);

    /// Parses one object entry. `file` and `jsonPath` name it in messages. Returns
    /// false with `error` set on a content error.
    bool ParseObject(const nlohmann::json& j, const std::string& file, const std::string& jsonPath,
                     ObjectDef& out, std::string& error);

    /// Builds a whole copy, configures every field, resolves references inside it,
    /// then wakes its components. Position and rotation are world values.
    GameObject* Instantiate(const TemplateDef& def, std::optional<Vec3> position = std::nullopt,
                            std::optional<Quat> rotation = std::nullopt, Transform* parent = nullptr);

    /// Builds scene objects: references resolve by scene path. The caller opens
    /// the build batch so that the whole scene wakes together.
    GameObject* BuildSceneObject(const ObjectDef& def, const std::string& file,
                                 std::vector<std::function<void()>>& deferred);

private:
    GameObject* Build(const ObjectDef& def, Transform* parent, const std::string& file, GameObject* refRoot,
                      bool scenePaths, std::vector<std::function<void()>>& deferred);
    void Configure(GameObject& object, const ObjectDef& def, const std::string& file, GameObject* refRoot,
                   std::vector<std::function<void()>>& deferred);
    bool ParseComponent(const nlohmann::json& j, const std::string& file, const std::string& jsonPath,
                        ComponentDef& out, std::string& error);

    Engine& engine_;
    std::unordered_map<std::string, std::shared_ptr<const TemplateDef>> cache_;
    std::vector<std::string> loading_;  // for cycles of nested templates
};

/// A template named by a component field: {"template": "Prefabs/Items/Gear"}.
/// The definition loads on first use.
struct Prefab {
    std::string path;
    std::shared_ptr<const TemplateDef> Get() const;
    explicit operator bool() const { return !path.empty(); }
    bool operator==(const Prefab& other) const { return path == other.path; }
};

template <>
struct FieldCodec<Prefab> {
    static constexpr FieldKind kKind = FieldKind::TemplateRef;
    static std::string Expected() { return "{\"template\": \"resource/path\"} or null"; }
    static nlohmann::json Write(const Prefab& p) {
        return p.path.empty() ? nlohmann::json(nullptr) : nlohmann::json{{"template", p.path}};
    }
    static void Read(Prefab& p, const nlohmann::json& j, FieldContext& ctx);
};

/// Spawns a copy of a template into the current engine's scene.
GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(std::string_view templatePath, Vec3 position, Quat rotation, Transform* parent = nullptr);

}  // namespace vm
