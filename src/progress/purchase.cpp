/*
 * Makes a change to the stores all or nothing: it records the listed counts, runs the change
 * between Begin and End, and writes the old counts back when End reports failure.
 */
#include "progress/purchase.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/joint_commit.h"
#include "progress/saved_progress.h"

bool Purchase::Make(std::initializer_list<const char*> keys, const std::function<void()>& change,
                    const std::function<void()>& undo) {
    std::vector<std::pair<const char*, int>> before;
    // Read before the change runs. With 50 gears and a price of 30, the change writes 20 and a
    // failed End makes the loop below write 50 again; a count not listed in keys is not restored
    // by that loop.
    for (const char* key : keys) before.emplace_back(key, SavedProgress::GetInt(key));
    vm::JointCommit& commit = vm::Engine::Current().storeCommit();
    commit.Begin();
    change();
    if (commit.End()) return true;
    // Nothing reached the disk whole: the game goes on from what the disk still holds.
    for (const auto& [key, value] : before) SavedProgress::SetInt(key, value);
    if (undo) undo();
    vm::Log::Warning("a purchase could not be saved; the gears and the goods are as they were");
    return false;
}
