/*
 * Builds the engine on folders named after the process id, so fuzz processes running side by side
 * do not share files, and writes inputs to disk for it to read.
 */
#include "fuzz_engine.h"

#include <unistd.h>

#include <fstream>

#include "platform/core/log.h"

namespace vm::fuzz {

FuzzEngine::FuzzEngine() {
    const auto base =
        std::filesystem::temp_directory_path() / ("vassenmoor-fuzz-" + std::to_string(::getpid()));
    assets_ = base / "assets";
    std::filesystem::create_directories(assets_);
    EngineOptions options;
    options.assetRoots = {assets_, DefaultAssetRoot()};
    options.dataDir = base / "data";
    options.headless = true;
    options.language = "en";
    engine_ = std::make_unique<Engine>(options);
}

void FuzzEngine::Lay(const std::filesystem::path& root, const std::string& relative,
                     std::string_view bytes) {
    const auto file = root / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so a caller can read the file at
    // once; trunc leaves nothing of a longer earlier input.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

}  // namespace vm::fuzz
