/*
 * Finds text resources below a list of roots and reads them as text or shared JSON. Loading goes
 * through Locate, which checks the path's form first and then that the file found really lies in
 * its root. LoadJson builds on LoadText and keeps its successes in a cache, while List walks the
 * folders itself.
 */
#include "platform/resources/resources.h"

#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/content_reader.h"
#include "platform/core/text.h"

namespace vm {
namespace fs = std::filesystem;

Resources::Resources(std::vector<fs::path> roots) : roots_(std::move(roots)) {
    // Without this an empty list would leave Locate nothing to search; the object always has at
    // least one root.
    if (roots_.empty()) roots_.push_back(DefaultAssetRoot());
}

std::string Resources::ValidatePath(std::string_view resourcePath) {
    if (resourcePath.empty()) return "an empty resource path";
    // A colon in second place catches Windows drive paths such as "C:x", which have no leading
    // slash.
    if (resourcePath.front() == '/' || resourcePath.front() == '\\' ||
        (resourcePath.size() > 1 && resourcePath[1] == ':')) {
        return Concat("resource path \"", resourcePath,
                      "\" is absolute; paths are relative to the asset root");
    }
    for (const std::string& part : SplitPath(resourcePath)) {
        // Windows treats a backslash as a separator, so a part like "a\..\b" could otherwise hide
        // a "..".
        if (part == ".." || part.find('\\') != std::string::npos) {
            return Concat("resource path \"", resourcePath, "\" leaves the asset root");
        }
    }
    return {};
}

namespace {
// True when `file`, with every link followed, lies inside `root`.
bool StaysInside(const fs::path& root, const fs::path& file) {
    std::error_code ec;
    // Resolving needs both paths to exist; a failure on either counts as outside.
    const fs::path realRoot = fs::canonical(root, ec);
    if (ec) return false;
    const fs::path realFile = fs::canonical(file, ec);
    if (ec) return false;
    auto r = realRoot.begin();
    auto f = realFile.begin();
    // Compared name by name, not as text: "/data/assets2/x" starts with the letters of
    // "/data/assets" but differs at the second name.
    for (; r != realRoot.end(); ++r, ++f) {
        if (f == realFile.end() || *r != *f) return false;
    }
    return true;
}
}  // namespace

Resources::Found Resources::Locate(std::string_view resourcePath) const {
    if (std::string bad = ValidatePath(resourcePath); !bad.empty()) return {{}, bad};
    const std::string withJson = EndsWith(resourcePath, ".json")
                                     ? std::string(resourcePath)
                                     : std::string(resourcePath) + ".json";
    for (const fs::path& root : roots_) {
        // Root order outranks spelling: "Gear" and then "Gear.json" are tried in the first root
        // before the second root is looked at.
        for (const std::string& candidate : {std::string(resourcePath), withJson}) {
            const fs::path file = root / candidate;
            std::error_code ec;
            if (!fs::is_regular_file(file, ec)) continue;
            // A link that leads outside ends the search with an error instead of falling through
            // to a later root.
            if (!StaysInside(root, file)) {
                return {{}, Concat("resource \"", resourcePath, "\" links outside the asset root")};
            }
            return {file, {}};
        }
    }
    return {{}, Concat("no resource \"", resourcePath, "\" in the asset root")};
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath,
                                               std::string* error) const {
    const Found found = Locate(resourcePath);
    if (!found.error.empty()) {
        if (error) *error = found.error;
        return std::nullopt;
    }
    std::ifstream in(found.file, std::ios::binary);
    if (!in) {
        if (error) *error = Concat("cannot read ", found.file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(std::string_view resourcePath,
                                                          std::string* error) {
    const std::string key(resourcePath);
    // The key is the path as passed, so "A" and "A.json" get separate entries. Entries are never
    // dropped, so a file edited after its first successful load keeps its old content here;
    // failures are not stored and are tried again.
    if (auto it = jsonCache_.find(key); it != jsonCache_.end()) return it->second;
    std::string readError;
    auto text = LoadText(resourcePath, &readError);
    if (!text) {
        if (error) *error = readError;
        return nullptr;
    }
    ContentError parseError;
    auto parsed = ParseJson(*text, parseError);
    if (!parsed) {
        if (error) *error = parseError.Message();
        return nullptr;
    }
    auto shared = std::make_shared<const nlohmann::json>(std::move(*parsed));
    jsonCache_[key] = shared;
    return shared;
}

std::vector<std::string> Resources::List(std::string_view folder) const {
    // The set sorts the names and merges a resource present in several roots into one entry.
    std::set<std::string> names;
    if (!ValidatePath(folder).empty()) return {};
    for (const fs::path& root : roots_) {
        std::error_code ec;
        const fs::path dir = root / std::string(folder);
        if (!fs::is_directory(dir, ec)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir, ec)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            // Relative to the root, not to the folder asked for, so "Walkthroughs/A.json" becomes
            // "Walkthroughs/A" and can be handed straight back to Locate.
            fs::path rel = fs::relative(entry.path(), root, ec);
            rel.replace_extension();
            names.insert(rel.generic_string());
        }
    }
    return {names.begin(), names.end()};
}

fs::path DefaultAssetRoot() {
#ifdef VASSENMOOR_ASSET_DIR
    return VASSENMOOR_ASSET_DIR;
#else
    // A relative path, resolved against the process's working directory.
    return "assets";
#endif
}

}  // namespace vm
