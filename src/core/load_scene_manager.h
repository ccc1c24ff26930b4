#pragma once
#include <string>
#include <vector>

#include "data/level_data.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace vm {
class Transform;
}

/// The level builder: in its creation step it spawns everything a level's data
/// file lists into five group objects, before any component of the scene starts.
class LoadSceneManager : public vm::Component {
  public:
    void Awake() override;

    /// Builds the level of `sceneName` into fresh group objects. Content errors are
    /// logged with the file, the list and the index of the record.
    static void BuildLevel(const std::string& sceneName);

  private:
    static bool SpawnList(const std::string& file, const char* listName, const char* folder,
                          const std::vector<PlacementRecord>& records, vm::Transform& group,
                          bool renameToPrefab);
};
