#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace vm {

/// Writes `contents` so that a crash at any moment leaves either the old file or
/// the new one whole: a temporary file beside it (NAME.<process id>.tmp), flushed
/// to disk, then renamed.
/// `beforeRename` is a test seam: returning false stops there, as a crash would.
bool WriteFileAtomic(const std::filesystem::path& file, const std::string& contents,
                     const std::function<bool()>& beforeRename = {});

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

/// Keeps a damaged file for later study: renames it to NAME.corrupt-<UTC time> and
/// logs a line naming it and why. Returns the new name.
std::filesystem::path MoveAsideDamaged(const std::filesystem::path& file, const std::string& why);

}  // namespace vm
