#pragma once
// The file side of the three save owners (gears, stars, upgrades): one place that
// opens, checks, defaults and writes a save file.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/content_reader.h"

namespace save_file_detail {
/// The text of a save file, or empty when there is none yet.
std::string ReadText(const std::filesystem::path& file);
/// Why a save file that gave no text is damaged: empty, or a folder in its place;
/// empty when it is simply not there yet.
std::string WhyEmpty(const std::filesystem::path& file);
void Write(const std::filesystem::path& file, const nlohmann::ordered_json& content);
void KeepAside(const std::filesystem::path& file, const std::string& why);
}  // namespace save_file_detail

/// The full path of a save file such as "/Grs.json" in the data folder.
std::filesystem::path SaveFilePath(const std::string& name);

/// A save file holding one Record (with FromJson, ToJson and Default).
template <class Record>
class SaveFile {
  public:
    explicit SaveFile(std::string name) : name_(std::move(name)) {}

    /// Reads the record. A missing file is written with the default content; a
    /// damaged one is kept aside as NAME.corrupt-<time>, logged, and replaced the same way.
    Record Open() const {
        const std::filesystem::path file = path();
        const std::string text = save_file_detail::ReadText(file);
        std::string why = text.empty() ? save_file_detail::WhyEmpty(file) : "";
        if (!text.empty()) {
            vm::ContentError error;
            if (auto parsed = vm::ParseJson(text, error)) {
                Record record;
                if (Record::FromJson(*parsed, record, why)) return record;
            } else {
                why = error.Message();
            }
            if (why.empty()) why = "not a save record";
        }
        if (!why.empty()) save_file_detail::KeepAside(file, why);
        Record fresh = Record::Default();
        Save(fresh);
        return fresh;
    }

    /// Writes the whole record, replacing the old file atomically.
    void Save(const Record& record) const { save_file_detail::Write(path(), record.ToJson()); }

    std::filesystem::path path() const { return SaveFilePath(name_); }

  private:
    std::string name_;
};
