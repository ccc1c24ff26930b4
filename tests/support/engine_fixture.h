#pragma once
// A fresh engine per test, with the built-in assets and the test fixtures as an
// overlay, and a private data directory.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/core/engine.h"
#include "platform/resources/resources.h"

namespace vm::test {

inline std::filesystem::path FixtureDir() {
    return VASSENMOOR_FIXTURE_DIR;
}

inline EngineOptions TestOptions() {
    EngineOptions options;
    options.assetRoots = {FixtureDir(), DefaultAssetRoot()};
    options.language = "en";
    return options;
}

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { engine = std::make_unique<Engine>(TestOptions()); }
    void TearDown() override { engine.reset(); }
    std::unique_ptr<Engine> engine;
};

}  // namespace vm::test
