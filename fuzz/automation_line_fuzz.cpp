// One line of the automation protocol: every line gets one JSON reply.
#include <cstdlib>
#include <string>

#include "app/automation.h"
#include "fuzz_engine.h"
#include "platform/core/content_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line = vm::fuzz::Bytes(data, size);
    // A screenshot writes wherever its path says; the fuzzer must not choose paths.
    if (line.find("screenshot") != std::string_view::npos) return 0;
    auto& fuzz = vm::fuzz::FuzzEngine::Get();
    static vm::app::Automation automation(fuzz.engine());
    const std::string reply = automation.HandleLine(line);
    vm::ContentError fault;
    if (!vm::ParseJson(reply, fault)) std::abort();  // a reply a client cannot read
    return 0;
}
