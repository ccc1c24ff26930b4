#pragma once
// Engines for the engine-core tests: tests/fixtures/core is an asset root of its
// own in front of the shared fixtures and the built-in assets, so its templates
// are "Prefabs/…" and its scenes load by plain name, as the game's do.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/resources/resources.h"
#include "support/engine_fixture.h"

namespace vm::test {

inline std::filesystem::path CoreFixtureDir() {
    return FixtureDir() / "core";
}

inline EngineOptions CoreOptions() {
    EngineOptions options = TestOptions();
    options.assetRoots.insert(options.assetRoots.begin(), CoreFixtureDir());
    return options;
}

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override { engine = std::make_unique<Engine>(CoreOptions()); }
    void TearDown() override { engine.reset(); }

    /// Log lines of this engine that contain every one of `parts`.
    std::vector<std::string> LogsWith(const std::vector<std::string>& parts) const {
        std::vector<std::string> found;
        for (const std::string& line : engine->journal().logs) {
            bool all = true;
            for (const std::string& p : parts) all = all && line.find(p) != std::string::npos;
            if (all) found.push_back(line);
        }
        return found;
    }

    std::unique_ptr<Engine> engine;
};

}  // namespace vm::test
