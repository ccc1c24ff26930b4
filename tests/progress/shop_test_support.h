#pragma once
// Saves that cannot reach the disk: a folder standing at each temporary file the
// stores write before their rename, as a full disk or a refusing folder would.

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/core/text.h"
#include "progress/save_file.h"

namespace vm::test {

class BlockedSaves {
  public:
    BlockedSaves() {
        for (const char* name :
             {"prefs.json", "commit.journal", "Upgr.json", "Grs.json", "Strs.json"}) {
            std::filesystem::path temp = SaveFilePath(Concat("/", name, ".", ::getpid(), ".tmp"));
            std::filesystem::create_directories(temp);
            blocked_.push_back(temp);
        }
    }
    ~BlockedSaves() {
        for (const auto& temp : blocked_) std::filesystem::remove_all(temp);
    }
    BlockedSaves(const BlockedSaves&) = delete;
    BlockedSaves& operator=(const BlockedSaves&) = delete;

  private:
    std::vector<std::filesystem::path> blocked_;
};

}  // namespace vm::test
