#include "progress/save_file.h"

#include "platform/storage/atomic_file.h"
#include "platform/storage/platform_info.h"

namespace save_file_detail {

std::string ReadText(const std::filesystem::path& file) {
    // An empty file is as damaged as a half-written one, but there is nothing to keep.
    return vm::ReadWholeFile(file).value_or("");
}

void Write(const std::filesystem::path& file, const nlohmann::ordered_json& content) {
    vm::WriteFileAtomic(file, content.dump());
}

void KeepAside(const std::filesystem::path& file, const std::string& why) { vm::MoveAsideDamaged(file, why); }

}  // namespace save_file_detail

std::filesystem::path SaveFilePath(const std::string& name) {
    const std::string relative = !name.empty() && name.front() == '/' ? name.substr(1) : name;
    return vm::Application::persistentDataPath() / relative;
}
