/*
 * Turns a level's JSON data into live objects. The active scene's name picks the resource, the
 * parsed lists are brought to one record type, and each list is spawned under its own group
 * object. A failure while loading, parsing or spawning is written to the content log and ends the
 * build there. Whatever was spawned before it stays in the scene.
 */
#include "core/load_scene_manager.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"

VM_REGISTER_COMPONENT(LoadSceneManager, vm::Component)

void LoadSceneManager::Awake() {
    BuildLevel(vm::Scenes::GetActiveSceneName());
}

namespace {
// Record must convert to PlacementRecord. The copy keeps only what that type holds, which is all
// SpawnList reads, so one spawn loop serves all five lists.
template <class Record>
std::vector<PlacementRecord> AsPlacements(const std::vector<Record>& records) {
    return {records.begin(), records.end()};
}
}  // namespace

void LoadSceneManager::BuildLevel(const std::string& sceneName) {
    vm::Engine& engine = vm::Engine::Current();
    vm::Transform* groups[5];
    const char* names[5] = {"Heroes", "Enemies", "Items", "Environment", "ExitPoints"};
    // The groups exist before the data is read, so a level whose file fails still has them, empty.
    // Their order here must match the indexes passed to SpawnList below.
    for (int i = 0; i < 5; ++i) groups[i] = &engine.CreateGameObject(names[i])->transform();

    // For a scene named Level3 this gives LevelsDataJSON/Level3Data; the extension is added only
    // for the log messages.
    const std::string resource = "LevelsDataJSON/" + sceneName + "Data";
    const std::string file = resource + ".json";
    std::string error;
    auto json = engine.resources().LoadJson(resource, &error);
    LevelDataRepresentation data;
    // The order matters: json is dereferenced only after it is known to have loaded. Both steps
    // report through the same error string.
    if (!json || !LevelDataRepresentation::FromJson(*json, data, error)) {
        vm::Log::Content(file, "", vm::Concat(error, "; the level is left empty"));
        return;
    }
    // A missing template stops the whole build at that record, later lists included.
    SpawnList(file, "heroesInformation", "Prefabs/Heroes/", AsPlacements(data.heroesInformation),
              *groups[0], false) &&
        SpawnList(file, "enemiesInformation", "Prefabs/Enemies/",
                  AsPlacements(data.enemiesInformation), *groups[1], false) &&
        SpawnList(file, "itemsInformation", "Prefabs/Items/", AsPlacements(data.itemsInformation),
                  *groups[2], false) &&
        SpawnList(file, "environmentsInformation", "Prefabs/Environment/",
                  AsPlacements(data.environmentsInformation), *groups[3], true) &&
        SpawnList(file, "exitPointsInformation", "Prefabs/ExitPoints/",
                  AsPlacements(data.exitPointsInformation), *groups[4], false);
}

// Returns false at the first record that cannot be spawned, which ends the caller's && chain. An
// empty list returns true, so the next list still runs.
bool LoadSceneManager::SpawnList(const std::string& file, const char* listName, const char* folder,
                                 const std::vector<PlacementRecord>& records, vm::Transform& group,
                                 bool renameToPrefab) {
    vm::TemplateLibrary& templates = vm::Engine::Current().templates();
    for (size_t i = 0; i < records.size(); ++i) {
        const PlacementRecord& r = records[i];
        std::string error;
        auto def = templates.Load(folder + r.prefabName, &error);
        if (!def) {
            vm::Log::Content(file, vm::Concat("/", listName, "/", i),
                             vm::Concat("no usable template \"", folder, r.prefabName, "\" (",
                                        error, "); the build stops at this record"));
            return false;
        }
        if (!r.override.is_null()) {
            // Names the override for error messages: the third hero's is
            // /heroesInformation/2/override, as the index counts from 0.
            const std::string where = vm::Concat("/", listName, "/", i, "/override");
            def = templates.Derive(*def, r.override, file, where, error);
            if (!def) {
                vm::Log::Content(file, "", vm::Concat(error, "; the build stops at this record"));
                return false;
            }
        }
        // Spawned at its place without a turn, so its components wake there; then
        // grouped and given the rotation and scale of the record.
        vm::GameObject* copy = templates.Instantiate(*def, r.position, vm::Quat(1, 0, 0, 0));
        vm::Transform& t = copy->transform();
        // The group is set before the scale because a local scale is relative to the parent.
        t.SetParent(&group, true);
        t.SetPosition(r.position);
        t.SetRotation(vm::EulerToQuat(r.rotation));
        t.SetLocalScale(r.scale);
        if (renameToPrefab) copy->SetName(r.prefabName);
    }
    return true;
}
