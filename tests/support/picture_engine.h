#pragma once
// An engine for the picture checks: it renders off-screen, at the screen size the
// test gives, in the language it asks for.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"
#include "support/engine_fixture.h"
#include "support/gl_driver_leaks.h"
#include "support/picture.h"

namespace vm::test {

inline std::unique_ptr<Engine> PictureEngine(Vec2 screenSize, const std::string& language = "en") {
    unsetenv("DISPLAY");  // pictures never need a display server
    unsetenv("SDL_VIDEODRIVER");
    NoteGlDriverOpened();
    EngineOptions options = TestOptions();
    options.language = language;
    auto engine = std::make_unique<Engine>(options);
    engine->input().screenSize = screenSize;
    return engine;
}

/// Runs one more frame and draws it off-screen: RGBA rows, top first.
inline std::vector<uint8_t> DrawNextFrame(Engine& engine, int width, int height) {
    engine.StepFrames(1);
    std::vector<uint8_t> rgba;
    std::string error;
    EXPECT_TRUE(engine.GetSystem<RenderSystem>()->RenderToPixels(width, height, rgba, &error))
        << error;
    return rgba;
}

/// Renders the scene as it stands into `file` and reads the picture back.
inline Picture Shoot(Engine& engine, const std::filesystem::path& file) {
    std::string error;
    EXPECT_TRUE(CaptureScreenshot(engine, file, &error)) << error;
    return ReadPng(file);
}

}  // namespace vm::test
