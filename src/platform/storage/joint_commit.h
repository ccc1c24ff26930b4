#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vm {

/// Writes the stores of one data folder (the preferences, the save files) so that a
/// change touching several of them lands whole or not at all. While a joint change
/// is open, writes are held; when it ends, a small journal of every file's new
/// contents is written atomically, each file is replaced from it, and the journal is
/// removed. A run killed in between leaves the journal, and the next start applies it
/// again before any store is read. A write outside a joint change goes straight to
/// its file, atomically.
class JointCommit {
  public:
    explicit JointCommit(std::filesystem::path dataDir);

    /// At start, before any store is read: applies a journal a killed run left
    /// behind, and removes temporary files of runs that are gone.
    void Recover();

    /// Writes `contents` to `file`, or holds it for the joint change that is open.
    /// False when the file could not be written.
    bool Write(const std::filesystem::path& file, const std::string& contents);

    /// Joint changes nest; the outermost one commits.
    void Begin();
    /// False when the change could not be saved (a log line says why).
    bool End();

    const std::filesystem::path& journalFile() const { return journal_; }
    /// How many writes of this run failed to reach the disk (a log line says why
    /// for each), so that the game can tell the player that progress was not saved.
    int failedWrites() const { return failedWrites_; }

    /// Test seam: called before every rename of a commit; returning false stops
    /// there as a kill would, and every later write of this run is dropped.
    std::function<bool()> beforeRename;

  private:
    bool Replace(const std::filesystem::path& file, const std::string& contents);
    bool Commit();
    bool Apply(const std::string& journalText, const std::string& origin);
    void RemoveJournal();

    std::filesystem::path dataDir_;
    std::filesystem::path journal_;
    int depth_ = 0;
    bool killed_ = false;
    int failedWrites_ = 0;
    std::vector<std::pair<std::string, std::string>> held_;  // file name in the folder, contents
};

}  // namespace vm
