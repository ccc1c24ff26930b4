#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace vm {

/// Text resources by resource path ("Prefabs/Items/Gear", with or without ".json"),
/// searched in the asset roots from first (overlays) to last (built-in). A path
/// that would leave its root is refused.
class Resources {
  public:
    explicit Resources(std::vector<std::filesystem::path> roots);

    struct Found {
        std::filesystem::path file;
        std::string error;  // empty when found
    };
    /// Where a resource path lives, or why it cannot be used.
    Found Locate(std::string_view resourcePath) const;
    bool Exists(std::string_view resourcePath) const { return Locate(resourcePath).error.empty(); }
    /// The text of a resource, or nullopt with `error` set.
    std::optional<std::string> LoadText(std::string_view resourcePath,
                                        std::string* error = nullptr) const;
    /// Parsed JSON, cached: every caller shares one immutable copy. Text that is not
    /// valid JSON (numbers beyond a double and nesting too deep included) gives nullptr
    /// and "not valid JSON at line L, column C: …" in `error`, without the file's name.
    std::shared_ptr<const nlohmann::json> LoadJson(std::string_view resourcePath,
                                                   std::string* error = nullptr);
    /// Every resource path below a folder ("Walkthroughs"), sorted, without ".json".
    std::vector<std::string> List(std::string_view folder) const;
    const std::vector<std::filesystem::path>& roots() const { return roots_; }

    /// Checks a resource path: relative, no "..", no empty name.
    static std::string ValidatePath(std::string_view resourcePath);

  private:
    std::vector<std::filesystem::path> roots_;
    std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> jsonCache_;
};

/// The built-in asset root this build was made with.
std::filesystem::path DefaultAssetRoot();

}  // namespace vm
