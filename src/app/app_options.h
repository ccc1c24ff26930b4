#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vm::app {

/// Everything the command line can ask for (see README.md for the flags).
struct AppOptions {
    bool headless = false;
    bool automation = false;
    std::string scene;                                 // empty: the game's first scene
    std::vector<std::filesystem::path> assetOverlays;  // --assets, first wins
    std::filesystem::path dataDir;                     // empty: the per-user folder
    std::string language;                              // --lang
    uint32_t seed = 1;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::filesystem::path recordFile;
    std::filesystem::path replayFile;
    std::string expect;     // "win", "lose" or empty
    double maxSeconds = 0;  // 0: no limit
    std::filesystem::path screenshotFile;
    int frames = 1;  // frames to run before the screenshot
    bool debugPhysics = false;
    std::filesystem::path exportSoundsDir;
    std::filesystem::path walkthroughFile;
    std::string checkLevel;  // --check-level: a level scene, or "all"
    std::filesystem::path overviewFile;
};

}  // namespace vm::app
