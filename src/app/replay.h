#pragma once
// Input recordings: a header line, then one line per frame with its frame time
// and the input events it applied. Replaying feeds the same events into the same
// frames, so a headless replay ends as the recorded run did.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/input/input.h"

namespace vm {
class Engine;
}

namespace vm::app {

struct ReplayHeader {
    std::string scene;
    uint32_t seed = 1;
    std::string language;
    int width = 1280;
    int height = 720;
};

struct ReplayFrame {
    float dt = 1.0f / 60.0f;
    std::vector<InputEvent> events;
};

struct Replay {
    ReplayHeader header;
    std::vector<ReplayFrame> frames;
};

/// Reads a recording; on a damaged file returns nullopt with the line and the fault.
std::optional<Replay> ReadReplay(const std::filesystem::path& file, std::string& error);

/// Writes the header now and one line for every frame the engine runs after.
class ReplayRecorder {
  public:
    ReplayRecorder(Engine& engine, const std::filesystem::path& file, const ReplayHeader& header);
    ~ReplayRecorder();
    bool ok() const { return static_cast<bool>(out_); }

  private:
    Engine& engine_;
    std::ofstream out_;
};

/// Queues a frame's events and runs it.
void PlayFrame(Engine& engine, const ReplayFrame& frame);

}  // namespace vm::app
