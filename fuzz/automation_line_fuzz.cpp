// One line of the automation protocol: every line gets one JSON reply.
#include <cstdlib>
#include <string>

#include "app/automation.h"
#include "fuzz_engine.h"
#include "platform/core/content_reader.h"

namespace {

constexpr unsigned kLinesPerScene = 2000;

bool IsLongStep(std::string_view line) {
    vm::ContentError fault;
    const auto command = vm::ParseJson(line, fault);
    if (!command || !command->is_object() || command->value("cmd", nlohmann::json()) != "step")
        return false;
    const auto longer = [&](const char* key, double limit) {
        const auto it = command->find(key);
        return it != command->end() && it->is_number() && it->get<double>() > limit;
    };
    return longer("seconds", 5) || longer("frames", 300);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line = vm::fuzz::Bytes(data, size);
    // A screenshot writes wherever its path says; the fuzzer must not choose paths.
    if (line.find("screenshot") != std::string_view::npos) return 0;
    // A step may run up to an hour of the game by design; the fuzzer wants many short lines.
    if (IsLongStep(line)) return 0;
    auto& fuzz = vm::fuzz::FuzzEngine::Get();
    static vm::app::Automation automation(fuzz.engine());
    // Spawns and loads pile up in the one engine a fuzz process keeps; a fresh scene
    // every few thousand lines keeps each frame as cheap as the first.
    static unsigned lines = 0;
    if (++lines % kLinesPerScene == 0) automation.HandleLine(R"({"cmd":"load","scene":"Level1"})");
    const std::string reply = automation.HandleLine(line);
    vm::ContentError fault;
    if (!vm::ParseJson(reply, fault)) std::abort();  // a reply a client cannot read
    return 0;
}
