#include "app/replay.h"

#include "platform/core/engine.h"
#include "platform/core/text.h"

namespace vm::app {

std::optional<Replay> ReadReplay(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = Concat("cannot read recording ", file.string());
        return std::nullopt;
    }
    Replay replay;
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& what) {
        error = Concat(file.string(), ":", number, ": ", what);
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        nlohmann::json j;
        try {
            j = nlohmann::json::parse(line);
        } catch (const nlohmann::json::parse_error& e) {
            return fail(Concat("not JSON: ", e.what()));
        }
        if (number == 1) {
            if (!j.is_object() || j.value("replay", 0) != 1 || !j.contains("scene") || !j["scene"].is_string()) {
                return fail("expected the header {\"replay\": 1, \"scene\": …}");
            }
            replay.header.scene = j["scene"].get<std::string>();
            replay.header.seed = j.value("seed", 1u);
            replay.header.language = j.value("lang", "");
            replay.header.width = j.value("width", 1280);
            replay.header.height = j.value("height", 720);
            continue;
        }
        if (!j.is_object() || !j.contains("dt") || !j["dt"].is_number()) return fail("expected a frame {\"dt\": …, \"events\": […]}");
        ReplayFrame frame;
        frame.dt = j["dt"].get<float>();
        for (const auto& e : j.value("events", nlohmann::json::array())) {
            auto event = InputEvent::FromJson(e);
            if (!event) return fail(Concat("not an input event: ", e.dump()));
            frame.events.push_back(*event);
        }
        replay.frames.push_back(std::move(frame));
    }
    if (number == 0) return fail("the recording is empty");
    return replay;
}

ReplayRecorder::ReplayRecorder(Engine& engine, const std::filesystem::path& file, const ReplayHeader& header)
    : engine_(engine), out_(file) {
    if (!out_) return;
    out_ << nlohmann::json{{"replay", 1}, {"scene", header.scene}, {"seed", header.seed}, {"lang", header.language},
                           {"width", header.width}, {"height", header.height}}.dump()
         << '\n';
    engine_.input().onFrameEvents = [this](const std::vector<InputEvent>& events) {
        nlohmann::json line = {{"dt", engine_.time().unscaledDeltaTime}};
        if (!events.empty()) {
            nlohmann::json list = nlohmann::json::array();
            for (const InputEvent& e : events) list.push_back(e.ToJson());
            line["events"] = list;
        }
        out_ << line.dump() << '\n';
    };
}

ReplayRecorder::~ReplayRecorder() {
    engine_.input().onFrameEvents = nullptr;
    out_.flush();
}

void PlayFrame(Engine& engine, const ReplayFrame& frame) {
    for (const InputEvent& e : frame.events) engine.input().Queue(e);
    engine.RunFrame(frame.dt);
}

}  // namespace vm::app
