/*
 * Holds the current engine's joint commit open for an object's lifetime, from Begin to End, while
 * Write goes to the current engine's commit.
 */
#include "platform/storage/save_together.h"

#include "platform/core/engine.h"
#include "platform/storage/joint_commit.h"

namespace vm {

SaveTogether::SaveTogether() : commit_(Engine::Current().storeCommit()) {
    commit_.Begin();
}

SaveTogether::~SaveTogether() {
    commit_.End();
}

bool SaveTogether::Write(const std::filesystem::path& file, const std::string& contents) {
    return Engine::Current().storeCommit().Write(file, contents);
}

}  // namespace vm
