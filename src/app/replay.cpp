/*
 * Stores a play session as text, one JSON object per line, and feeds it back to the engine. The
 * recorder writes a header line when it is constructed, then one line for each call of the input
 * system's frame hook. ReadReplay turns such a file back into a header and a list of frames,
 * stopping at the first fault. PlayFrame then runs one of those frames, so a caller goes through
 * them in file order.
 */
#include "app/replay.h"

#include <array>

#include "platform/core/content_reader.h"
#include "platform/core/engine.h"
#include "platform/core/text.h"

namespace vm::app {

namespace {

constexpr std::array<const char*, 3> kLanguages = {"", "en", "ru"};

// {"replay": 1, "scene": …, "seed": …, "lang": …, "width": …, "height": …}
bool ReadHeader(ContentReader r, ReplayHeader& header) {
    int version = 0;
    if (!r.IsObject() || !r.Required().Int("replay", version)) return false;
    if (version != 1) return r.Fail("replay", "1, the only kind of recording there is");
    size_t language = 0;
    const bool read = r.Required().String("scene", header.scene) && r.Int("seed", header.seed) &&
                      r.Choice("lang", language, kLanguages) &&
                      r.Int("width", header.width, 16, 16384) &&
                      r.Int("height", header.height, 16, 16384);
    // Choice gives an index into kLanguages, which is turned back into the string only once the
    // whole chain of reads has succeeded.
    if (read) header.language = kLanguages[language];
    return read;
}

// {"dt": seconds, "events": [ … ]}
bool ReadFrame(ContentReader r, ReplayFrame& frame) {
    if (!r.IsObject() || !r.Required().Number("dt", frame.dt, 0, 60)) return false;
    ContentReader events = r.Array("events");
    for (size_t i = 0; i < events.size(); ++i) {
        auto event = InputEvent::Read(events.Item(i));
        if (!event) return events.Item(i).Fail("an input event");
        frame.events.push_back(*event);
    }
    return r.ok();
}

// Each line is a JSON text of its own, so only the column says more than the line number.
std::string WithinTheLine(std::string message) {
    const std::string_view firstLine = "at line 1, column";
    if (const size_t at = message.find(firstLine); at != std::string::npos) {
        message.replace(at, firstLine.size(), "at column");
    }
    return message;
}

}  // namespace

std::optional<Replay> ReadReplay(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = Concat("cannot read recording ", file.string());
        return std::nullopt;
    }
    Replay replay;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines are skipped, so that the number in an error matches the file.
        ++number;
        if (line.empty()) continue;
        ContentError fault;
        auto j = ParseJson(line, fault);
        if (j) {
            ReplayFrame frame;
            if (number == 1) {
                // The result can be ignored: the reader reports into `fault`, which is checked
                // below for header and frames alike.
                ReadHeader(ContentReader(*j, fault), replay.header);
            } else if (ReadFrame(ContentReader(*j, fault), frame)) {
                replay.frames.push_back(std::move(frame));
            }
        }
        if (fault) {
            error = Concat(file.string(), ":", number, ": ", WithinTheLine(fault.Message()));
            return std::nullopt;
        }
    }
    if (number == 0) {
        error = Concat(file.string(), ": the recording is empty");
        return std::nullopt;
    }
    return replay;
}

ReplayRecorder::ReplayRecorder(Engine& engine, const std::filesystem::path& file,
                               const ReplayHeader& header)
    : engine_(engine), out_(file) {
    if (!out_) return;
    out_ << nlohmann::json{{"replay", 1},           {"scene", header.scene},
                           {"seed", header.seed},   {"lang", header.language},
                           {"width", header.width}, {"height", header.height}}
                .dump()
         << '\n';
    // The hook holds `this`, so the recorder must stay at one address while it is set.
    engine_.input().onFrameEvents = [this](const std::vector<InputEvent>& events) {
        nlohmann::json line = {{"dt", engine_.time().unscaledDeltaTime}};
        // A frame without input is written with its dt alone.
        if (!events.empty()) {
            nlohmann::json list = nlohmann::json::array();
            for (const InputEvent& e : events) list.push_back(e.ToJson());
            line["events"] = list;
        }
        out_ << line.dump() << '\n';
    };
}

ReplayRecorder::~ReplayRecorder() {
    // Unhooked first, since a later frame would otherwise write through a destroyed recorder.
    engine_.input().onFrameEvents = nullptr;
    out_.flush();
}

void PlayFrame(Engine& engine, const ReplayFrame& frame) {
    // Queued before the frame runs, so that this frame can take them up with its own dt.
    for (const InputEvent& e : frame.events) engine.input().Queue(e);
    engine.RunFrame(frame.dt);
}

}  // namespace vm::app
