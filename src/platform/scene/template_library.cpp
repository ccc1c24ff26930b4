/*
 * Turns JSON object entries into ObjectDef trees with their templates already expanded, then
 * builds live objects from those trees. Load, ParseObject and Derive are the ways into parsing:
 * the first two go through ParseEntry, which hands an entry with a base or template to ParseBased,
 * and that loads the base, copies it and lays the entry's changes over the copy. Parsing nests, so
 * the cache, the list of templates being loaded and the running object count are shared state that
 * a nested load must leave as the outer parse expects it. Building runs in two steps: Build
 * creates and configures the whole tree, then resolves the references queued on the way. Each
 * field setting carries a frameUp that parsing computes and building uses as an index from the top
 * of a stack of frames, so both halves must count frames alike.
 */
#include "platform/scene/template_library.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <initializer_list>

#include "platform/core/assert.h"
#include "platform/core/content_reader.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/resources/resources.h"

namespace vm {
namespace {

// The keys of an object entry, of a placement or variant (an entry with a
// template under it), of a change to one of its descendants, and of the changes a
// data file makes to a placement whose place it gives itself.
const std::initializer_list<std::string_view> kObjectKeys = {
    "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
const std::initializer_list<std::string_view> kPlacementKeys = {
    "template", "name",  "tag",        "layer",    "active",        "position",
    "rotation", "scale", "components", "children", "addComponents", "descendants"};
const std::initializer_list<std::string_view> kVariantKeys = {
    "base",     "name",  "tag",        "layer",    "active",        "position",
    "rotation", "scale", "components", "children", "addComponents", "descendants"};
// Has no "descendants": a deeper object is reached by a longer path in the one map of the
// placement, not by nesting maps.
const std::initializer_list<std::string_view> kDescendantKeys = {
    "name",     "tag",   "layer",      "active",   "position",
    "rotation", "scale", "components", "children", "addComponents"};
const std::initializer_list<std::string_view> kDerivedKeys = {
    "name", "tag", "layer", "active", "components", "children", "addComponents", "descendants"};

std::string Quote(std::string_view s) {
    return Concat("\"", s, "\"");
}

/// Keeps the reader's first problem as the parse error.
bool Failed(const ContentError& problem, std::string& error) {
    error = problem.Message();
    return false;
}

// A missing key is a success that leaves `out` as it was. That is how a change without "position"
// keeps the position copied from the base.
bool ReadVec3(const nlohmann::json& j, const char* key, std::optional<Vec3>& out,
              std::string& error, const std::string& where) {
    if (!j.contains(key)) return true;
    try {
        out = FieldCodec<Vec3>::Parse(j[key]);
        return true;
    } catch (const FieldError& e) {
        error = Concat(where, "/", key, ": expected ", e.what());
        return false;
    }
}

/// Name, tag, layer, active flag and local pose: each replaces the value before it.
bool ReadAttributes(const nlohmann::json& j, const std::string& jsonPath, ObjectDef& out,
                    std::string& error) {
    ContentError problem;
    ContentReader r(j, problem, jsonPath);
    // Read into locals first, so that an optional is set only when its key is present and was
    // read. An empty optional later makes Configure skip the setter, and one copied from a base
    // keeps the base's value.
    std::string tag;
    int layer = 0;
    bool active = true;
    r.String("name", out.name);
    if (r.Has("tag") && r.String("tag", tag)) out.tag = tag;
    if (r.Has("layer") && r.Int("layer", layer, 0, 31)) out.layer = layer;
    if (r.Has("active") && r.Bool("active", active)) out.active = active;
    if (!r.ok()) return Failed(problem, error);
    return ReadVec3(j, "position", out.position, error, jsonPath) &&
           ReadVec3(j, "rotation", out.rotation, error, jsonPath) &&
           ReadVec3(j, "scale", out.scale, error, jsonPath);
}

// A key outside `allowed` fails the parse, so a misspelled key is reported instead of being
// ignored. A value that is not an object gets the caller's wording from `expected` in place of the
// reader's message.
bool CheckKeys(const nlohmann::json& j, const std::string& jsonPath,
               std::initializer_list<std::string_view> allowed, const char* expected,
               std::string& error) {
    ContentError problem;
    ContentReader r(j, problem, jsonPath);
    if (!r.IsObject() || !r.Keys(allowed)) {
        error = problem.Message();
        if (!j.is_object()) error = Concat(jsonPath, ": expected ", expected);
        return false;
    }
    return true;
}

/// Moves the references of a subtree that point outside it (to the file that wrote
/// it) past `frames` more placed templates it now sits inside.
void ShiftOuterFrames(ObjectDef& node, int frames, int inside = 0) {
    // `inside` is the number of frames opened from the subtree's root down to this node. A frameUp
    // below it names a frame within the subtree and stays. With one placed template at the node,
    // frameUp 0 stays 0, while frameUp 1 points outside and becomes 3 when `frames` is 2. It is
    // passed by value, so siblings do not add to each other's count.
    inside += node.placedFrames;
    for (ComponentDef& c : node.components) {
        for (FieldSetting& s : c.fields) {
            if (s.frameUp >= inside) s.frameUp += frames;
        }
    }
    for (ObjectDef& child : node.children) ShiftOuterFrames(child, frames, inside);
}

/// Child indices from `root` along a path of child names ("Frame/Panel"); false
/// when a name is not there.
bool FindPath(const ObjectDef& root, std::string_view path, std::vector<size_t>& indices) {
    // Gives indices rather than pointers because changes applied later can append children, which
    // may move the vector's elements. Among children of the same name the first one wins. On
    // failure `indices` still holds the part of the path that matched.
    const ObjectDef* node = &root;
    for (const std::string& part : SplitPath(path)) {
        const auto& children = node->children;
        auto it = std::find_if(children.begin(), children.end(),
                               [&](const ObjectDef& c) { return c.name == part; });
        if (it == children.end()) return false;
        indices.push_back(static_cast<size_t>(it - children.begin()));
        node = &*it;
    }
    return true;
}

}  // namespace

/// One entry that changes a template it stands on: its JSON, file and place.
struct TemplateLibrary::Changes {
    // Both references are borrowed: the JSON and the file name must outlive this object. The path
    // is owned because callers often build it on the spot.
    const nlohmann::json& j;
    const std::string& file;
    std::string jsonPath;
};

// Lays the fields of `j` over those already in `out`, whose type must be set and have a create
// function. A failure can leave `out` partly changed, so callers pass the false up and drop the
// definition.
bool TemplateLibrary::DecodeFields(const nlohmann::json& j, const std::string& file,
                                   const std::string& jsonPath, int frameUp, ComponentDef& out,
                                   std::string& error) {
    // Values are decoded once here, on a scratch instance that already holds the
    // values being changed, so a copy never fails and an inline form that changes
    // the current value (a material over a base) changes the base's.
    std::unique_ptr<Component> scratch = out.type->create();
    // Collects the work that applying or decoding puts off, and never runs it: the scratch
    // instance is thrown away on return, and just the decoded values are kept.
    std::vector<std::function<void()>> ignored;
    FieldContext seed;
    seed.deferred = &ignored;
    for (const FieldSetting& s : out.fields) s.field->apply(*scratch, *s.value, seed);
    FieldContext check;
    check.file = file;
    check.deferred = &ignored;
    // nlohmann::json walks an object in sorted key order, so new fields are appended, and later
    // applied to the component, by name and not in the order of the text.
    for (const auto& [key, value] : j.items()) {
        if (key == "type") continue;
        const FieldInfo* field = out.type->FindField(key);
        if (!field) {
            error = Concat(jsonPath, "/", key, ": ", out.type->name, " has no field ", Quote(key));
            return false;
        }
        check.jsonPath = Concat(jsonPath, "/", key);
        // The setting records the frame of the file that wrote it. When it replaces a base's
        // setting, the frame is replaced along with the value, so a path in the new value is read
        // from the changing file.
        FieldSetting setting{field, nullptr, frameUp};
        try {
            setting.value = field->decode(*scratch, value, check);
        } catch (const FieldError& e) {
            error = Concat(check.jsonPath, ": expected ", e.what(), ", got ", value.dump());
            return false;
        }
        // Keeps one setting per field. If the base sets A and B and the change sets B and C, the
        // list becomes A, the new B in its old place, then C.
        auto same = std::find_if(out.fields.begin(), out.fields.end(),
                                 [&](const FieldSetting& s) { return s.field == field; });
        if (same != out.fields.end()) {
            *same = std::move(setting);
        } else {
            out.fields.push_back(std::move(setting));
        }
    }
    return true;
}

bool TemplateLibrary::ParseComponent(const nlohmann::json& j, const std::string& file,
                                     const std::string& jsonPath, int frameUp, ComponentDef& out,
                                     std::string& error) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        error = Concat(jsonPath, ": expected a component {\"type\": \"Name\", …}");
        return false;
    }
    const std::string typeName = j["type"].get<std::string>();
    if (typeName == "Transform") {
        error = Concat(jsonPath,
                       "/type: every object has its own Transform; set position, rotation and "
                       "scale on the object");
        return false;
    }
    // A type without a create function is refused like an unknown one, because DecodeFields calls
    // create straight away for its scratch instance.
    out.type = ComponentRegistry::Instance().Find(typeName);
    if (!out.type || !out.type->create) {
        error = Concat(jsonPath, "/type: unknown component type ", Quote(typeName));
        return false;
    }
    return DecodeFields(j, file, jsonPath, frameUp, out, error);
}

// Changes components that the target already has and never adds one. It runs before AddToObject,
// so an entry cannot change a component that it adds itself.
bool TemplateLibrary::ChangeComponents(const Changes& changes, ObjectDef& target, int frameUp,
                                       std::string& error) {
    if (!changes.j.contains("components")) return true;
    const nlohmann::json& list = changes.j["components"];
    const std::string listPath = Concat(changes.jsonPath, "/components");
    if (!list.is_array())
        return error = Concat(listPath, ": expected a list of component changes"), false;
    // The n-th change of a type changes the n-th component of that type.
    std::unordered_map<std::string, size_t> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string path = Concat(listPath, "/", i);
        const nlohmann::json& entry = list[i];
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            return error = Concat(
                       path, ": expected a component change {\"type\": \"Name\", field: value, …}"),
                   false;
        }
        const std::string typeName = entry["type"].get<std::string>();
        // `wanted` is how many earlier entries named this type. For the changes Light, Collider,
        // Light the last has wanted 1: the first Light of the target is passed over as found goes
        // from 0 to 1, and the second matches. An entry that should reach the second component
        // therefore needs one for the first before it, even if that one sets no field.
        const size_t wanted = seen[typeName]++;
        size_t found = 0;
        ComponentDef* match = nullptr;
        for (ComponentDef& c : target.components) {
            // The type test must come first: && then advances `found` for components of this type
            // and no others.
            if (c.type->name == typeName && found++ == wanted) {
                match = &c;
                break;
            }
        }
        if (!match) {
            // Earlier changes of this type all found their component, so when this one fails
            // `wanted` is exactly the number the target has.
            error = wanted == 0 ? Concat(path, "/type: ", Quote(target.name), " has no ", typeName,
                                         " to change")
                                : Concat(path, "/type: ", Quote(target.name), " has only ", wanted,
                                         " ", typeName, "; this change is for number ", wanted + 1);
            return false;
        }
        if (!DecodeFields(entry, changes.file, path, frameUp, *match, error)) return false;
    }
    return true;
}

// Appends after what the target already holds; nothing from the base is replaced or reordered. The
// keys are optional, and with neither present this succeeds without a change.
bool TemplateLibrary::AddToObject(const Changes& changes, ObjectDef& target, int frameUp,
                                  std::string& error) {
    if (changes.j.contains("addComponents")) {
        const nlohmann::json& list = changes.j["addComponents"];
        const std::string listPath = Concat(changes.jsonPath, "/addComponents");
        if (!list.is_array())
            return error = Concat(listPath, ": expected a list of components"), false;
        for (size_t i = 0; i < list.size(); ++i) {
            ComponentDef c;
            if (!ParseComponent(list[i], changes.file, Concat(listPath, "/", i), frameUp, c, error))
                return false;
            target.components.push_back(std::move(c));
        }
    }
    if (changes.j.contains("children")) {
        const nlohmann::json& list = changes.j["children"];
        const std::string listPath = Concat(changes.jsonPath, "/children");
        if (!list.is_array()) return error = Concat(listPath, ": expected a list"), false;
        for (size_t i = 0; i < list.size(); ++i) {
            ObjectDef child;
            if (!ParseEntry(list[i], changes.file, Concat(listPath, "/", i), false, child, error))
                return false;
            // The child was parsed as if it stood directly in its file, with frameUp counted from
            // there. It now hangs below `frameUp` placed templates, so references to the file's
            // own frame must reach that much further out. For a plain object the shift is 0.
            ShiftOuterFrames(child, frameUp);
            target.children.push_back(std::move(child));
        }
    }
    return true;
}

// The order matters: components are changed by type and position before new ones are appended, and
// the name is read first, so messages about components quote the new name.
bool TemplateLibrary::ApplyChanges(const Changes& changes, ObjectDef& target, int frameUp,
                                   std::string& error) {
    return ReadAttributes(changes.j, changes.jsonPath, target, error) &&
           ChangeComponents(changes, target, frameUp, error) &&
           AddToObject(changes, target, frameUp, error);
}

// Works in two passes over the map: the first finds and checks all targets, the second changes
// them. A path therefore uses the names of the base even when another entry renames an object
// along it.
bool TemplateLibrary::ChangeDescendants(const Changes& changes, ObjectDef& root,
                                        std::string& error) {
    if (!changes.j.contains("descendants")) return true;
    const nlohmann::json& map = changes.j["descendants"];
    const std::string mapPath = Concat(changes.jsonPath, "/descendants");
    if (!map.is_object())
        return error = Concat(mapPath, ": expected {\"Path/Of/Child\": {changes}, …}"), false;
    // Every path names an object of the base, found before any change renames one.
    std::vector<std::pair<std::vector<size_t>, const nlohmann::json*>> targets;
    for (const auto& [path, entry] : map.items()) {
        const std::string where = Concat(mapPath, "/", path);
        std::vector<size_t> indices;
        // The root itself is no descendant: it is changed by the entry's own keys, so "", "." and
        // a path without any parts are errors.
        if (path.empty() || path == "." || !FindPath(root, path, indices) || indices.empty()) {
            return error = Concat(where, ": no object ", Quote(path), " below the root of ",
                                  Quote(root.name)),
                   false;
        }
        if (!CheckKeys(entry, where, kDescendantKeys, "an object of changes", error)) return false;
        targets.emplace_back(std::move(indices), &entry);
    }
    // Both loops walk the same unchanged map, so the n-th path of this one belongs to targets[n].
    size_t next = 0;
    for (const auto& [path, entry] : map.items()) {
        const auto& [indices, json] = targets[next++];
        // Walks down from the root again for each entry, since an earlier change may have added
        // children and moved the nodes. The indices still hold because children are appended at
        // the end.
        ObjectDef* node = &root;
        // Counts the frames opened from the root down to the target, which is how far the changing
        // file's frame lies outside it. With a root of placedFrames 1, a plain child and a placed
        // template below that, the sum is 1 + 0 + 1, so frameUp is 2.
        int frameUp = root.placedFrames;
        for (size_t i : indices) {
            node = &node->children[i];
            frameUp += node->placedFrames;
        }
        if (!ApplyChanges(Changes{*json, changes.file, Concat(mapPath, "/", path)}, *node, frameUp,
                          error))
            return false;
    }
    return true;
}

// Serves both "template" and "base", which differ in the keys allowed and in whether a frame is
// added. The caller has checked that `baseKey` is present.
bool TemplateLibrary::ParseBased(const nlohmann::json& j, const std::string& file,
                                 const std::string& jsonPath, const char* baseKey, ObjectDef& out,
                                 std::string& error) {
    if (!CheckKeys(j, jsonPath, std::string_view(baseKey) == "base" ? kVariantKeys : kPlacementKeys,
                   "an object entry", error)) {
        return false;
    }
    if (!j[baseKey].is_string())
        return error = Concat(jsonPath, "/", baseKey, ": expected a resource path string"), false;
    std::string nestedError;
    auto base = Load(j[baseKey].get<std::string>(), &nestedError);
    if (!base) return error = Concat(jsonPath, "/", baseKey, ": ", nestedError), false;
    // Counts the whole copy before making it, so a placement past the limit fails before its
    // objects take memory. A template of 40 objects placed three times adds 120, though its file
    // is parsed once.
    if (!CountObjects(base->objectCount, jsonPath, error)) return false;
    // A deep copy of the object tree: the cached definition is shared by all its users and must
    // not change. Decoded field values stay shared, as they are const.
    out = base->root;
    // A placed copy is a frame of its own; a variant is its base, changed.
    if (std::string_view(baseKey) == "template") ++out.placedFrames;
    const Changes changes{j, file, jsonPath};
    // Descendants go first, so their paths see the base's tree without the children this entry
    // adds. The root's frameUp is its full placedFrames: if the template's root itself places
    // another, the count is now 2, and this file's values get frameUp 2 while those inside keep 0
    // and 1.
    return ChangeDescendants(changes, out, error) &&
           ApplyChanges(changes, out, out.placedFrames, error);
}

// Sorts an entry into variant, placement or plain object. Load alone passes mayHaveBase as true,
// for the root of a template file; children and scene objects come in with false.
bool TemplateLibrary::ParseEntry(const nlohmann::json& j, const std::string& file,
                                 const std::string& jsonPath, bool mayHaveBase, ObjectDef& out,
                                 std::string& error) {
    if (!j.is_object()) return error = Concat(jsonPath, ": expected an object entry"), false;
    if (j.contains("base")) {
        if (!mayHaveBase) {
            return error = Concat(jsonPath,
                                  "/base: only a template's root names a base; a placement names ",
                                  "its template with \"template\""),
                   false;
        }
        if (j.contains("template"))
            return error = Concat(jsonPath, ": a variant names a base or a template, not both"),
                   false;
        return ParseBased(j, file, jsonPath, "base", out, error);
    }
    if (j.contains("template")) return ParseBased(j, file, jsonPath, "template", out, error);
    // The plain keys leave out "addComponents", so the AddToObject call at the end has just the
    // children to add.
    if (!CheckKeys(j, jsonPath, kObjectKeys, "an object entry", error)) return false;
    if (!CountObjects(1, jsonPath, error)) return false;
    // Set before the attributes are read, so that a "name" in the entry replaces it.
    out.name = "GameObject";
    if (!ReadAttributes(j, jsonPath, out, error)) return false;
    if (j.contains("components")) {
        const std::string listPath = Concat(jsonPath, "/components");
        if (!j["components"].is_array())
            return error = Concat(listPath, ": expected a list"), false;
        for (size_t i = 0; i < j["components"].size(); ++i) {
            ComponentDef c;
            if (!ParseComponent(j["components"][i], file, Concat(listPath, "/", i), 0, c, error))
                return false;
            out.components.push_back(std::move(c));
        }
    }
    // Children of a plain object: the same as children added to a placed one.
    return AddToObject(Changes{j, file, jsonPath}, out, 0, error);
}

// Starts a fresh count, so the object limit holds for one call and not for a whole scene. The
// total is there to read through objectsInLastParse once this has returned, until another parse
// ends.
bool TemplateLibrary::ParseObject(const nlohmann::json& j, const std::string& file,
                                  const std::string& jsonPath, ObjectDef& out, std::string& error) {
    const CountScope count(*this);
    return ParseEntry(j, file, jsonPath, false, out, error);
}

bool TemplateLibrary::CountObjects(size_t objects, const std::string& jsonPath,
                                   std::string& error) {
    // Exactly kMaxObjects objects pass; one more fails. Two placements of a 60,000-object template
    // reach 120,000, so the second is refused.
    objectsParsed_ += objects;
    if (objectsParsed_ <= kMaxObjects) return true;
    error = Concat(jsonPath, ": more than ", kMaxObjects,
                   " objects with the copies of its templates; are templates placed inside "
                   "templates over and over?");
    return false;
}

// Works on a copy that is not put in the cache; its path and file stay those of the base.
std::shared_ptr<const TemplateDef> TemplateLibrary::Derive(const TemplateDef& base,
                                                           const nlohmann::json& changes,
                                                           const std::string& file,
                                                           const std::string& jsonPath,
                                                           std::string& error) {
    if (!CheckKeys(changes, jsonPath, kDerivedKeys, "an object of changes", error)) return nullptr;
    const CountScope count(*this);
    if (!CountObjects(base.objectCount, jsonPath, error)) return nullptr;
    auto def = std::make_shared<TemplateDef>(base);
    const Changes c{changes, file, jsonPath};
    // Unlike ParseBased, this adds no frame to the root first. Instantiate opens one there, so
    // with placedFrames 1 the stack holds 2 frames and frameUp 1 picks the outermost, the copy's
    // own. That is what makes paths in the changes start at the copy.
    if (!ChangeDescendants(c, def->root, error) ||
        !ApplyChanges(c, def->root, def->root.placedFrames, error)) {
        return nullptr;
    }
    def->objectCount = objectsParsed_;
    return def;
}

// The steps must keep their order: normalize the key, look in the cache, look for a cycle, then
// read the file. Failures are not cached, so a broken template is read and logged again on the
// next call.
std::shared_ptr<const TemplateDef> TemplateLibrary::Load(std::string_view resourcePath,
                                                         std::string* error) {
    std::string key(resourcePath);
    // Makes "A.json" and "A" the same key, so both share one cache entry and a cycle spelled in
    // both ways is still found.
    if (EndsWith(key, ".json")) key.resize(key.size() - 5);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto fail = [&](const std::string& message) -> std::shared_ptr<const TemplateDef> {
        if (error) *error = message;
        return nullptr;
    };
    // If A places B and B places A, the list holds A and B when A is asked for again. The error
    // then fails B and A in turn, and neither reaches the cache.
    if (std::find(loading_.begin(), loading_.end(), key) != loading_.end()) {
        return fail(Concat("template ", Quote(key),
                           " contains itself (directly, through its base or another template)"));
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
    // There must be no early return between this and the pop_back below, or the key would stay
    // listed and later loads would be reported as cycles.
    loading_.push_back(key);
    std::string parseError;
    bool ok = false;
    {
        // Gives this file its own count while an outer parse may be halfway through; the outer
        // count returns when the block ends. objectCount has to be taken inside the block for that
        // reason.
        const CountScope count(*this);
        ok = ParseEntry(*json, def->file, "", true, def->root, parseError);
        def->objectCount = objectsParsed_;
    }
    loading_.pop_back();
    if (!ok) {
        Log::Content(def->file, "", parseError);
        return fail(Concat(def->file, ": ", parseError));
    }
    // Stored only after a complete parse, so a lookup never meets a half-read definition.
    cache_[key] = def;
    return def;
}

// ---------------------------------------------------------------- building copies

/// One build: the reference frames of the objects being made, and the references
/// that resolve once every object of the build exists.
struct TemplateLibrary::Build {
    explicit Build(Engine& e) : engine(e) {}

    /// A frame whose paths start at `root`, or at the scene's roots for null.
    FieldContext& NewFrame(GameObject* root) {
        // Growing a deque at its end leaves references to its elements valid, so the contexts made
        // earlier keep their addresses.
        FieldContext& ctx = frames.emplace_back();
        ctx.deferred = &deferred;
        Engine* e = &engine;
        if (root) {
            // Holds a Ref and looks the object up at the time of the call; if it is gone, or the
            // path leads nowhere, the answer is null.
            ctx.findObject = [r = Ref<GameObject>(root)](std::string_view path) -> GameObject* {
                GameObject* from = r.Get();
                Transform* found = from ? from->transform().Find(path) : nullptr;
                return found ? &found->gameObject() : nullptr;
            };
        } else {
            ctx.findObject = [e](std::string_view path) { return e->FindObjectByPath(path); };
        }
        // Ids are looked up through the engine whatever the frame; the frame matters for paths
        // alone.
        ctx.findById = [e](int64_t id) { return e->FindObjectById(id); };
        ctx.reportError = [](const std::string& message) { Log::Warning(message); };
        return ctx;
    }

    // Creates an object, then its children, depth first, and leaves the stack at the size it
    // found. `opensFrames` is 1 for the root of an Instantiate call and 0 for scene roots and
    // children.
    GameObject* Object(const ObjectDef& def, Transform* parent, int opensFrames) {
        GameObject* object = engine.CreateGameObject(def.name, parent);
        const int frameCount = opensFrames + def.placedFrames;
        if (frameCount > 0) {
            FieldContext* frame = &NewFrame(object);
            // All frames rooted at this object share one context. With opensFrames 1 and
            // placedFrames 1 it is pushed twice, so frameUp 0 and 1 both start here and 2 would be
            // the next frame out. It is pushed before Configure because the object's own fields
            // already use it.
            stack.insert(stack.end(), static_cast<size_t>(frameCount), frame);
        }
        Configure(*object, def);
        for (const ObjectDef& child : def.children) Object(child, &object->transform(), 0);
        stack.resize(stack.size() - static_cast<size_t>(frameCount));
        return object;
    }

    // An empty optional leaves what the new object came with. The pose is local, and the Euler
    // angles become a quaternion here.
    void Configure(GameObject& object, const ObjectDef& def) {
        if (def.tag) object.SetTag(*def.tag);
        if (def.layer) object.SetLayer(*def.layer);
        Transform& t = object.transform();
        if (def.position) t.SetLocalPosition(*def.position);
        if (def.rotation) t.SetLocalRotation(EulerToQuat(*def.rotation));
        if (def.scale) t.SetLocalScale(*def.scale);
        if (def.active) object.SetActive(*def.active);
        for (const ComponentDef& c : def.components) {
            Component* component = object.AddComponent(*c.type);
            for (const FieldSetting& s : c.fields) {
                VM_ASSERT(s.frameUp >= 0 && static_cast<size_t>(s.frameUp) < stack.size(), "field ",
                          s.field->name, " of ", c.type->name, " names frame ", s.frameUp, " of ",
                          stack.size());
                // Counts from the top of the stack: with scene, A and B on it, frameUp 0 gives
                // index 2 (B), 1 gives A and 2 gives the scene.
                s.field->apply(*component, *s.value,
                               *stack[stack.size() - 1 - static_cast<size_t>(s.frameUp)]);
            }
        }
    }

    // Call it once the last object of the build is made, since a path may lead to an object
    // created after the one that names it. A resolver must not queue another: growing the vector
    // would invalidate this loop's iterators.
    void ResolveReferences() {
        for (auto& resolve : deferred) resolve();
    }

    Engine& engine;
    std::deque<FieldContext> frames;  // stays put: deferred references point at them
    // The innermost frame is last. The pointers lead into `frames`, so this Build has to live
    // until its references are resolved.
    std::vector<FieldContext*> stack;
    std::vector<std::function<void()>> deferred;
};

// The build batch is closed after the references are resolved, so components wake with them in
// place.
GameObject* TemplateLibrary::Instantiate(const TemplateDef& def, std::optional<Vec3> position,
                                         std::optional<Quat> rotation, Transform* parent) {
    engine_.BeginBuild();
    Build build(engine_);
    GameObject* root = build.Object(def.root, parent, 1);
    // Set after the tree is built, replacing the root's own local position; children move along
    // with it. Without a value the template's local position stays, relative to `parent`.
    if (position) root->transform().SetPosition(*position);
    if (rotation) root->transform().SetRotation(*rotation);
    build.ResolveReferences();
    engine_.EndBuild();
    return root;
}

void TemplateLibrary::BuildScene(const std::vector<ObjectDef>& roots) {
    Build build(engine_);
    // The scene's frame stays at the bottom of the stack for all roots. A field of a plain scene
    // object, and a change the scene makes to a template it places, end up at this frame.
    build.stack.push_back(&build.NewFrame(nullptr));
    for (const ObjectDef& root : roots) build.Object(root, nullptr, 0);
    build.ResolveReferences();
}

// ---------------------------------------------------------------- template fields and facades

std::shared_ptr<const TemplateDef> Prefab::Get() const {
    if (path.empty()) return nullptr;
    // Passes no error string, so the caller learns of a failure by the null alone; Load logs the
    // reason.
    return Engine::Current().templates().Load(path);
}

// Takes null, a plain path string or the object form that Write produces. It throws before `p` is
// touched, so a bad value leaves the old path in place.
void FieldCodec<Prefab>::Read(Prefab& p, const nlohmann::json& j, FieldContext&) {
    if (j.is_null()) {
        p.path.clear();
        return;
    }
    const nlohmann::json* path =
        j.is_string() ? &j : (j.is_object() && j.contains("template") ? &j["template"] : nullptr);
    if (!path || !path->is_string()) throw FieldError(Expected());
    // Checks that the template exists without loading it, so a template can have a field that
    // names itself and not count as a cycle. With no current engine the check is skipped.
    if (Engine* engine = Engine::TryCurrent();
        engine && !engine->resources().Exists(path->get<std::string>())) {
        throw FieldError(Concat("an existing template (\"", path->get<std::string>(),
                                "\" is not in the asset root)"));
    }
    p.path = path->get<std::string>();
}

// Returns null when the template cannot be loaded, so callers have to test the result. `def` keeps
// the definition alive during the build.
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
    // Without a position and rotation the copy keeps the local pose its template gives it, here
    // relative to `parent`.
    return Engine::Current().templates().Instantiate(*def, std::nullopt, std::nullopt, parent);
}

GameObject* Instantiate(std::string_view templatePath, Vec3 position, Quat rotation,
                        Transform* parent) {
    // The path is not checked here; a wrong one shows up as a null result once the template is
    // loaded.
    return Instantiate(Prefab{std::string(templatePath)}, position, rotation, parent);
}

}  // namespace vm
