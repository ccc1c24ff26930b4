/*
 * Groups writes to several files of one folder into a change that survives a kill. Between Begin
 * and the outermost End, Write only collects contents in held_; End then has Commit store them all
 * in a journal, replace each file and remove the journal. Recover replays a journal that was left
 * behind, and since it carries complete contents, applying it twice gives the same result. Once
 * killed_ is set, nothing more is written or removed by these steps.
 */
#include "platform/storage/joint_commit.h"

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

#include <nlohmann/json.hpp>

#include "platform/core/content_reader.h"
#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"

namespace vm {
namespace fs = std::filesystem;

namespace {

constexpr const char* kJournalName = "commit.journal";

// The process that left a temporary file "NAME.<pid>.tmp", or 0 when the name has
// no such part.
long WriterOf(const fs::path& temp) {
    // For "prefs.json.4242.tmp" the stem is "prefs.json.4242" and the part after its last dot
    // gives 4242. For "notes.tmp" the stem has no dot, so the answer is 0.
    const std::string stem = temp.stem().string();  // NAME.<pid>
    const size_t dot = stem.rfind('.');
    if (dot == std::string::npos) return 0;
    long pid = 0;
    const char* first = stem.data() + dot + 1;
    const char* last = stem.data() + stem.size();
    auto [end, ec] = std::from_chars(first, last, pid);
    // The whole part must be a positive number: "12a" stops the parse before the end and gives 0.
    return ec == std::errc() && end == last && pid > 0 ? pid : 0;
}

bool Alive(long pid) {
    // Signal 0 delivers nothing and only checks that the process exists. EPERM means it does, but
    // belongs to another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// A file the journal names must stay in the data folder: a bare file name.
bool PlainName(const std::string& name) {
    // ".." has no separator in it, so it needs a test of its own beside the search for slashes.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

// journal_ is built from the member, not from the moved-from parameter, so dataDir_ must stay
// declared before it.
JointCommit::JointCommit(fs::path dataDir)
    : dataDir_(std::move(dataDir)), journal_(dataDir_ / kJournalName) {}

void JointCommit::Recover() {
    std::error_code ec;
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(dataDir_, ec)) {
        const fs::path& p = entry.path();
        if (p.extension() != ".tmp" || !entry.is_regular_file(ec)) continue;
        const long writer = WriterOf(p);
        // Another instance may be writing its own; only a dead writer's file goes.
        if (writer != 0 && Alive(writer)) continue;
        // This also removes a .tmp file whose name holds no process id.
        fs::remove(p, ec);
    }
    auto text = ReadWholeFile(journal_);
    if (!text) return;
    // On failure the journal is not removed here: Apply has tried to move a damaged one aside, and
    // one whose files could not be replaced waits for the next start.
    if (Apply(*text, journal_.string())) {
        Log::Info(Concat("completed the change a stopped run left in ", journal_.string()));
        RemoveJournal();
    }
}

bool JointCommit::Apply(const std::string& journalText, const std::string& origin) {
    ContentError fault;
    auto j = ParseJson(journalText, fault);
    std::vector<std::pair<std::string, std::string>> files;
    if (j) {
        ContentReader files_(*j, fault);
        ContentReader list = files_.Required().Array("files");
        for (size_t i = 0; i < list.size() && !fault; ++i) {
            ContentReader item = list.Item(i).Required();
            std::string name, contents;
            if (item.String("name", name) && item.String("contents", contents)) {
                if (!PlainName(name)) item.Fail("name", "a file name in the data folder");
                files.emplace_back(name, contents);
            }
        }
    }
    // No file is touched until the entire journal has been read and checked, so a damaged one is
    // never applied in part.
    if (fault) {
        MoveAsideDamaged(journal_, fault.In(origin));
        return false;
    }
    bool all = true;
    // Replace stands left of &&, so the remaining files are still tried after one has failed.
    for (const auto& [name, contents] : files) all = Replace(dataDir_ / name, contents) && all;
    return all;
}

bool JointCommit::Write(const fs::path& file, const std::string& contents) {
    if (killed_) return false;
    // The folders are compared as written, without resolving links or "..", so a caller has to
    // spell the path as dataDir_ does for its write to be held.
    if (depth_ == 0 || file.parent_path() != dataDir_) return Replace(file, contents);
    const std::string name = file.filename().string();
    auto held = std::find_if(held_.begin(), held_.end(),
                             [&](const auto& entry) { return entry.first == name; });
    if (held != held_.end()) {
        // The last contents written under a name win, and the file is replaced once.
        held->second = contents;
    } else {
        held_.emplace_back(name, contents);
    }
    // True means only that the write is held; whether it reached the disk is known from End.
    return true;
}

void JointCommit::Begin() {
    ++depth_;
}

bool JointCommit::End() {
    // An End without a Begin does nothing, and the first test keeps the depth from going below
    // zero. With a depth of 2, the inner End lowers it to 1 and returns without committing.
    if (depth_ == 0 || --depth_ > 0) return true;
    const bool saved = Commit();
    held_.clear();
    return saved;
}

bool JointCommit::Replace(const fs::path& file, const std::string& contents) {
    if (killed_) return false;
    // WriteFileAtomic calls this after the temporary file is flushed and before the rename. A stop
    // here sets killed_ and is counted as a failed write.
    const bool written = WriteFileAtomic(file, contents, [this] {
        if (!beforeRename || beforeRename()) return true;
        killed_ = true;
        return false;
    });
    if (!written) ++failedWrites_;
    return written;
}

bool JointCommit::Commit() {
    if (held_.empty() || killed_) return !killed_;
    // One file needs no journal, as its own rename is already all or nothing.
    if (held_.size() == 1) return Replace(dataDir_ / held_[0].first, held_[0].second);
    nlohmann::json files = nlohmann::json::array();
    for (const auto& [name, contents] : held_)
        files.push_back({{"name", name}, {"contents", contents}});
    // Bytes that are not valid UTF-8 are replaced in the dump, which would otherwise throw.
    const std::string journal = nlohmann::json{{"files", files}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The journal must be in place before the first file changes. If it cannot be written, every
    // file keeps its old contents.
    if (!Replace(journal_, journal)) return false;
    bool all = true;
    for (const auto& [name, contents] : held_) all = Replace(dataDir_ / name, contents) && all;
    // Kept on a failure, so that the next start tries the whole change again.
    if (all) RemoveJournal();
    return all;
}

void JointCommit::RemoveJournal() {
    // A simulated kill has to leave the journal for the next Recover.
    if (killed_) return;
    std::error_code ec;
    fs::remove(journal_, ec);
    if (ec) Log::Error(Concat("cannot remove ", journal_.string(), ": ", ec.message()));
}

}  // namespace vm
