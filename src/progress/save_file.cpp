/*
 * Does the file work behind SaveFile: reading text, explaining why there is none, writing JSON and
 * moving damaged files aside. SaveFile::Open calls WhyEmpty only after ReadText gave nothing, and
 * takes an empty reason to mean a missing file, not a damaged one.
 */
#include "progress/save_file.h"

#include "platform/storage/atomic_file.h"
#include "platform/storage/platform_info.h"
#include "platform/storage/save_together.h"

namespace save_file_detail {

std::string ReadText(const std::filesystem::path& file) {
    // An empty file or a folder gives no text; WhyEmpty tells them from a missing file.
    return vm::ReadWholeFile(file).value_or("");
}

std::string WhyEmpty(const std::filesystem::path& file) {
    // With an error code passed in, the filesystem queries report trouble through it and do not
    // throw.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return "a folder stands where the file belongs";
    return std::filesystem::exists(file, ec) ? "the file is empty" : "";
}

void Write(const std::filesystem::path& file, const nlohmann::ordered_json& content) {
    vm::SaveTogether::Write(file, content.dump());
}

void KeepAside(const std::filesystem::path& file, const std::string& why) {
    vm::MoveAsideDamaged(file, why);
}

}  // namespace save_file_detail

std::filesystem::path SaveFilePath(const std::string& name) {
    // Joining a folder with an absolute path drops the folder on POSIX systems, so "/Grs.json"
    // becomes "Grs.json" first and lands in the data folder.
    const std::string relative = !name.empty() && name.front() == '/' ? name.substr(1) : name;
    return vm::Application::persistentDataPath() / relative;
}
