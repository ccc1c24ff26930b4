#pragma once
// Object templates: JSON files parsed once into immutable definitions, copied by
// Instantiate. The text format is documented in docs/templates.md.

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

/// One field of a component definition, decoded when the template was parsed.
struct FieldSetting {
    const FieldInfo* field = nullptr;
    std::shared_ptr<const FieldValue> value;
    /// Whose paths its references use: 0 is the innermost placed template around
    /// the object, 1 the one outside it, and so on. Changes a file makes to a
    /// template it places keep that file's paths.
    int frameUp = 0;
};

struct ComponentDef {
    const ComponentType* type = nullptr;
    std::vector<FieldSetting> fields;
};

/// An object with everything a copy needs: placed templates and variants are
/// expanded into their objects with the changes applied, so a copy only copies.
struct ObjectDef {
    std::string name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vec3> position, rotation, scale;  // local; rotation in Euler degrees
    std::vector<ComponentDef> components;
    std::vector<ObjectDef> children;
    /// How many placed templates have their root here (a template whose root
    /// places another counts twice): references written inside them resolve from
    /// this object.
    int placedFrames = 0;
};

struct TemplateDef {
    std::string path;  // resource path
    std::string file;  // for messages
    ObjectDef root;
    size_t objectCount = 1;  // the root and every object under it, copies included
};

/// Builds objects from definitions and caches template definitions by path.
class TemplateLibrary {
  public:
    /// Far above any real piece (a level holds a few thousand objects): templates
    /// placed inside templates multiply, and a few nested lists of copies would
    /// otherwise fill the memory before anything is built.
    static constexpr size_t kMaxObjects = 100'000;

    explicit TemplateLibrary(Engine& engine) : engine_(engine) {}

    /// The definition of a template, parsed and checked once; null with `error` set
    /// (the error is also logged) when the file is missing or has a content error.
    std::shared_ptr<const TemplateDef> Load(std::string_view resourcePath,
                                            std::string* error = nullptr);

    /// Parses one object entry (an object or a placement). `file` and `jsonPath`
    /// name it in messages. Returns false with `error` set on a content error.
    bool ParseObject(const nlohmann::json& j, const std::string& file, const std::string& jsonPath,
                     ObjectDef& out, std::string& error);
    /// The objects, copies included, that the last outermost parse (ParseObject,
    /// Load or Derive) made.
    size_t objectsInLastParse() const { return lastParse_; }

    /// `base` with the changes of `changes` (the keys a placement takes besides
    /// its template and transform: name, tag, layer, active, components,
    /// addComponents, children, descendants), for a placement that a data file
    /// describes. References in the changes resolve inside the copy. Null with
    /// `error` set on a content error.
    std::shared_ptr<const TemplateDef> Derive(const TemplateDef& base,
                                              const nlohmann::json& changes,
                                              const std::string& file, const std::string& jsonPath,
                                              std::string& error);

    /// Builds a whole copy, configures every field, resolves references inside it,
    /// then wakes its components. Position and rotation are world values.
    GameObject* Instantiate(const TemplateDef& def, std::optional<Vec3> position = std::nullopt,
                            std::optional<Quat> rotation = std::nullopt,
                            Transform* parent = nullptr);

    /// Builds a scene's root objects: references resolve by scene path once all of
    /// them exist. The caller opens the build batch so that the scene wakes together.
    void BuildScene(const std::vector<ObjectDef>& roots);

  private:
    struct Build;
    struct Changes;

    bool ParseEntry(const nlohmann::json& j, const std::string& file, const std::string& jsonPath,
                    bool mayHaveBase, ObjectDef& out, std::string& error);
    bool ParseBased(const nlohmann::json& j, const std::string& file, const std::string& jsonPath,
                    const char* baseKey, ObjectDef& out, std::string& error);
    bool ParseComponent(const nlohmann::json& j, const std::string& file,
                        const std::string& jsonPath, int frameUp, ComponentDef& out,
                        std::string& error);
    /// Decodes the fields of `j` over those `out` already has.
    bool DecodeFields(const nlohmann::json& j, const std::string& file, const std::string& jsonPath,
                      int frameUp, ComponentDef& out, std::string& error);
    bool ApplyChanges(const Changes& changes, ObjectDef& target, int frameUp, std::string& error);
    bool ChangeComponents(const Changes& changes, ObjectDef& target, int frameUp,
                          std::string& error);
    bool AddToObject(const Changes& changes, ObjectDef& target, int frameUp, std::string& error);
    bool ChangeDescendants(const Changes& changes, ObjectDef& root, std::string& error);
    /// Counts `objects` more into the running parse; false with `error` set past the limit.
    bool CountObjects(size_t objects, const std::string& jsonPath, std::string& error);

    /// The object count of one parse (a scene object, a template read on first use,
    /// a derived copy): a parse nested in another keeps its own, and the outer one
    /// goes on when it ends.
    class CountScope {
      public:
        explicit CountScope(TemplateLibrary& library)
            : library_(library), outer_(library.objectsParsed_) {
            library_.objectsParsed_ = 0;
        }
        ~CountScope() {
            library_.lastParse_ = library_.objectsParsed_;
            library_.objectsParsed_ = outer_;
        }
        CountScope(const CountScope&) = delete;
        CountScope& operator=(const CountScope&) = delete;

      private:
        TemplateLibrary& library_;
        size_t outer_;
    };

    Engine& engine_;
    std::unordered_map<std::string, std::shared_ptr<const TemplateDef>> cache_;
    std::vector<std::string> loading_;  // for cycles of nested templates and bases
    size_t objectsParsed_ = 0;          // in the parse under way
    size_t lastParse_ = 0;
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
GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(std::string_view templatePath, Vec3 position, Quat rotation,
                        Transform* parent = nullptr);

}  // namespace vm
