#pragma once
// What the fuzz targets share: one quiet headless engine per process, with a
// scratch asset folder in front of the game's assets and a scratch data folder,
// so that an input can be laid down as a file and read the way the game reads it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/resources/resources.h"

namespace vm::fuzz {

class FuzzEngine {
  public:
    /// The process's engine, built on first use.
    static FuzzEngine& Get() {
        static FuzzEngine instance;
        return instance;
    }

    Engine& engine() { return *engine_; }
    const std::filesystem::path& assets() const { return assets_; }
    const std::filesystem::path& data() const { return engine_->options().dataDir; }

    /// Writes `bytes` to `relative` under `root`.
    static void Lay(const std::filesystem::path& root, const std::string& relative,
                    std::string_view bytes);

  private:
    FuzzEngine();
    std::filesystem::path assets_;
    std::unique_ptr<Engine> engine_;
};

inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace vm::fuzz
