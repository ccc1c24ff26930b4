#pragma once
#include <filesystem>
#include <string>

namespace vm {

class Engine;

/// Draws the current state of the scene at `engine.input().screenSize` into an
/// off-screen image and writes it as a PNG. Works without a display server (it
/// opens an off-screen GL context when the run has no window). Returns false with
/// `error` set when rendering or writing fails.
bool CaptureScreenshot(Engine& engine, const std::filesystem::path& png, std::string* error);

}  // namespace vm
