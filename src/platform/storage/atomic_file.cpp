/*
 * Replaces, reads and sets aside whole files on disk. A write fills a temporary file beside the
 * target, flushes it, renames it over the target and then flushes the folder, and these steps
 * depend on that order. Failed writes and renames are logged and returned to the caller, while a
 * file that cannot be opened for reading just yields no value.
 */
#include "platform/storage/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/web_storage.h"
#endif

namespace vm {
namespace fs = std::filesystem;

namespace {
// A single write may take fewer bytes than asked, so the loop resumes at the first unwritten byte.
// Empty contents succeed without a call.
bool WriteAll(int fd, const std::string& contents) {
    size_t done = 0;
    while (done < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0) {
            // A signal interrupted the call before it wrote a byte, so the same range is tried
            // again.
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A rename is an entry in the folder, and flushing the folder makes it outlast a power cut. This
// is best effort: a failure is ignored, because the new file is already in place.
void SyncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string UtcStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}
}  // namespace

bool WriteFileAtomic(const fs::path& file, const std::string& contents,
                     const std::function<bool()>& beforeRename) {
    std::error_code ec;
    // An error here is not checked, as the open below then fails and reports it.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    // Named for this process: two instances on one data folder never share one.
    const fs::path temp = Concat(file.string(), ".", ::getpid(), ".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error(Concat("cannot write ", temp.string(), ": ", std::strerror(errno)));
        return false;
    }
    // The data must be on disk before the rename, or a crash could leave the final name on
    // incomplete contents.
    const bool written = WriteAll(fd, contents) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        Log::Error(Concat("cannot write ", temp.string(), ": ", std::strerror(errno)));
        fs::remove(temp, ec);
        return false;
    }
    // The temporary file stays behind, just as after a real kill, for JointCommit::Recover to
    // clear.
    if (beforeRename && !beforeRename()) return false;
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        Log::Error(Concat("cannot replace ", file.string(), ": ", std::strerror(errno)));
        fs::remove(temp, ec);
        return false;
    }
    SyncDirectory(file.parent_path());
#ifdef __EMSCRIPTEN__
    WebStorage::Persist();
#endif
    return true;
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file gives an empty string, which callers can tell from the missing value of an
    // unopened one.
    text << in.rdbuf();
    return text.str();
}

fs::path MoveAsideDamaged(const fs::path& file, const std::string& why) {
    fs::path aside = file.string() + ".corrupt-" + UtcStamp();
    // Two damaged copies within one second would share a name, so the second gets "-2", the third
    // "-3".
    for (int n = 2; fs::exists(aside); ++n)
        aside = file.string() + ".corrupt-" + UtcStamp() + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        Log::Error(Concat(file.string(), " is damaged (", why,
                          ") and could not be kept aside: ", ec.message()));
        // An empty path means that the damaged file still stands under its own name.
        return {};
    }
    Log::Warning(Concat(file.string(), " is damaged (", why, "); kept as ",
                        aside.filename().string(), " and replaced by the default"));
#ifdef __EMSCRIPTEN__
    WebStorage::Persist();
#endif
    return aside;
}

}  // namespace vm
