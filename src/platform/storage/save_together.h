#pragma once
#include <filesystem>
#include <string>

namespace vm {

class JointCommit;

/// Game code's view of the current engine's JointCommit. While one lives, the
/// preferences and the save files hold their writes, and everything they changed
/// lands as one when the outermost one ends: a gear pick counts the gear and marks
/// it taken together, or neither.
class SaveTogether {
  public:
    SaveTogether();
    ~SaveTogether();
    SaveTogether(const SaveTogether&) = delete;
    SaveTogether& operator=(const SaveTogether&) = delete;

    /// Writes a store's file in the data folder, joining the change that is open.
    static bool Write(const std::filesystem::path& file, const std::string& contents);

  private:
    JointCommit& commit_;
};

}  // namespace vm
