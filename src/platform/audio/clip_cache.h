#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

/// Rendered clips kept in the data folder, one file per clip, so a clip is
/// synthesised once per recipe rather than once per run. A file names the key of
/// the recipe it was made from (a hash of the recipe's text and of the renderer);
/// a file with another key, the wrong length or damaged samples is ignored and
/// written again.
class ClipCache {
  public:
    /// No folder: nothing is kept.
    explicit ClipCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    /// The key of a recipe's text rendered at this rate. Changes whenever the text
    /// or the synthesiser's output does.
    static uint64_t Key(std::string_view recipeText, int sampleRate);

    bool enabled() const { return !folder_.empty(); }
    std::filesystem::path FileOf(std::string_view clipName) const;

    /// Where the samples start in a sound cache file that holds exactly `frames`
    /// samples made under `key`; nullopt when there is none, or it is stale or damaged.
    std::optional<long long> Check(std::string_view clipName, uint64_t key, long long frames) const;
    /// The samples of a valid cache file (see Check).
    std::optional<std::vector<int16_t>> Load(std::string_view clipName, uint64_t key,
                                             long long frames) const;
    /// Writes (or replaces) a clip's file; false with `error` set when it cannot.
    bool Store(std::string_view clipName, uint64_t key, const std::vector<int16_t>& pcm,
               std::string* error = nullptr) const;

    static constexpr long long kHeaderBytes = 32;

  private:
    std::filesystem::path folder_;
};

}  // namespace vm
